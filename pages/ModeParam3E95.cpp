/*
 * Gives subpage 95 its QV700 layout and creates the page for any unit of model type 4. The layout
 * is a 16-byte header followed by 256 blocks of 512 bytes, each holding 256 16-bit mapping
 * entries.
 */
#include "pages/ModeParam3E95.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E95Field;

constexpr ModeParam3E95Layout qv700Layout() {
    ModeParam3E95Layout l;
    l.size = 131088;  // 16 + 256 host groups of 512 bytes
    l[F::hgtgMaxCount] = u16(8);
    l[F::security] = u8(13);
    l[F::mappingMode] = u8(14);
    l[F::ctrlFlag] = u8(15);
    // Block 3, entry 10 is at 16 + 3 x 512 + 2 x 10 = 1,572. It is marked unsetReadsMinusOne like
    // subpage 92's ping status.
    l[F::luMapping] = u16(16).by(512).by2(2).unsetReadsMinusOne();
    return l;
}
constexpr ModeParam3E95Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E95QV700::ModeParam3E95QV700(Bytes *data, const char *revision)
    : ModeParam3E95(data, revision, kQV700) {}

ModeParam3E95QV700 *ModeParam3E95QV700::createModeParam3E95QV700(Bytes *data, char *revision) {
    ModeParam3E95QV700 *page = new (std::nothrow) ModeParam3E95QV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E95 *ModeParam3E95::createModeParam3E95(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    return completePage(type == 4 ? ModeParam3E95QV700::createModeParam3E95QV700(data, revision)
                                  : nullptr);
}
