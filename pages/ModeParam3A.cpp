/*
 * Holds the page 3A layouts as compile-time tables, one per class. olderLayout builds the
 * entry-based tables of VU350, ZI400, RE500 and unknown generations, QV600 and QV600H extend that,
 * and qv700Layout builds the three QV700 tables from a total size and a drive-table offset.
 * createModeParam3A picks the class from microToQVType and, for generations 3 and 4, from the
 * Unit. initialize copies the entry count and size out of the layout, and getSize reads those
 * counts, so its result holds only after initialize.
 */
#include "pages/ModeParam3A.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3AField;

// VU350, ZI400, RE500: byte 3 the initialise flag, group entry g at
// 4 + g x entry. On 8-byte entries the fields from entry offset 8 on lie in
// the next entry, and are read and written there.
constexpr ModeParam3ALayout olderLayout(int count, int entry) {
    ModeParam3ALayout l;
    // VU350 gives 4 x 8 + 4 = 36 bytes, ZI400 6 x 8 + 4 = 52.
    l.size = count * entry + 4;
    l.sizeFromEntries = true;
    l.setsCounts = true;
    l.rgCount = count;
    l.rgEntrySize = entry;
    l[F::length1] = u8(1);
    l[F::init] = u8(3);
    // The four flags share the entry's first byte, 4 + g x entry: group 2 on 8-byte entries is
    // byte 20, with rgSet as its bit 7.
    l[F::rgSet] = u8(4).by(entry).bits(7, 0x01);
    l[F::rgDel] = u8(4).by(entry).bits(6, 0x01);
    l[F::rluDel] = u8(4).by(entry).bits(5, 0x01);
    l[F::noPty] = u8(4).by(entry).bits(0, 0x01);
    l[F::raidLevel] = u8(5).by(entry);
    l[F::startPort] = u8(6).by(entry);
    l[F::startRow] = u8(7).by(entry);
    l[F::width] = u8(8).by(entry);
    l[F::depth] = u8(9).by(entry);
    l[F::lastLBASet] = u8(11).by(entry).masked(0x0F);
    l[F::lastLBA] = u32(12).by(entry);
    l[F::rgRest] = u32(16).by(entry);
    return l;
}
constexpr ModeParam3ALayout kVU350 = olderLayout(4, 8);
constexpr ModeParam3ALayout kZI400 = olderLayout(6, 8);
constexpr ModeParam3ALayout re500Layout() {
    // 20 x 16 + 4 would be 324; the size is forced to 336, and getSize returns this fixed size on
    // generation 2.
    ModeParam3ALayout l = olderLayout(20, 16);
    l.size = 336;
    return l;
}
constexpr ModeParam3ALayout kRE500 = re500Layout();
// A generation without a layout: six entries, the entry size left 0.
constexpr ModeParam3ALayout kOther = olderLayout(6, 0);

// QV600: 45 entries of 16 bytes; start HDU and unit share the bytes of start
// port and row, capacities follow, then the group type bits.
constexpr ModeParam3ALayout qv600Layout() {
    ModeParam3ALayout l = olderLayout(45, 16);
    l.size = 736;
    // With sizeFromEntries off getSize returns 736, and with the one-byte flag off getLength
    // always takes the ModeParam2 length; setsCounts stays on, so initialize still sets 45 entries
    // of 16 bytes.
    l.sizeFromEntries = false;
    l.oneByteLengthBelowRE500 = false;
    l[F::startHDU] = u8(6).by(16);
    l[F::startUnit] = u8(7).by(16);
    l[F::minimumCapa] = u16(10).by(16);
    l[F::luMaxCapa] = u32(12).by(16);
    // 4 + 45 x 16 = 724, so the type bits follow the last entry, and the six bytes up to 730 hold
    // 48 bits, one per group.
    l[F::rgType] = bitPerIndex(724);
    l[F::rgTypeSubCode] = bitPerIndex(730);
    return l;
}
constexpr ModeParam3ALayout kQV600 = qv600Layout();

