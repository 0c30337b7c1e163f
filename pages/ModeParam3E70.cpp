/*
 * Reads the RAID-group capacity page: two 32-bit values at body offsets 16 and 20 of a 1,024-byte
 * layout.
 */
#include "pages/ModeParam3E70.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E70Field;

constexpr ModeParam3E70Layout qv700Layout() {
    ModeParam3E70Layout l;
    l.size = 1024;
    l[F::rgBlock] = u32(16);
    l[F::rgCapacity] = u32(20);
    return l;
}
constexpr ModeParam3E70Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E70 *ModeParam3E70::createModeParam3E70(Bytes *data, const char *revision, Unit *unit) {
    // There is no model check: the unit is passed on and ignored, so any unit, or none, gets the
    // QV700 layout.
    return completePage(ModeParam3E70QV700::createModeParam3E70QV700(data, revision, unit));
}

ModeParam3E70QV700::ModeParam3E70QV700(Bytes *data, const char *revision)
    : ModeParam3E70(data, revision, kQV700) {}

ModeParam3E70QV700 *ModeParam3E70QV700::createModeParam3E70QV700(Bytes *data, const char *revision,
                                                                 Unit *) {
    ModeParam3E70QV700 *page = new (std::nothrow) ModeParam3E70QV700(data, revision);
    null_check(page);
    return page;
}
