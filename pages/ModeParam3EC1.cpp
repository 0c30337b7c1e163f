/*
 * Lays out the QV700 asynchronous option page: a control byte at 8 and a 16-bit cycle time at 16,
 * in a 520-byte body. The page is created only when the unit's getQVType is 4; any other unit, or
 * null, hands completePage a null pointer.
 */
#include "pages/ModeParam3EC1.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EC1Field;

constexpr ModeParam3EC1Layout qv700Layout() {
    ModeParam3EC1Layout l;
    l.size = 520;
    l[F::ctrlflag] = u8(8);
    l[F::cycleTime] = u16(16);
    return l;
}
constexpr ModeParam3EC1Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EC1 *ModeParam3EC1::createModeParam3EC1(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EC1 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EC1QV700::createModeParam3EC1QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EC1QV700::ModeParam3EC1QV700(Bytes *data, const char *revision)
    : ModeParam3EC1(data, revision, kQV700) {}

ModeParam3EC1QV700 *ModeParam3EC1QV700::createModeParam3EC1QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EC1QV700 *page = new (std::nothrow) ModeParam3EC1QV700(data, revision);
    null_check(page);
    return page;
}
