/*
 * Builds the RAID-group area page for QV700-class units. One base layout of 8-byte area records
 * from offset 16 is shared by three variants that differ only in total size, and the factory picks
 * the variant from the unit's device type. Each creator passes its allocation through a shared
 * null_check helper. The factory then hands the page, or null when nothing matches, to
 * completePage.
 */
#include "pages/ModeParam3E66.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E66Field;

// Stride between area records: the LUN sits at 16 + 8a and the size at 20 + 8a, so area 2 uses
// offsets 32 and 36.
constexpr int kArea = 8;

// QV700: 4,098 area records of 8 bytes from 16.
constexpr ModeParam3E66Layout qv700Layout() {
    ModeParam3E66Layout l;
    l.size = 32800;
    l[F::rgNumber] = u8(8);
    l[F::usedAreaCount] = u16(10);
    l[F::luMaxCapa] = u32(12);
    l[F::lun] = u16(16).by(kArea);
    l[F::areaSize] = u32(20).by(kArea);
    return l;
}
// The layout is taken by value, so changing its size leaves the base layout unchanged.
constexpr ModeParam3E66Layout withSize(ModeParam3E66Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E66Layout kQV700 = qv700Layout();
// The fields are the same as QV700 with only a larger buffer: (65,568 − 16) / 8 = 8,194 records.
constexpr ModeParam3E66Layout kQV700H = withSize(qv700Layout(), 65568);  // 8,194 areas
constexpr ModeParam3E66Layout kQV700S = withSize(qv700Layout(), 8224);   // 1,026 areas

// Runs null_check on each creator's allocation in one place and returns the same pointer.
template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E66 *ModeParam3E66::createModeParam3E66(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E66 *page = nullptr;
    // The device type is read only when a unit exists; -1 matches no branch below.
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    // Device type 3 or any other value leaves page null, as does any model type other than 4.
    if (unit != nullptr && unit->getQVType() == 4) {
        if (device == 0) {
            page = ModeParam3E66QV700::createModeParam3E66QV700(data, revision);
        } else if (device == 1) {
            page = ModeParam3E66QV700H::createModeParam3E66QV700H(data, revision);
        } else if (device == 2 || device == 4) {
            page = ModeParam3E66QV700S::createModeParam3E66QV700S(data, revision);
        }
    }
    return completePage(page);
}

ModeParam3E66QV700::ModeParam3E66QV700(Bytes *data, const char *revision)
    : ModeParam3E66(data, revision, kQV700) {}
ModeParam3E66QV700H::ModeParam3E66QV700H(Bytes *data, const char *revision)
    : ModeParam3E66QV700(data, revision, kQV700H) {}
ModeParam3E66QV700S::ModeParam3E66QV700S(Bytes *data, const char *revision)
    : ModeParam3E66QV700(data, revision, kQV700S) {}

ModeParam3E66QV700 *ModeParam3E66QV700::createModeParam3E66QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E66QV700(data, revision));
}
ModeParam3E66QV700H *ModeParam3E66QV700H::createModeParam3E66QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E66QV700H(data, revision));
}
ModeParam3E66QV700S *ModeParam3E66QV700S::createModeParam3E66QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E66QV700S(data, revision));
}
