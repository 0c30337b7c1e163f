/*
 * Defines the single 56-byte QV700 layout of the credential page and picks the class from the
 * unit's model type rather than from the revision, as the other 3E subpages do. Only a unit whose
 * getQVType() is 4 gets a page; completePage then finishes or rejects the result.
 */
#include "pages/ModeParam3E0C.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E0CField;

constexpr ModeParam3E0CLayout qv700Layout() {
    ModeParam3E0CLayout l;
    l.size = 56;
    l[F::mode] = u8(16);
    l[F::userIDNum] = u8(17);
    // The user ID fills bytes 20-35 and the password bytes 36-51, so bytes 52-55 are left unnamed.
    l[F::userID] = block(20, ModeParam3E0C::kCredentialSize);
    l[F::password] = block(36, ModeParam3E0C::kCredentialSize);
    return l;
}
constexpr ModeParam3E0CLayout kQV700 = qv700Layout();

}  // namespace

ModeParam3E0CQV700::ModeParam3E0CQV700(Bytes *data, const char *revision)
    : ModeParam3E0C(data, revision, kQV700) {}

ModeParam3E0CQV700 *ModeParam3E0CQV700::createModeParam3E0CQV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E0CQV700 *page = new (std::nothrow) ModeParam3E0CQV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E0C *ModeParam3E0C::createModeParam3E0C(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E0C *page = nullptr;  // no class for any other model: null_check raises
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E0CQV700::createModeParam3E0CQV700(data, revision);
    }
    return completePage(page);
}
