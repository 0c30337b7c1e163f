/*
 * Builds two offset tables for page 3E subpage 25 at compile time and picks one per revision. The
 * factory sends generation 3 to ModeParam3E25QV600 with the 416-byte QV600 table. The public
 * ModeParam3E25 constructor takes the QV600 offsets sized 269 when the revision maps to 4, and the
 * older table otherwise. getLocation and getLocation2 derive offsets from the chosen layout's base
 * and step fields. getSelfCtl falls back to the path index when the layout has no local controller
 * byte.
 */
#include "pages/ModeParam3E25.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E25Field;

// RE500 and earlier: entry r at L = 16 + 23r, path i at Q = L + 16 + 5i.
constexpr ModeParam3E25Layout baseLayout() {
    ModeParam3E25Layout l;
    l.size = 269;
    l.locationBase = 16;
    l.location2Base = 32;
    l.entryStep = 23;
    l.pathStep = 5;
    l[F::selfDetectId] = u8(7);
    l[F::selfSerialNo] = text(8, 4);
    l[F::selfSequenceNo] = text(12, 4);
    l[F::valid] = u8(16).by(23);
    l[F::otherDetectId] = u8(19).by(23);
    l[F::otherSerialNo] = text(20, 4).by(23);
    l[F::otherSequenceNo] = text(24, 4).by(23);
    l[F::pathStatus] = u8(32).by(23).by2(5);
    l[F::selfCtl] = u8(33).by(23).by2(5);
    l[F::selfPort] = u8(34).by(23).by2(5);
    l[F::otherCtl] = u8(35).by(23).by2(5);
    l[F::otherPort] = u8(36).by(23).by2(5);
    return l;
}

// QV600: entry r at L = 32 + 48r, path i at Q = L + 16 + 16i, no local
// controller byte.
constexpr ModeParam3E25Layout qv600Layout(int size) {
    // Starts from the older table, so any field not reassigned below keeps its older offset and
    // step.
    ModeParam3E25Layout l = baseLayout();
    l.size = size;
    l.locationBase = 0;
    l.location2Base = 0;
    l.entryStep = 48;
    l.pathStep = 16;
    l[F::selfSequenceNo] = text(8, 4);
    l[F::selfSerialNo] = text(12, 8);
    l[F::valid] = u8(32).by(48);
    l[F::timeoutValid] = u8(33).by(48);
    l[F::timeout] = u8(34).by(48);
    l[F::otherSequenceNo] = text(36, 4).by(48);
    l[F::otherSerialNo] = text(40, 8).by(48);
    l[F::pathStatus] = u8(48).by(48).by2(16);
    // getSelfCtl tests this field's presence and returns the path index instead of reading a byte.
    l[F::selfCtl] = none();
    l[F::selfPort] = u8(49).by(48).by2(16);
    l[F::otherCtl] = u8(50).by(48).by2(16);
    l[F::otherPort] = u8(51).by(48).by2(16);
    return l;
}

constexpr ModeParam3E25Layout kBase = baseLayout();
constexpr ModeParam3E25Layout kQV600 = qv600Layout(416);
// QV700 pages: the QV600 offsets, checked against the older page size.
constexpr ModeParam3E25Layout kQV700 = qv600Layout(269);

// The offset is computed in 64 bits and then narrowed here; for example, entry step 48 with r =
// 50,000,000 gives 2,400,000,000, which is above INT_MAX, so -1.
int asInt(long long v) {
    return (v < INT_MIN || v > INT_MAX) ? -1 : static_cast<int>(v);
}

}  // namespace

ModeParam3E25::ModeParam3E25(Bytes *data, const char *revision)
    : ModeParam3E25(data, revision, microToQVType(revision) == 4 ? kQV700 : kBase) {}

ModeParam3E25QV600::ModeParam3E25QV600(Bytes *data, const char *revision)
    : ModeParam3E25(data, revision, kQV600) {}

ModeParam3E25QV600 *ModeParam3E25QV600::createModeParam3E25QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E25QV600(data, revision));
}

ModeParam3E25 *ModeParam3E25::createModeParam3E25(Bytes *data, const char *revision) {
    // Only generation 3 gets the subclass; every other value, 4 included, goes to the public
    // constructor, which picks kQV700 or kBase itself.
    if (microToQVType(revision) == 3) {
        return ModeParam3E25QV600::createModeParam3E25QV600(data, revision);
    }
    return completePage(new (std::nothrow) ModeParam3E25(data, revision));
}

int ModeParam3E25::getLocation(int r) const {
    // Older: getLocation(2) = 16 + 23 * 2 = 62. QV600 offsets: 0 + 48 * 2 = 96.
    return asInt(layout.locationBase + static_cast<long long>(layout.entryStep) * r);
}

int ModeParam3E25::getLocation2(int r, int i) const {
    // location2Base already includes the 16 bytes from the entry to its first path. Older:
    // getLocation2(0, 1) = 32 + 0 + 5 = 37. QV600: 0 + 0 + 16 = 16.
    return asInt(layout.location2Base + static_cast<long long>(layout.entryStep) * r +
                 static_cast<long long>(layout.pathStep) * i);
}

int ModeParam3E25::getSelfCtl(int r, int i) const {
    if (!field(F::selfCtl).present()) {
        return i;  // path i runs from controller i
    }
    return num(F::selfCtl, r, i);
}
