/*
 * Gives subpage 8F its QV700 byte layout, built at compile time, and chooses the page class for a
 * unit. Per-initiator fields step 288 bytes with the entry index. The factory hands either a new
 * ModeParam3E8FQV700 or nullptr to completePage.
 */
#include "pages/ModeParam3E8F.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E8FField;

// Initiator i's fields lie at 288 i plus their offset.
constexpr ModeParam3E8FLayout qv700Layout() {
    ModeParam3E8FLayout l;
    l.size = 73784;  // 56 + 256 x 288
    l[F::nowInitiatorCount] = u16(26);
    // Entry 255's valid byte is at 56 + 255 x 288 = 73,496, and its name ends at 73,528 + 223,
    // inside size.
    l[F::iSCSINameValid] = u8(56).by(288);
    l[F::iSCSIName] = text(88, ModeParam3E8F::kISCSINameWidth).by(288);
    return l;
}
constexpr ModeParam3E8FLayout kQV700 = qv700Layout();

}  // namespace

ModeParam3E8FQV700::ModeParam3E8FQV700(Bytes *data, const char *revision)
    : ModeParam3E8F(data, revision, kQV700) {}

ModeParam3E8FQV700 *ModeParam3E8FQV700::createModeParam3E8FQV700(Bytes *data, char *revision) {
    ModeParam3E8FQV700 *page = new (std::nothrow) ModeParam3E8FQV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E8F *ModeParam3E8F::createModeParam3E8F(Bytes *data, char *revision, Unit *unit) {
    // A null unit reads as type and device -1, so it gets no page.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    const bool served = type == 4 && (device == 0 || device == 1 || device == 2 || device == 4);
    return completePage(served ? ModeParam3E8FQV700::createModeParam3E8FQV700(data, revision)
                               : nullptr);
}
