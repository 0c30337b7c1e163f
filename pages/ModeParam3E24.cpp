/*
 * Defines the subpage 24 path layouts. Unlike the other subpages, the ModeParam3E24 constructor
 * itself picks the QV700 table from the generation, so only QV600 has a class of its own. Each
 * layout also records locationBase and locationStep, which getLocation uses to place path i.
 * setSelfCtlNo skips the write on layouts that carry no local controller field.
 */
#include "pages/ModeParam3E24.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E24Field;

// RE500 and earlier: path i at P = 20 + 5i.
constexpr ModeParam3E24Layout baseLayout() {
    ModeParam3E24Layout l;
    l.size = 29;
    // On this layout getLocation gives the absolute offset 20 + 5i, so path 1 is at 25.
    l.locationBase = 20;
    l.locationStep = 5;
    l[F::mode] = u8(8);
    l[F::detectId] = u8(11);
    l[F::serialNo] = text(12, 4);
    l[F::sequenceNo] = text(16, 4);
    l[F::pathValid] = u8(20).by(5);
    l[F::selfCtlNo] = u8(21).by(5);
    l[F::selfPortNo] = u8(22).by(5);
    l[F::otherCtlNo] = u8(23).by(5);
    l[F::otherPortNo] = u8(24).by(5);
    return l;
}

// QV600: path i at P = 32 + 16i, without a local controller byte.
constexpr ModeParam3E24Layout qv600Layout(int size) {
    ModeParam3E24Layout l = baseLayout();
    l.size = size;
    // The QV600 location is 16i without its base, so getLocation reports 16 for path 1 while that
    // entry's first byte is at 48.
    l.locationBase = 0;
    l.locationStep = 16;
    l[F::timeoutValid] = u8(12);
    l[F::timeout] = u8(13);
    l[F::sequenceNo] = text(20, 4);
    l[F::serialNo] = text(24, 8);
    l[F::pathValid] = u8(32).by(16);
    // none() removes the field, so present() is false and setSelfCtlNo stores nothing.
    l[F::selfCtlNo] = none();
    l[F::selfPortNo] = u8(33).by(16);
    l[F::otherCtlNo] = u8(34).by(16);
    l[F::otherPortNo] = u8(35).by(16);
    return l;
}

constexpr ModeParam3E24Layout kBase = baseLayout();
// 64 bytes cover the header and two 16-byte path entries, at 32 and 48.
constexpr ModeParam3E24Layout kQV600 = qv600Layout(64);
// QV700 pages: the QV600 offsets, checked against the older page size.
constexpr ModeParam3E24Layout kQV700 = qv600Layout(29);

}  // namespace

// Generation 4 gets the QV600 offsets checked against a 29-byte size, so the paths, which start at
// byte 32, lie past that size.
ModeParam3E24::ModeParam3E24(Bytes *data, const char *revision)
    : ModeParam3E24(data, revision, microToQVType(revision) == 4 ? kQV700 : kBase) {}

ModeParam3E24QV600::ModeParam3E24QV600(Bytes *data, const char *revision)
    : ModeParam3E24(data, revision, kQV600) {}

ModeParam3E24QV600 *ModeParam3E24QV600::createModeParam3E24QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E24QV600(data, revision));
}

ModeParam3E24 *ModeParam3E24::createModeParam3E24(Bytes *data, const char *revision) {
    // Only generation 3 gets its own class. Generation 4 goes through the plain constructor, which
    // selects kQV700 itself.
    if (microToQVType(revision) == 3) {
        return ModeParam3E24QV600::createModeParam3E24QV600(data, revision);
    }
    return completePage(new (std::nothrow) ModeParam3E24(data, revision));
}

int ModeParam3E24::getLocation(int i) const {
    // The sum and the product are taken in long long so that a large i cannot overflow before the
    // check. On the base layout, i = 2 gives 20 + 10 = 30.
    long long at = layout.locationBase + static_cast<long long>(layout.locationStep) * i;
    return (at < INT_MIN || at > INT_MAX) ? -1 : static_cast<int>(at);
}

int ModeParam3E24::setSelfCtlNo(int i, int v) {
    // On the QV600 and QV700 layouts this field is none(), so the call returns 0 without writing.
    if (!field(F::selfCtlNo).present()) {
        return 0;  // path i runs from controller i: nothing to store
    }
    return setNum(F::selfCtlNo, v, i);
}
