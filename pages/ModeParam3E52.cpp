/*
 * Builds the mapping-guard page object that fits a unit. The five layouts differ only in body size
 * and in where the per-LU guard bitmap starts. Each concrete constructor passes its layout up the
 * protected constructor chain to LayoutPage. createModeParam3E52 picks the class from the unit's
 * QV type and device type, calls that class's creator (nothrow allocation plus null_check), and
 * hands the page, or null when no branch matched, to completePage.
 */
#include "pages/ModeParam3E52.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E52Field;

// The bitmap runs from bitmapStart to the end of the body, so getLuCount derives (size -
// bitmapStart) * 8 from these two arguments.
constexpr ModeParam3E52Layout layoutOf(int size, int bitmapStart) {
    ModeParam3E52Layout l;
    l.size = size;
    // mappingGuard is the layout's only field, one bit per LU index.
    l[F::mappingGuard] = bitPerIndex(bitmapStart);
    return l;
}
// Worked counts: (68 - 4) * 8 = 512, (260 - 4) * 8 = 2,048, (264 - 8) * 8 = 2,048, (72 - 8) * 8 =
// 512, (520 - 8) * 8 = 4,096; changing a size changes the LU count.
constexpr ModeParam3E52Layout kQV600 = layoutOf(68, 4);    // 512 LUs
constexpr ModeParam3E52Layout kQV600H = layoutOf(260, 4);  // 2,048 LUs
constexpr ModeParam3E52Layout kQV700 = layoutOf(264, 8);   // 2,048 LUs
constexpr ModeParam3E52Layout kQV700S = layoutOf(72, 8);   // 512 LUs
constexpr ModeParam3E52Layout kQV700H = layoutOf(520, 8);  // 4,096 LUs

// nothrow new yields null instead of throwing, so allocation failure reaches null_check.
template <class Page>
Page *checked(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E52QV600::ModeParam3E52QV600(Bytes *data, const char *revision)
    : ModeParam3E52(data, revision, kQV600) {}
ModeParam3E52QV600H::ModeParam3E52QV600H(Bytes *data, const char *revision)
    : ModeParam3E52QV600(data, revision, kQV600H) {}
// QV700 is a ModeParam3E52QV600 by type but uses the protected constructor to substitute its own
// layout, as QV700S and QV700H do through QV700.
ModeParam3E52QV700::ModeParam3E52QV700(Bytes *data, const char *revision)
    : ModeParam3E52QV600(data, revision, kQV700) {}
ModeParam3E52QV700S::ModeParam3E52QV700S(Bytes *data, const char *revision)
    : ModeParam3E52QV700(data, revision, kQV700S) {}
ModeParam3E52QV700H::ModeParam3E52QV700H(Bytes *data, const char *revision)
    : ModeParam3E52QV700(data, revision, kQV700H) {}

ModeParam3E52QV600 *ModeParam3E52QV600::createModeParam3E52QV600(Bytes *data, char *revision) {
    return checked<ModeParam3E52QV600>(data, revision);
}
ModeParam3E52QV600H *ModeParam3E52QV600H::createModeParam3E52QV600H(Bytes *data, char *revision) {
    return checked<ModeParam3E52QV600H>(data, revision);
}
ModeParam3E52QV700 *ModeParam3E52QV700::createModeParam3E52QV700(Bytes *data, char *revision) {
    return checked<ModeParam3E52QV700>(data, revision);
}
ModeParam3E52QV700S *ModeParam3E52QV700S::createModeParam3E52QV700S(Bytes *data, char *revision) {
    return checked<ModeParam3E52QV700S>(data, revision);
}
ModeParam3E52QV700H *ModeParam3E52QV700H::createModeParam3E52QV700H(Bytes *data, char *revision) {
    return checked<ModeParam3E52QV700H>(data, revision);
}

ModeParam3E52 *ModeParam3E52::createModeParam3E52(Bytes *data, char *revision, Unit *unit) {
    // A null unit gives -1 for both types, which matches no branch, so page stays null.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E52 *page = nullptr;
    // For example, type 4 with device 3, or type 3 with device 4, leaves page null.
    if (type == 4) {
        if (device == 0) {
            page = ModeParam3E52QV700::createModeParam3E52QV700(data, revision);
        } else if (device == 1) {
            page = ModeParam3E52QV700H::createModeParam3E52QV700H(data, revision);
        } else if (device == 2 || device == 4) {
            page = ModeParam3E52QV700S::createModeParam3E52QV700S(data, revision);
        }
    } else if (type == 3) {
        if (device == 0 || device == 2) {
            page = ModeParam3E52QV600::createModeParam3E52QV600(data, revision);
        } else if (device == 1) {
            page = ModeParam3E52QV600H::createModeParam3E52QV600H(data, revision);
        }
    }
    return completePage(page);
}
