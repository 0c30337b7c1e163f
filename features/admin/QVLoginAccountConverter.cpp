/*
 * Builds the request of the login page for four uses: login, logout, forced logout of another
 * account and the alert monitor's login. Each factory makes the QV700 converter through create,
 * binds it to the unit and stores what its mode needs: a record, or the login count and the alert
 * user. structToParam writes the mode's fields into the page as it was read, in order, and stops
 * at the first failing setter; fields it skips keep the bytes read. Only the login mode scrambles
 * a password, into a buffer wiped on return, and paramToStruct always refuses.
 */
#include "features/admin/QVLoginAccountConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EB7.h"

namespace {

// Mode byte values of the page.
constexpr int kPageLogin = 0;
constexpr int kPageLogout = 1;
// Forced logout names another account by its user ID.
constexpr int kPageForcedLogout = 2;
// Audit-log flag that sends the message.
constexpr int kWithMessage = 2;
// Audit message sent on the alert monitor's first login, when login_count is 0.
constexpr char kAlertStartMessage[] = "Start VYX Alert Monitoring";
// The buffer the password block is made in: the block and the two bytes the
// scramble also clears, with room to spare.
constexpr std::size_t kBlockBuffer = 260;
static_assert(kBlockBuffer >= kAccountPasswordClear, "the scramble clears 258 bytes");
static_assert(ModeParam3EB7::kPasswordBlockSize == static_cast<int>(kAccountPasswordBytes),
              "the page carries the whole block");

// A password block buffer, wiped however the scope is left.
struct PasswordBlock {
    unsigned char bytes[kBlockBuffer] = {};
    PasswordBlock() = default;
    PasswordBlock(const PasswordBlock &) = delete;
    PasswordBlock &operator=(const PasswordBlock &) = delete;
    ~PasswordBlock() { wipeSecret(bytes, sizeof bytes); }
};

// The setters in order; the first result other than 0 ends them.
template <typename... Steps>
int firstFailure(Steps &&...steps) {
    int rc = 0;
    ((rc == 0 ? (rc = steps(), 0) : 0), ...);
    return rc;
}

}  // namespace

QVLoginAccountConverter *QVLoginAccountConverter::create(Unit *unit, int mode) {
    QVLoginAccountConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QVLoginAccountConverterQV700(mode);
    }
    // null_check ends the call when no converter was built (no unit, another unit type, or no
    // memory), so setUnit never runs on null.
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

QVLoginAccountConverter *QVLoginAccountConverter::setLoginParam(Unit *unit,
                                                                QVAccountLogin *account) {
    QVLoginAccountConverter *conv = create(unit, kModeLogin);
    conv->login = account;
    return conv;
}

QVLoginAccountConverter *QVLoginAccountConverter::setLogoutParam(Unit *unit,
                                                                 QVAccountLogout *logout) {
    QVLoginAccountConverter *conv = create(unit, kModeLogout);
    conv->logout = logout;
    return conv;
}

QVLoginAccountConverter *QVLoginAccountConverter::setForcedLogoutParam(Unit *unit,
                                                                       ForcedLogoutInfo *info) {
    QVLoginAccountConverter *conv = create(unit, kModeForcedLogout);
    conv->forced = info;
    return conv;
}

QVLoginAccountConverter *QVLoginAccountConverter::setAlertLoginParam(Unit *unit,
                                                                     unsigned int login_count,
                                                                     AlertCheckUser *user) {
    QVLoginAccountConverter *conv = create(unit, kModeAlertLogin);
    // Stored unchecked here.
    conv->loginCount = login_count;
    conv->alertUser = user;
    return conv;
}

int QVLoginAccountConverterQV700::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int QVLoginAccountConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB7 *page = pageAs<ModeParam3EB7>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    switch (mode) {
        case kModeLogin: {
            if (login == nullptr) {
                return QV_ERR_INTERNAL;
            }
            // The block lives until the case returns, so the setPassword lambda's reference stays
            // valid, and the wipe runs after firstFailure whether it succeeds or fails.
            PasswordBlock block;
            cryptAccountPassword(login->passwd, block.bytes);
            return firstFailure([&] { return page->setMode(kPageLogin); },
                                [&] { return page->setAuditLogValid(login->log_option); },
                                [&] { return page->setUserID(login->user_id); },
                                [&] { return page->setPassword(block.bytes); },
                                [&] {
                                    // The message is written only when log_option is 2; with any
                                    // other flag the page keeps the message bytes it was read
                                    // with.
                                    return login->log_option == kWithMessage
                                               ? page->setAuditLogMsg(login->log_string)
                                               : 0;
                                });
        }
        case kModeLogout:
            if (logout == nullptr) {
                return QV_ERR_INTERNAL;
            }
            // Logout names no user: only the mode and the audit-log flag are written.
            return firstFailure([&] { return page->setMode(kPageLogout); },
                                [&] { return page->setAuditLogValid(logout->log_option); });
        case kModeForcedLogout:
            if (forced == nullptr) {
                return QV_ERR_INTERNAL;
            }
            return firstFailure([&] { return page->setMode(kPageForcedLogout); },
                                [&] { return page->setUserID(forced->user_id); });
        case kModeAlertLogin:
            if (alertUser == nullptr) {
                return QV_ERR_INTERNAL;
            }
            return firstFailure(
                [&] { return page->setMode(kPageLogin); },
                [&] { return page->setUserID(alertUser->user_id); },
                [&] {
                    // The alert user's password field goes to the page as it stands, with no
                    // cryptAccountPassword step, unlike the login mode.
                    return page->setPassword(
                        reinterpret_cast<const unsigned char *>(alertUser->passwd));
                },
                [&] { return loginCount == 0 ? page->setAuditLogValid(kWithMessage) : 0; },
                [&] { return loginCount == 0 ? page->setAuditLogMsg(kAlertStartMessage) : 0; });
        default:
            // An unknown mode is reported through apiFail with its value.
            return apiFail(QV_ERR_INTERNAL,
                           "QVLoginAccountConverterQV700::structToParam : mode = %d", mode);
    }
}
