/*
 * Describes page 3E/84 with one record layout in four sizes, one per model class. The factory
 * chooses the class from the revision's model type and the unit's device type, and then passes the
 * page to completePage. LUs of a unified LU form a chain. listUnifiedLus walks that chain from the
 * parent by next-LU links and does not read a stored list.
 */
#include "pages/ModeParam3E84.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E84Field;

constexpr int kRecord = 32;

// QV600H: 2,048 records of 32 bytes from offset 16, the size word at 24.
constexpr ModeParam3E84Layout qv600HLayout() {
    ModeParam3E84Layout l;
    // 16 + 2,048 x 32 = 65,552.
    l.size = 65552;
    l[F::luUniteInfo] = u8(16).by(kRecord);
    l[F::parentChildInfo] = u8(17).by(kRecord);
    l[F::luCondition] = u8(20).by(kRecord);
    l[F::luSize] = u32(24).by(kRecord);
    l[F::childLuCount] = u16(44).by(kRecord);
    // A stored 0xFFFF reads -1, the end of a chain.
    l[F::nextLun] = u16(46).by(kRecord).unsetReadsMinusOne();
    return l;
}
// QV700: the size word moves to 28.
constexpr ModeParam3E84Layout qv700Layout() {
    // Every QV700 layout shares these offsets; only the size word moves, and withSize sets the
    // length.
    ModeParam3E84Layout l = qv600HLayout();
    l[F::luSize] = u32(28).by(kRecord);
    return l;
}
constexpr ModeParam3E84Layout withSize(ModeParam3E84Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E84Layout kQV600H = qv600HLayout();
constexpr ModeParam3E84Layout kQV700 = qv700Layout();
constexpr ModeParam3E84Layout kQV700H = withSize(qv700Layout(), 131088);  // 4,096 LUs
constexpr ModeParam3E84Layout kQV700S = withSize(qv700Layout(), 16400);   // 512 LUs

// Stops on a failed allocation before completePage runs, for the QV700 creators only.
template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E84 *ModeParam3E84::createModeParam3E84(Bytes *data, const char *revision, Unit *unit) {
    // Without a unit the device type is -1, which matches no case, so the page stays nullptr.
    const int deviceType = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E84 *page = nullptr;
    switch (microToQVType(revision)) {
        case 3:
            if (deviceType == 1) {
                page = ModeParam3E84QV600H::createModeParam3E84QV600H(data, revision);
            }
            break;
        case 4:
            if (deviceType == 0) {
                page = ModeParam3E84QV700::createModeParam3E84QV700(data, revision);
            } else if (deviceType == 1) {
                page = ModeParam3E84QV700H::createModeParam3E84QV700H(data, revision);
            } else if (deviceType == 2 || deviceType == 4) {
                page = ModeParam3E84QV700S::createModeParam3E84QV700S(data, revision);
            }
            break;
        default:
            break;
    }
    // Every path ends here, so completePage is the one place a page is finished, a null one
    // included.
    return completePage(page);
}

int ModeParam3E84::listUnifiedLus(int parent, int *lus, int capacity) const {
    // A capacity of zero or less stores nothing; the chain is not read.
    if (lus == nullptr || parent < 0 || capacity <= 0) {
        return 0;
    }
    const int count = boundedCount(getChildLuCount(parent), capacity);
    int listed = 0;
    int lu = parent;
    // For parent 5 with count 3, next(5) = 9 and next(9) = 12, the walk stores 5, 9, 12. If
    // next(9) read -1, it would store 5, 9 and return 2.
    while (listed < count && lu >= 0) {
        lus[listed++] = lu;
        lu = getNextLun(lu);
    }
    return listed;
}

ModeParam3E84QV600H::ModeParam3E84QV600H(Bytes *data, const char *revision)
    : ModeParam3E84(data, revision, kQV600H) {}
ModeParam3E84QV700::ModeParam3E84QV700(Bytes *data, const char *revision)
    : ModeParam3E84QV600H(data, revision, kQV700) {}
ModeParam3E84QV700H::ModeParam3E84QV700H(Bytes *data, const char *revision)
    : ModeParam3E84QV700(data, revision, kQV700H) {}
ModeParam3E84QV700S::ModeParam3E84QV700S(Bytes *data, const char *revision)
    : ModeParam3E84QV700(data, revision, kQV700S) {}

ModeParam3E84QV600H *ModeParam3E84QV600H::createModeParam3E84QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E84QV600H(data, revision);
}
ModeParam3E84QV700 *ModeParam3E84QV700::createModeParam3E84QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E84QV700(data, revision));
}
ModeParam3E84QV700H *ModeParam3E84QV700H::createModeParam3E84QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E84QV700H(data, revision));
}
ModeParam3E84QV700S *ModeParam3E84QV700S::createModeParam3E84QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E84QV700S(data, revision));
}
