/*
 * Builds the split-request page. Both layouts have a 32-byte body and hold only a 16-bit lun
 * field, at offset 4 on QV600 and 8 on QV700. createModeParam3E53 chooses the class from the
 * unit's QV type alone and passes the page, or null, to completePage.
 */
#include "pages/ModeParam3E53.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E53Field;

constexpr ModeParam3E53Layout qv600Layout() {
    ModeParam3E53Layout l;
    l.size = 32;
    l[F::lun] = u16(4);
    return l;
}
// Starts from the QV600 layout so the size stays shared; only the lun offset moves.
constexpr ModeParam3E53Layout qv700Layout() {
    ModeParam3E53Layout l = qv600Layout();
    l[F::lun] = u16(8);
    return l;
}
constexpr ModeParam3E53Layout kQV600 = qv600Layout();
constexpr ModeParam3E53Layout kQV700 = qv700Layout();

// Takes the result of a nothrow new, so a failed allocation arrives here as null.
template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E53 *ModeParam3E53::createModeParam3E53(Bytes *data, const char *revision, Unit *unit) {
    // Unlike page 3E52, the device type plays no part; a null unit gives -1 and so no page.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    ModeParam3E53 *page = nullptr;
    if (model == 3) {
        page = ModeParam3E53QV600::createModeParam3E53QV600(data, revision);
    } else if (model == 4) {
        page = ModeParam3E53QV700::createModeParam3E53QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3E53QV600::ModeParam3E53QV600(Bytes *data, const char *revision)
    : ModeParam3E53(data, revision, kQV600) {}
ModeParam3E53QV700::ModeParam3E53QV700(Bytes *data, const char *revision)
    : ModeParam3E53(data, revision, kQV700) {}

ModeParam3E53QV600 *ModeParam3E53QV600::createModeParam3E53QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E53QV600(data, revision));
}
ModeParam3E53QV700 *ModeParam3E53QV700::createModeParam3E53QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E53QV700(data, revision));
}
