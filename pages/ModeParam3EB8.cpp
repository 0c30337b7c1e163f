/*
 * Lays out the QV700 own-account page at compile time and creates it only when the unit's
 * getQVType is 4, passing null to completePage otherwise. The getters read through this layout.
 */
#include "pages/ModeParam3EB8.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB8Field;

constexpr ModeParam3EB8Layout qv700Layout() {
    ModeParam3EB8Layout l;
    l.size = 256;
    // One byte per resource, with r at 16 + r. Resources 0-31 fill 16 to 47 and end where the role
    // byte sits at 48; the original copy at 52 likewise ends at 83, just before the time-out word
    // at 84.
    l[F::operationAuth] = u8(16).by(1);
    l[F::role] = u8(48);
    l[F::originalOperationAuth] = u8(52).by(1);
    l[F::sessionTimeout] = u32(84);
    return l;
}
constexpr ModeParam3EB8Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB8 *ModeParam3EB8::createModeParam3EB8(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB8 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB8QV700::createModeParam3EB8QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB8QV700::ModeParam3EB8QV700(Bytes *data, const char *revision)
    : ModeParam3EB8(data, revision, kQV700) {}

ModeParam3EB8QV700 *ModeParam3EB8QV700::createModeParam3EB8QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB8QV700 *page = new (std::nothrow) ModeParam3EB8QV700(data, revision);
    null_check(page);
    return page;
}