// QV600H: 90 entries; the type bits at 1444 (the sub-code bits stay at 730).
constexpr ModeParam3ALayout qv600HLayout() {
    ModeParam3ALayout l = kQV600;
    l.size = 1456;
    l.rgCount = 90;
    // 4 + 90 x 16 = 1444, right after the 90th entry; the 12 bytes up to 1456 hold 96 bits.
    l[F::rgType] = bitPerIndex(1444);
    return l;
}
constexpr ModeParam3ALayout kQV600H = qv600HLayout();

// QV700: the request part at 3-13, group entries of 32 bytes from 16, then a
// drive table of 15 HDUs x 4 bytes per drive unit from driveTable.
constexpr ModeParam3ALayout qv700Layout(int size, int driveTable) {
    // A fresh layout leaves setsCounts and sizeFromEntries off, so initialize keeps rgCount at 0
    // (getRaidNum returns 0) and getSize returns the size given here.
    ModeParam3ALayout l;
    l.size = size;
    l[F::length1] = u8(1);
    l[F::init] = u8(3);
    l[F::reqMode] = u8(4);
    l[F::reqRGNumber] = u8(5);
    l[F::reqRGLevel] = u8(6);
    l[F::reqStartUnit] = u8(7);
    l[F::reqStartHDU] = u8(8);
    l[F::reqWidth] = u8(9);
    l[F::reqDepth] = u8(10);
    l[F::reqDriveType] = u8(12);
    l[F::reqDriveLastLBA] = u8(13);
    // Each field of group g adds 32 g, matching getRGIndex: raidLevel of group 1 is byte 49.
    l[F::defInfo] = u8(16).by(32);
    l[F::raidLevel] = u8(17).by(32);
    l[F::startUnit] = u8(18).by(32);
    l[F::startHDU] = u8(19).by(32);
    l[F::width] = u8(20).by(32);
    l[F::depth] = u8(21).by(32);
    l[F::rgType] = u8(23).by(32);
    l[F::minimumCapa] = u16(24).by(32);
    l[F::rgAllCapa] = u32(28).by(32);
    l[F::rgRest] = u32(32).by(32);
    // Unit u, HDU h is at driveTable + 60 u + 4 h, the same sum getDriveIndex makes: on QV700,
    // unit 1, HDU 2 is byte 1456 + 60 + 8 = 1524.
    l[F::nextDriveUnit] = u8(driveTable).by(60).by2(4);
    l[F::nextDriveHDU] = u8(driveTable + 1).by(60).by2(4);
    l[F::parityGroup] = u8(driveTable + 2).by(60).by2(4);
    return l;
}
// Each drive table starts right after the entries (16 + 45 x 32 = 1456, 16 + 90 x 32 = 2896, 16 +
// 25 x 32 = 816), and the bytes left (900, 1800 and 420) are 15, 30 and 7 units of 60.
constexpr ModeParam3ALayout kQV700 = qv700Layout(2356, 1456);
constexpr ModeParam3ALayout kQV700H = qv700Layout(4696, 2896);
constexpr ModeParam3ALayout kQV700S = qv700Layout(1236, 816);

const ModeParam3ALayout &olderLayoutOf(const char *revision) {
    switch (microToQVType(revision)) {
        case 0:
            return kVU350;
        case 1:
            return kZI400;
        case 2:
            return kRE500;
        default:
            return kOther;
    }
}

int clampOffset(long long v) {
    // Saturates a 64-bit offset to the int range, so a large group or unit number gives INT_MAX
    // instead of wrapping.
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3A::ModeParam3A(Bytes *data, const char *revision)
    : ModeParam3A(data, revision, olderLayoutOf(revision)) {}

ModeParam3AQV600::ModeParam3AQV600(Bytes *data, const char *revision)
    : ModeParam3A(data, revision, kQV600) {}

ModeParam3AQV600H::ModeParam3AQV600H(Bytes *data, const char *revision)
    : ModeParam3AQV600(data, revision, kQV600H) {}

ModeParam3AQV700::ModeParam3AQV700(Bytes *data, const char *revision)
    : ModeParam3A(data, revision, kQV700) {}

ModeParam3AQV700H::ModeParam3AQV700H(Bytes *data, const char *revision)
    : ModeParam3AQV700(data, revision, kQV700H) {}

ModeParam3AQV700S::ModeParam3AQV700S(Bytes *data, const char *revision)
    : ModeParam3AQV700(data, revision, kQV700S) {}

ModeParam3AQV600 *ModeParam3AQV600::createModeParam3AQV600(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3AQV600(data, micro));
}

