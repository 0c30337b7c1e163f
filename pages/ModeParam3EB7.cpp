/*
 * Builds the QV700 layout of the login page at compile time and creates the page only for a unit
 * whose getQVType is 4. Any other unit, or a null one, hands completePage a null pointer. All the
 * setters write through this layout.
 */
#include "pages/ModeParam3EB7.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB7Field;

constexpr ModeParam3EB7Layout qv700Layout() {
    ModeParam3EB7Layout l;
    l.size = 1024;
    l[F::mode] = u8(16);
    l[F::auditLogValid] = u8(17);
    // The ID spans 20 to 275, so the password block starts right after it at 276 and ends at 531.
    // The message begins at 536.
    l[F::userID] = text(20, ModeParam3EB7::kUserIDSize);
    l[F::password] = block(276, ModeParam3EB7::kPasswordBlockSize);
    l[F::auditLogMsg] = text(536, ModeParam3EB7::kAuditLogMsgSize);
    return l;
}
constexpr ModeParam3EB7Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB7 *ModeParam3EB7::createModeParam3EB7(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB7 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB7QV700::createModeParam3EB7QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB7QV700::ModeParam3EB7QV700(Bytes *data, const char *revision)
    : ModeParam3EB7(data, revision, kQV700) {}

ModeParam3EB7QV700 *ModeParam3EB7QV700::createModeParam3EB7QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB7QV700 *page = new (std::nothrow) ModeParam3EB7QV700(data, revision);
    null_check(page);
    return page;
}
