/*
 * Builds the 128-byte QV700 layout of this page and selects it in the factory. Only a unit of
 * model type 4 gets a page; any other unit leaves the pointer null before completePage.
 */
#include "pages/ModeParam3E62.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E62Field;

constexpr ModeParam3E62Layout qv700Layout() {
    ModeParam3E62Layout l;
    l.size = 128;
    l[F::mode] = u8(8);
    // The flag and the LU of slot n share a 4-byte record, with the flag at 12 + 4n and the LU at
    // 14 + 4n, so slot 1 uses bytes 16 and 18.
    l[F::dmluValid] = u8(12).by(4);
    l[F::dmlu] = u16(14).by(4);
    return l;
}
constexpr ModeParam3E62Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E62 *ModeParam3E62::createModeParam3E62(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E62 *page = nullptr;
    // The null test comes first, so a missing unit also falls through with page still null.
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E62QV700::createModeParam3E62QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3E62QV700::ModeParam3E62QV700(Bytes *data, const char *revision)
    : ModeParam3E62(data, revision, kQV700) {}

ModeParam3E62QV700 *ModeParam3E62QV700::createModeParam3E62QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E62QV700 *page = new (std::nothrow) ModeParam3E62QV700(data, revision);
    null_check(page);
    return page;
}
