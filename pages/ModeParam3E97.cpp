/*
 * Builds the single 32-byte LU migration request layout and creates it for any accepted QV700
 * device type. There is no per-device size, so all four accepted device types share kQV700.
 */
#include "pages/ModeParam3E97.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E97Field;

constexpr ModeParam3E97Layout qv700Layout() {
    ModeParam3E97Layout l;
    // Fields sit at 8 and at 16 to 21; the remaining bytes of the 32 are not mapped.
    l.size = 32;
    l[F::requestMode] = u8(8);
    l[F::svolNum] = u16(16);
    l[F::pvolNum] = u16(18);
    l[F::copyingPace] = u8(20);
    l[F::ownerID] = u8(21);
    return l;
}
constexpr ModeParam3E97Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E97 *ModeParam3E97::createModeParam3E97(Bytes *data, const char *revision, Unit *unit) {
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E97 *page = nullptr;
    // Device type 3, another model or a null unit (both values -1) leaves page as nullptr for
    // completePage.
    if (model == 4 && (device == 0 || device == 1 || device == 2 || device == 4)) {
        page = ModeParam3E97QV700::createModeParam3E97QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3E97QV700::ModeParam3E97QV700(Bytes *data, const char *revision)
    : ModeParam3E97(data, revision, kQV700) {}

ModeParam3E97QV700 *ModeParam3E97QV700::createModeParam3E97QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E97QV700 *page = new (std::nothrow) ModeParam3E97QV700(data, revision);
    null_check(page);
    return page;
}
