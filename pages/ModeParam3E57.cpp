/*
 * Builds the auto-download page with one layout: a 128-byte body with a single byte field at
 * offset 16. Every unit gets the same class.
 */
#include "pages/ModeParam3E57.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E57Field;

constexpr ModeParam3E57Layout qv600Layout() {
    ModeParam3E57Layout l;
    l.size = 128;
    l[F::autoDownloadMode] = u8(16);
    return l;
}
constexpr ModeParam3E57Layout kQV600 = qv600Layout();

}  // namespace

// The unit is unnamed and unused, so the result never depends on the model.
ModeParam3E57 *ModeParam3E57::createModeParam3E57(Bytes *data, const char *revision, Unit *) {
    return completePage(ModeParam3E57QV600::createModeParam3E57QV600(data, revision));
}

ModeParam3E57QV600::ModeParam3E57QV600(Bytes *data, const char *revision)
    : ModeParam3E57(data, revision, kQV600) {}

ModeParam3E57QV600 *ModeParam3E57QV600::createModeParam3E57QV600(Bytes *data,
                                                                 const char *revision) {
    // nothrow new returns null on failure instead of throwing.
    ModeParam3E57QV600 *page = new (std::nothrow) ModeParam3E57QV600(data, revision);
    null_check(page);
    return page;
}
