/*
 * Gives subpage 93 its QV700 layout and creates the page only for model type 4 with device type 0,
 * 1, 2 or 4. Per-initiator fields step 384 bytes, while the security flag and count are single
 * fields of the port header.
 */
#include "pages/ModeParam3E93.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E93Field;

// Initiator i's fields lie at 384 i plus their offset.
constexpr ModeParam3E93Layout qv700Layout() {
    ModeParam3E93Layout l;
    l.size = 98344;  // 40 + 256 x 384
    l[F::portSecurity] = u8(8).masked(0x01);
    l[F::nowInitiatorCount] = u16(26);
    l[F::valid] = u8(40).by(384).masked(0x01);
    // This is the same byte as valid: reads see bit 0 alone, and a control code written through
    // here changes bits 0-1 only.
    l[F::control] = u8(40).by(384).masked(0x03);
    // Initiator 2's bitmap covers bytes 72 + 768 = 840 through 871.
    l[F::targetBitmap] = block(72, ModeParam3E93::kBitmapBytes).by(384);
    l[F::initiatorNickname] = text(136, ModeParam3E93::kNicknameWidth).by(384);
    l[F::initiatoriSCSIName] = text(168, ModeParam3E93::kISCSINameWidth).by(384);
    return l;
}
constexpr ModeParam3E93Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E93QV700::ModeParam3E93QV700(Bytes *data, const char *revision)
    : ModeParam3E93(data, revision, kQV700) {}

ModeParam3E93QV700 *ModeParam3E93QV700::createModeParam3E93QV700(Bytes *data, char *revision) {
    ModeParam3E93QV700 *page = new (std::nothrow) ModeParam3E93QV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E93 *ModeParam3E93::createModeParam3E93(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    // A null unit reads -1 for both. Device type 3 is refused as well, leaving nullptr for
    // completePage.
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    const bool served = type == 4 && (device == 0 || device == 1 || device == 2 || device == 4);
    return completePage(served ? ModeParam3E93QV700::createModeParam3E93QV700(data, revision)
                               : nullptr);
}
