/*
 * Describes the subpage 8A counters as compile-time layouts, one for QV600 and one for QV600H, and
 * chooses between them by the unit. The offset helpers read entry positions back out of the
 * layout. The QV600H class also reports a smaller least size for earlier micro revisions.
 */
#include "pages/ModeParam3E8A.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3E8AField;
using Id = ModeParam3E8AField::Id;

constexpr int kEntry = 32;
constexpr int kLuExEntry = 160;
constexpr int kCommand = 20;

// The six counters of the 32-byte entries of a section, at 0, 4, ..., 20.
constexpr void entrySection(ModeParam3E8ALayout &l, Id first, int at) {
    // The loop gives six consecutive field ids, so it relies on the order of MODEPARAM3E8A_FIELDS.
    // For first = luReadCount and at = 80, luWriteCount lands at 84 and luWriteSize at 100.
    for (int k = 0; k < 6; ++k) {
        l[static_cast<Id>(first + k)] = u32(at + 4 * k).by(kEntry);
    }
}

// The five counters of a command block, at 0, 4, ..., 16, per LU and block.
constexpr void luExSection(ModeParam3E8ALayout &l, int at) {
    for (int k = 0; k < 5; ++k) {
        // The u32 for counter k of LU n, block c lies at at + 4 k + 160 n + 20 c. With at = 17,920
        // and k = 0, n = 1, c = 2 that is 17,920 + 160 + 40 = 18,120.
        l[static_cast<Id>(F::luExCmdCount + k)] = u32(at + 4 * k).by(kLuExEntry).by2(kCommand);
    }
}

constexpr ModeParam3E8ALayout qv600Layout() {
    ModeParam3E8ALayout l;
    // 17,920 + 512 x 160 = 99,840, the end of the extended LU section.
    l.size = 99840;
    l[F::valid] = u16(14);
    entrySection(l, F::portReadCount, 16);
    // 80 = 16 + 2 ports x 32.
    entrySection(l, F::luReadCount, 80);
    // 16,464 = 80 + 512 x 32.
    entrySection(l, F::rgReadCount, 16464);
    luExSection(l, 17920);
    return l;
}
constexpr ModeParam3E8ALayout kQV600 = qv600Layout();

constexpr ModeParam3E8ALayout qv600HLayout() {
    // QV600H starts from the QV600 layout, so valid and the port section keep their offsets. The
    // calls below overwrite the three sections that move.
    ModeParam3E8ALayout l = kQV600;
    // 68,576 + 2,048 x 160 = 396,256.
    l.size = 396256;
    // 144 = 16 + 4 ports x 32, and the RAID groups start at 144 + 2,048 x 32 = 65,680.
    entrySection(l, F::luReadCount, 144);
    entrySection(l, F::rgReadCount, 65680);
    luExSection(l, 68576);
    return l;
}
constexpr ModeParam3E8ALayout kQV600H = qv600HLayout();

}  // namespace

ModeParam3E8A *ModeParam3E8A::createModeParam3E8A(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E8A *page = nullptr;
    // A missing unit or a model type other than 3 leaves page as nullptr.
    if (unit != nullptr && unit->getQVType() == 3) {
        switch (unit->getDeviceType()) {
            case 0:
            case 2:
                page = ModeParam3E8AQV600::createModeParam3E8AQV600(data, revision);
                break;
            case 1:
                page = ModeParam3E8AQV600H::createModeParam3E8AQV600H(data, revision);
                break;
            default:
                break;  // no class
        }
    }
    return completePage(page);
}

// The read count sits at offset 0 of each entry, so its position is the entry's body offset. On
// QV600, p = 1 gives 16 + 32 = 48.
int ModeParam3E8A::getPortIndex(int p) const {
    return positionOf(field(F::portReadCount), p);
}

int ModeParam3E8A::getLuIndex(int n) const {
    return positionOf(field(F::luReadCount), n);
}

int ModeParam3E8A::getRgIndex(int r) const {
    return positionOf(field(F::rgReadCount), r);
}

int ModeParam3E8A::getLuExIndex(int n) const {
    return positionOf(field(F::luExCmdCount), n);
}

int ModeParam3E8A::getCommandIndex(int c) const {
    // This is the position of block c of LU 0 minus the section start. For c = 3 that is 17,920 +
    // 60 - 17,920 = 60, and a negative position comes back as -1.
    const int at = positionOf(field(F::luExCmdCount), 0, c);
    return at < 0 ? -1 : at - field(F::luExCmdCount).offset;
}

ModeParam3E8AQV600::ModeParam3E8AQV600(Bytes *data, const char *revision)
    : ModeParam3E8A(data, revision, kQV600) {}

ModeParam3E8AQV600 *ModeParam3E8AQV600::createModeParam3E8AQV600(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E8AQV600 *page = new (std::nothrow) ModeParam3E8AQV600(data, revision);
    // The nothrow new returns nullptr when memory runs out, and null_check handles that case.
    null_check(page);
    return page;
}

ModeParam3E8AQV600H::ModeParam3E8AQV600H(Bytes *data, const char *revision)
    : ModeParam3E8A(data, revision, kQV600H) {}

ModeParam3E8AQV600H *ModeParam3E8AQV600H::createModeParam3E8AQV600H(Bytes *data,
                                                                    const char *revision) {
    ModeParam3E8AQV600H *page = new (std::nothrow) ModeParam3E8AQV600H(data, revision);
    null_check(page);
    return page;
}

int ModeParam3E8AQV600H::getSize() const {
    // Both tests are needed in this order, since a revision below "x6x7/A" is also below "x6xA".
    // 65,680 is where the RAID groups start, and 68,560 = 65,680 + 90 x 32 is where they end.
    if (Unit::versionCompare(getMicroRevision(), "x6x7/A") < 0) {
        return 65680;  // ports and LUs only
    }
    if (Unit::versionCompare(getMicroRevision(), "x6xA") < 0) {
        return 68560;  // and the RAID groups
    }
    return layout.size;
}
