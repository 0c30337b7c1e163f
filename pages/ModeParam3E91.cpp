/*
 * Gives subpage 91 its QV700 layout, indexed by controller c (step 640) and port p (step 320), and
 * creates the page for any unit of model type 4.
 */
#include "pages/ModeParam3E91.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E91Field;

constexpr ModeParam3E91Layout qv700Layout() {
    ModeParam3E91Layout l;
    l.size = 1312;  // 32 + 4 port blocks of 320 bytes
    // The change-port byte has no mask, so a write replaces all eight port bits at once.
    l[F::changePort] = u8(15);
    l[F::iSNSUse] = u8(32).by(640).by2(320).masked(0x01);
    // Controller 1, port 1: the block is at 32 + 640 + 320 = 992, the address at 1,000 and the TCP
    // port at 1,016.
    l[F::ipAddress] = u32(40).by(640).by2(320);
    l[F::portNum] = u16(56).by(640).by2(320);
    return l;
}
constexpr ModeParam3E91Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E91QV700::ModeParam3E91QV700(Bytes *data, const char *revision)
    : ModeParam3E91(data, revision, kQV700) {}

ModeParam3E91QV700 *ModeParam3E91QV700::createModeParam3E91QV700(Bytes *data, char *revision) {
    ModeParam3E91QV700 *page = new (std::nothrow) ModeParam3E91QV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E91 *ModeParam3E91::createModeParam3E91(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    return completePage(type == 4 ? ModeParam3E91QV700::createModeParam3E91QV700(data, revision)
                                  : nullptr);
}
