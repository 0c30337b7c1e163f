// Account sessions of a QV700 array: login, logout, forced logout of another
// account (all through the login page 3E/B7 and QVLoginAccountConverter) and
// the keep-alive read.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/admin/AccountChecks.h"
#include "features/admin/AccountFrame.h"
#include "features/admin/QVLoginAccountConverter.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// Shared NULL message for the logout and forced-logout records; the login names its own two
// records.
constexpr char kInfoNull[] = "Invalid Parameter : info = NULL";

// Writes the page through conv; deleted afterwards.
int writeLoginPage(Unit *unit, QVLoginAccountConverter *made) {
    std::unique_ptr<QVLoginAccountConverter> conv(made);
    return unit->modeSelect(conv.get(), -1);
}

}  // namespace

// The frame gets nullptr for its session because a login sends none; options.login sets the skip
// flag instead. The caller's session pointer is still listed as a record, since it receives the
// array's answer.
int QV_LoginQVAccount(const char *unit_name, QVAccountLogin *account, QVSessionInfo *session) {
    AccountFrameOptions options;
    options.login = true;
    options.specialCodes = true;
    return accountCall(
        "QV_LoginQVAccount", {apiWord(unit_name), apiWord(account), apiWord(session)},
        {{account, "Invalid Parameter : account = NULL"},
         {session, "Invalid Parameter : session = NULL"}},
        unit_name, nullptr, options, [&](Unit *) { return CheckArgument_QVLoginAccount(account); },
        [&](Unit *unit) {
            const int rc =
                writeLoginPage(unit, QVLoginAccountConverter::setLoginParam(unit, account));
            if (rc == 0) {
                // The session the array issued (32 zeros when it issued none);
                // a failed login leaves the caller's block alone.
                unit->getRecvQVSession(session);
            }
            return rc;
        });
}

// Logs out the session passed in. specialCodes lets the logout go through on a controller that is
// not ready, and maps an unknown request to QV_ERR_UNSUPPORTED_MICRO.
int QV_LogoutQVAccount(const char *unit_name, QVSessionInfo *session, QVAccountLogout *logout) {
    AccountFrameOptions options;
    options.specialCodes = true;
    return accountCall(
        "QV_LogoutQVAccount", {apiWord(unit_name), apiWord(session), apiWord(logout)},
        {{logout, kInfoNull}}, unit_name, session, options,
        [&](Unit *) { return CheckArgument_QVLogoutAccount(logout); },
        [&](Unit *unit) {
            return writeLoginPage(unit, QVLoginAccountConverter::setLogoutParam(unit, logout));
        });
}

// Default options are used here, so the forced logout needs the gate and reports every array
// answer unchanged.
int QV_ForcedLogoutQVAccount(const char *unit_name, QVSessionInfo *session,
                             ForcedLogoutInfo *info) {
    return accountCall(
        "QV_ForcedLogoutQVAccount", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVForcedLogoutAccount(info); },
        [&](Unit *unit) {
            return writeLoginPage(unit, QVLoginAccountConverter::setForcedLogoutParam(unit, info));
        });
}

// Bypasses the account frame: there is no NULL check, model test, account-management gate or
// argument check. Opening with the caller's session and a non-blocking initialize are all it does,
// and the initialize result is returned.
int QV_KeepSession(const char *unit_name, QVSessionInfo *session) {
    return apiCall("QV_KeepSession", {apiWord(unit_name), apiWord(session)}, [&] {
        ApiUnit unit;
        const int rc = unit.open(unit_name, session);
        return rc != 0 ? rc : QV_Initialize_NONBLOCK(unit.get(), -1);
    });
}
