/*
 * Gives subpage 92 its QV700 layout, one 288-byte block per port stepped 576 by controller and 288
 * by port, and creates the page for any unit of model type 4.
 */
#include "pages/ModeParam3E92.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E92Field;

constexpr ModeParam3E92Layout qv700Layout() {
    ModeParam3E92Layout l;
    l.size = 1168;  // 16 + 4 port blocks of 288 bytes
    // The execution byte has no mask, so a write sets all eight port bits together.
    l[F::pingExecution] = u8(8);
    l[F::ipAddress] = u32(24).by(576).by2(288);
    // Status is the block's byte 24, followed by the three counters at 25-27. For controller 1,
    // port 0, status lies at 16 + 576 + 24 = 616.
    l[F::pingStatus] = u8(40).by(576).by2(288).unsetReadsMinusOne();
    l[F::pingResult] = u8(41).by(576).by2(288);
    l[F::pingExcutionCount] = u8(42).by(576).by2(288);
    l[F::pingScheduleCount] = u8(43).by(576).by2(288);
    return l;
}
constexpr ModeParam3E92Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E92QV700::ModeParam3E92QV700(Bytes *data, const char *revision)
    : ModeParam3E92(data, revision, kQV700) {}

ModeParam3E92QV700 *ModeParam3E92QV700::createModeParam3E92QV700(Bytes *data, char *revision) {
    ModeParam3E92QV700 *page = new (std::nothrow) ModeParam3E92QV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E92 *ModeParam3E92::createModeParam3E92(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    return completePage(type == 4 ? ModeParam3E92QV700::createModeParam3E92QV700(data, revision)
                                  : nullptr);
}
