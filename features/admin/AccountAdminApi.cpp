// Account administration of a QV700 array (create, change, delete an
// account, change one's own password: page 3E/B6) and the account reads
// (account list 3E/BA, roles 3E/B9, own rights 3E/B8, options 3E/B8 and
// 3E/B5), all on the account frame under the caller's session.
#include <cstring>
#include <memory>

#include "brelmox/admin.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/admin/AccountAdminChecks.h"
#include "features/admin/AccountFrame.h"
#include "features/admin/QVAccountInformationConverter.h"
#include "features/admin/QVAccountReadConverters.h"

namespace {

// Refusal text for a NULL info record. Every function here lists info as its only record, so the
// frame returns QV_ERR_INVALID_PARAMETER with this text before any unit is opened.
constexpr char kInfoNull[] = "Invalid Parameter : info = NULL";
// The resource whose right lets the account read the options page.
constexpr int kOptionResource = 3;

// Takes ownership of the converter the caller just made and sends it through modeSelect. The
// converter is deleted on return whatever the result, so each work lambda can pass a fresh factory
// result straight in.
int writeAccountPage(Unit *unit, QVAccountInformationConverter *made) {
    std::unique_ptr<QVAccountInformationConverter> conv(made);
    return unit->modeSelect(conv.get(), -1);
}

// The read counterpart: the converter fills the caller's record from the page that modeSense
// brings back, and is deleted afterwards.
int readPage(Unit *unit, StructConverter *made) {
    std::unique_ptr<StructConverter> conv(made);
    return unit->modeSense(conv.get(), -1);
}

// Check step for the reads, which have nothing to validate beyond the frame's NULL test. Returning
// 0 lets the frame go straight to the work.
int noCheck(Unit *) {
    return 0;
}

}  // namespace

// The argument check runs only after the unit is open, the model is QV700 and the gate has passed.
// So a bad record sent to an older array reports the model or version error first.
int QV_CreateAccount(const char *unit_name, QVSessionInfo *session, QVAccountBaseInfo *info) {
    return accountCall(
        "QV_CreateAccount", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVAccountCreate(info); },
        [&](Unit *unit) {
            return writeAccountPage(unit,
                                    QVAccountInformationConverter::createAccountCreate(unit, info));
        });
}

// Same frame as creation, with a change request written instead. The password is checked only when
// set_passwd is 1.
int QV_ChangeAccount(const char *unit_name, QVSessionInfo *session, QVAccountBaseInfo *info) {
    return accountCall(
        "QV_ChangeAccount", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVAccountChange(info); },
        [&](Unit *unit) {
            return writeAccountPage(unit,
                                    QVAccountInformationConverter::createAccountChange(unit, info));
        });
}

// Only the user ID is validated before the delete request is written.
int QV_DeleteAccount(const char *unit_name, QVSessionInfo *session, QVAccountDelete *info) {
    return accountCall(
        "QV_DeleteAccount", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVAccountDelete(info); },
        [&](Unit *unit) {
            return writeAccountPage(unit,
                                    QVAccountInformationConverter::createAccountDelete(unit, info));
        });
}

int QV_ChangeOwnUserPassword(const char *unit_name, QVSessionInfo *session,
                             OwnUserPassword *info) {
    return accountCall(
        "QV_ChangeOwnUserPassword", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVAccountPassword(info); },
        [&](Unit *unit) {
            return writeAccountPage(
                unit, QVAccountInformationConverter::createAccountPassword(unit, info));
        });
}

int QV_GetAccountInformation(const char *unit_name, QVSessionInfo *session,
                             QVAccountInfoList *info) {
    return accountCall(
        "QV_GetAccountInformation", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(), noCheck,
        [&](Unit *unit) { return readPage(unit, QVAccountListConverter::create(unit, info)); });
}

int QV_GetQVAccountRoleInformation(const char *unit_name, QVSessionInfo *session,
                                   QVAccountRoleInformation *info) {
    return accountCall(
        "QV_GetQVAccountRoleInformation", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(), noCheck,
        [&](Unit *unit) { return readPage(unit, QVAccountRoleConverter::create(unit, info)); });
}

// specialCodes lets this read go through on a controller that is not ready, and turns an
// unknown-request answer into QV_ERR_UNSUPPORTED_MICRO. No closed-option record is wanted here,
// hence nullptr.
int QV_GetOwnUserPermission(const char *unit_name, QVSessionInfo *session,
                            OwnUserPermission *info) {
    AccountFrameOptions options;
    options.specialCodes = true;
    return accountCall(
        "QV_GetOwnUserPermission", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, options, noCheck, [&](Unit *unit) {
            return readPage(unit, QVAccountOwnUserConverter::create(unit, info, nullptr));
        });
}

int QV_GetAccountOption(const char *unit_name, QVSessionInfo *session, AccountOption *info) {
    // Unlike QV_GetOwnUserPermission, this uses default options even though it reads the same
    // own-user page. A not-ready controller or an unknown request is therefore returned unchanged.
    return accountCall(
        "QV_GetAccountOption", {apiWord(unit_name), apiWord(session), apiWord(info)},
        {{info, kInfoNull}}, unit_name, session, AccountFrameOptions(), noCheck,
        [&](Unit *unit) {
            // Both records are zeroed so anything the converter leaves unset reads as 0, which
            // includes every operation_auth entry it does not fill.
            OwnUserPermission own;
            ClosedAccountOption closed;
            std::memset(&own, 0, sizeof own);
            std::memset(&closed, 0, sizeof closed);
            // One read of the own-user page fills the rights and the closed-account options
            // together. On failure, info is left untouched.
            int rc = readPage(unit, QVAccountOwnUserConverter::create(unit, &own, &closed));
            if (rc != 0) {
                return rc;
            }
            // With the right on the option resource, the options page itself is read into info.
            // Without it, info is built from the closed options gathered above, with no second
            // request.
            if (own.operation_auth[kOptionResource] != 0) {
                return readPage(unit, QVAccountOptionConverter::create(unit, info));
            }
            QVAccountOptionConverter::setAccountOption(info, &closed);
            return 0;
        });
}
