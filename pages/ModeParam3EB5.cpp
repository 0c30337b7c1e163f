/*
 * Lays out the QV700 account-options page: a 2048-byte body with the minimum password length at 16
 * and the 32-bit session time-out at 20. The page is returned for any model-type-4 unit, and both
 * fields are read through the plain accessors.
 */
#include "pages/ModeParam3EB5.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB5Field;

constexpr ModeParam3EB5Layout qv700Layout() {
    ModeParam3EB5Layout l;
    l.size = 2048;
    l[F::passwdMinCount] = u16(16);
    // The time-out starts at 20, two bytes after the 16-bit field ends at 18.
    l[F::sessionTimeout] = u32(20);
    return l;
}
constexpr ModeParam3EB5Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB5 *ModeParam3EB5::createModeParam3EB5(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB5 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB5QV700::createModeParam3EB5QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB5QV700::ModeParam3EB5QV700(Bytes *data, const char *revision)
    : ModeParam3EB5(data, revision, kQV700) {}

ModeParam3EB5QV700 *ModeParam3EB5QV700::createModeParam3EB5QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB5QV700 *page = new (std::nothrow) ModeParam3EB5QV700(data, revision);
    null_check(page);
    return page;
}
