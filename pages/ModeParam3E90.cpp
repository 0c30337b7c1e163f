/*
 * Gives subpage 90 its QV700 layout and creates the page for any unit of model type 4. Every
 * per-target field steps 704 bytes, while the security flag at byte 8 is one byte for the whole
 * port.
 */
#include "pages/ModeParam3E90.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E90Field;

// Target t's entry starts at 40 + 704 t.
constexpr ModeParam3E90Layout qv700Layout() {
    ModeParam3E90Layout l;
    l.size = 180264;  // 40 + 256 x 704
    l[F::targetSecurity] = u8(8).masked(0x01);
    // Valid and control share byte 40 + 704 t. Reading masks bit 0, while writing masks bits 0-1,
    // so the byte's other bits survive.
    l[F::targetValid] = u8(40).by(704).masked(0x01);
    l[F::targetControl] = u8(40).by(704).masked(0x03);
    l[F::authmethod] = u8(56).by(704);
    l[F::targetName] = text(136, ModeParam3E90::kNameWidth).by(704);
    l[F::targetiSCSIName] = text(168, ModeParam3E90::kISCSINameWidth).by(704);
    l[F::algorithm] = u8(428).by(704);
    l[F::targetAuth] = u8(430).by(704);
    l[F::targetSecret] = block(440, ModeParam3E90::kSecretBytes).by(704);
    // For the last target, t = 255, the user name runs from 488 + 179,520 = 180,008 to 180,264,
    // exactly the page size.
    l[F::targetUserName] = text(488, ModeParam3E90::kUserNameWidth).by(704);
    return l;
}
constexpr ModeParam3E90Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E90QV700::ModeParam3E90QV700(Bytes *data, const char *revision)
    : ModeParam3E90(data, revision, kQV700) {}

ModeParam3E90QV700 *ModeParam3E90QV700::createModeParam3E90QV700(Bytes *data, char *revision) {
    ModeParam3E90QV700 *page = new (std::nothrow) ModeParam3E90QV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E90 *ModeParam3E90::createModeParam3E90(Bytes *data, char *revision, Unit *unit) {
    // The device type is not consulted here, unlike subpages 8F and 93.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    return completePage(type == 4 ? ModeParam3E90QV700::createModeParam3E90QV700(data, revision)
                                  : nullptr);
}
