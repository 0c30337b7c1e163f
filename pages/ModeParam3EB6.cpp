/*
 * Lays out the QV700 account-change page and returns it for any model-type-4 unit. The fields sit
 * in order: three flag bytes at 16 to 18, a user ID, two password blocks, then the role at 800 and
 * the password length at 804. Callers fill the page through the setters.
 */
#include "pages/ModeParam3EB6.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB6Field;

constexpr ModeParam3EB6Layout qv700Layout() {
    ModeParam3EB6Layout l;
    l.size = 1024;
    l[F::changeMode] = u8(16);
    l[F::passwdChangeValid] = u8(17);
    l[F::accountEnable] = u8(18);
    l[F::userID] = text(32, ModeParam3EB6::kUserIDSize);
    // Each block follows the previous field end to end: 32 + 256 = 288, 288 + 256 = 544, and 544 +
    // 256 = 800, where the role byte starts.
    l[F::newPassword] = block(288, ModeParam3EB6::kPasswordBlockSize);
    l[F::oldPassword] = block(544, ModeParam3EB6::kPasswordBlockSize);
    l[F::accountRole] = u8(800);
    l[F::newPasswordLen] = u16(804);
    return l;
}
constexpr ModeParam3EB6Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB6 *ModeParam3EB6::createModeParam3EB6(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB6 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB6QV700::createModeParam3EB6QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB6QV700::ModeParam3EB6QV700(Bytes *data, const char *revision)
    : ModeParam3EB6(data, revision, kQV700) {}

ModeParam3EB6QV700 *ModeParam3EB6QV700::createModeParam3EB6QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB6QV700 *page = new (std::nothrow) ModeParam3EB6QV700(data, revision);
    null_check(page);
    return page;
}