ModeParam3AQV600H *ModeParam3AQV600H::createModeParam3AQV600H(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3AQV600H(data, micro));
}

ModeParam3AQV700 *ModeParam3AQV700::createModeParam3AQV700(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3AQV700(data, micro));
}

ModeParam3AQV700H *ModeParam3AQV700H::createModeParam3AQV700H(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3AQV700H(data, micro));
}

ModeParam3AQV700S *ModeParam3AQV700S::createModeParam3AQV700S(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3AQV700S(data, micro));
}

ModeParam3A *ModeParam3A::createModeParam3A(Bytes *data, char *micro, Unit *unit) {
    switch (microToQVType(micro)) {
        case 4:
            // Without a unit the variant is unknown: no class, as for device type 3.
            switch (unit != nullptr ? unit->getDeviceType() : -1) {
                case 0:
                    return ModeParam3AQV700::createModeParam3AQV700(data, micro);
                case 1:
                    return ModeParam3AQV700H::createModeParam3AQV700H(data, micro);
                case 2:
                case 4:
                    return ModeParam3AQV700S::createModeParam3AQV700S(data, micro);
                default:
                    return nullptr;
            }
        case 3:
            // A null unit, like a non-QV600H unit, gets the QV600 class.
            if (unit != nullptr && unit->isQV600H()) {
                return ModeParam3AQV600H::createModeParam3AQV600H(data, micro);
            }
            return ModeParam3AQV600::createModeParam3AQV600(data, micro);
        default:
            return completePage(new (std::nothrow) ModeParam3A(data, micro));
    }
}

int ModeParam3A::initialize() {
    // QV700 layouts leave this flag off, so rgCount and rgEntrySize keep their initial 0.
    if (layout.setsCounts) {
        rgCount = layout.rgCount;
        rgEntrySize = layout.rgEntrySize;
    }
    return ModeParam::initialize();
}

int ModeParam3A::getSize() const {
    if (!layout.sizeFromEntries) {
        return layout.size;
    }
    // Before initialize rgCount is 0 and this gives 4; on kOther the entry size 0 also gives 4.
    return getQVType() == 2 ? layout.size : rgCount * rgEntrySize + 4;
}

int ModeParam3A::getLength() const {
    int type = getQVType();
    // VU350 and ZI400 pages on a layout that keeps the flag read one byte at 1; all others take
    // the ModeParam2 length.
    if (layout.oneByteLengthBelowRE500 && (type == 0 || type == 1)) {
        return num(F::length1);
    }
    return ModeParam2::getLength();
}

int ModeParam3A::setRGRest(int g, int v) {
    int type = getQVType();
    // On generations 0 and 1 nothing is written, although the layout carries rgRest at 16, so
    // getRGRest still reads it.
    if (type == 0 || type == 1) {
        return 0;
    }
    return setNum(F::rgRest, v, g);
}

int ModeParam3A::getRGIndex(int g) {
    // Group 2 gives 16 + 64 = 80; a negative g gives a negative offset.
    return clampOffset(16LL + 32LL * g);
}

int ModeParam3A::getDriveIndex(int u, int h) const {
    const PageField &f = field(F::nextDriveUnit);
    // Older and QV600 layouts set no nextDriveUnit field, so they get 0.
    if (!f.present()) {
        return 0;
    }
    return clampOffset(static_cast<long long>(f.offset) + 60LL * u + 4LL * h);
}
