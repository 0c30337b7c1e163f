/*
 * Builds the page 3E subpage 49 page. The QV700 layout copies the QV600 one, keeping its 64-byte
 * size, and moves the single field from 12 to 16. createModeParam3E49 picks the class from the
 * revision's generation alone.
 */
#include "pages/ModeParam3E49.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E49Field;

constexpr ModeParam3E49Layout qv600Layout() {
    ModeParam3E49Layout l;
    // Both layouts share this size; only the field offset differs.
    l.size = 64;
    l[F::collectCopyTimes] = u8(12);
    return l;
}
constexpr ModeParam3E49Layout qv700Layout() {
    ModeParam3E49Layout l = qv600Layout();
    l[F::collectCopyTimes] = u8(16);
    return l;
}
constexpr ModeParam3E49Layout kQV600 = qv600Layout();
constexpr ModeParam3E49Layout kQV700 = qv700Layout();

// Lets each creator allocate with nothrow new, which yields nullptr on failure, and null_check the
// result in one expression.
template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

// The unit parameter is unnamed, so the unit plays no part in the choice. Generations other than 3
// and 4 leave page nullptr, which completePage still receives.
ModeParam3E49 *ModeParam3E49::createModeParam3E49(Bytes *data, const char *revision, Unit *) {
    ModeParam3E49 *page = nullptr;
    switch (microToQVType(revision)) {
        case 3:
            page = ModeParam3E49QV600::createModeParam3E49QV600(data, revision);
            break;
        case 4:
            page = ModeParam3E49QV700::createModeParam3E49QV700(data, revision);
            break;
        default:
            break;  // RE500 and older, or unknown: no class
    }
    return completePage(page);
}

ModeParam3E49QV600::ModeParam3E49QV600(Bytes *data, const char *revision)
    : ModeParam3E49(data, revision, kQV600) {}
ModeParam3E49QV700::ModeParam3E49QV700(Bytes *data, const char *revision)
    : ModeParam3E49(data, revision, kQV700) {}

ModeParam3E49QV600 *ModeParam3E49QV600::createModeParam3E49QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E49QV600(data, revision));
}
ModeParam3E49QV700 *ModeParam3E49QV700::createModeParam3E49QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E49QV700(data, revision));
}
