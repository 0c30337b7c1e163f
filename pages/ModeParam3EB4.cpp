/*
 * Lays out the QV700 audit-log initialisation page, a 48-byte body whose only field is the flag
 * byte at 16. The page is returned for any model-type-4 unit.
 */
#include "pages/ModeParam3EB4.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB4Field;

constexpr ModeParam3EB4Layout qv700Layout() {
    ModeParam3EB4Layout l;
    l.size = 48;
    l[F::auditLogInit] = u8(16);
    return l;
}
constexpr ModeParam3EB4Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB4 *ModeParam3EB4::createModeParam3EB4(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB4 *page = nullptr;
    // The model type alone decides here; unlike pages 3EAE and 3EAF, the device type is not
    // checked.
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB4QV700::createModeParam3EB4QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB4QV700::ModeParam3EB4QV700(Bytes *data, const char *revision)
    : ModeParam3EB4(data, revision, kQV700) {}

ModeParam3EB4QV700 *ModeParam3EB4QV700::createModeParam3EB4QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB4QV700 *page = new (std::nothrow) ModeParam3EB4QV700(data, revision);
    // The new allocation is null_checked before completePage receives it.
    null_check(page);
    return page;
}
