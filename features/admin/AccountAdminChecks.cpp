/*
 * Validates the account records handed to the administration functions by chaining the field
 * checks of AccountChecks, stopping at the first nonzero code. The static assertions pin the sizes
 * and field offsets of the public records, so a layout change in the header stops the build
 * instead of silently moving fields.
 */
#include "features/admin/AccountAdminChecks.h"

#include <cstddef>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "features/admin/AccountChecks.h"

static_assert(sizeof(QVAccountBaseInfo) == 536, "QVAccountBaseInfo is 536 bytes");
static_assert(offsetof(QVAccountBaseInfo, set_passwd) == 260, "set_passwd offset");
static_assert(offsetof(QVAccountBaseInfo, passwd) == 264, "passwd offset");
static_assert(offsetof(QVAccountBaseInfo, account_type) == 524, "account_type offset");
static_assert(offsetof(QVAccountBaseInfo, role) == 528, "role offset");
static_assert(offsetof(QVAccountBaseInfo, account_enable) == 532, "account_enable offset");
static_assert(sizeof(QVAccountDelete) == 257, "QVAccountDelete is 257 bytes");
static_assert(sizeof(OwnUserPassword) == 771, "OwnUserPassword is 771 bytes");
static_assert(offsetof(OwnUserPassword, new_passwd) == 514, "new_passwd offset");
static_assert(sizeof(QVAccountInfo) == 544, "QVAccountInfo is 544 bytes");
static_assert(sizeof(QVAccountInfoList) == 11428, "QVAccountInfoList is 11,428 bytes");
static_assert(sizeof(QVAccountRoleInformation) == 8228, "QVAccountRoleInformation is 8,228 bytes");
static_assert(sizeof(OwnUserPermission) == 76, "OwnUserPermission is 76 bytes");
static_assert(offsetof(OwnUserPermission, original_operation_auth) == 40, "offset");
static_assert(sizeof(AccountOption) == 12, "AccountOption is 12 bytes");

namespace {

// A NULL record gives QV_ERR_INVALID_PARAMETER at once, with no log message. Otherwise the order
// is user ID, password (only with withPassword), enable flag, then role. For example, an empty
// user ID together with role 0 reports only the user ID.
int checkAccount(const QVAccountBaseInfo *info, bool withPassword) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = CheckParameter_userid(info->user_id);
    if (rc == 0 && withPassword) {
        rc = CheckParameter_passwd(info->passwd);
    }
    if (rc == 0) {
        rc = CheckParameter_account_enable(info->account_enable);
    }
    if (rc == 0) {
        rc = CheckParameter_account_role(info->role);
    }
    return rc;
}

}  // namespace

int CheckArgument_QVAccountCreate(const QVAccountBaseInfo *info) {
    return checkAccount(info, true);
}

int CheckArgument_QVAccountChange(const QVAccountBaseInfo *info) {
    // The nullptr test keeps set_passwd from being read through a NULL pointer, and checkAccount
    // then refuses the NULL itself. Any set_passwd other than 1, such as 0 or 2, skips the
    // password check.
    return checkAccount(info, info != nullptr && info->set_passwd == 1);
}

int CheckArgument_QVAccountDelete(const QVAccountDelete *info) {
    return info == nullptr ? QV_ERR_INVALID_PARAMETER : CheckParameter_userid(info->user_id);
}

int CheckArgument_QVAccountPassword(const OwnUserPassword *info) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = CheckParameter_userid(info->user_id);
    if (rc != 0) {
        return rc;
    }
    // The old password is only measured, so any characters in it pass. Its own error line is
    // written first, then the trace line below.
    rc = CheckParameter_passwdsize(info->old_passwd);
    if (rc != 0) {
        apiTraceOut("Invalid Parameter : old_passwd");
        return rc;
    }
    rc = CheckParameter_passwd(info->new_passwd);
    if (rc != 0) {
        apiTraceOut("Invalid Parameter : new_passwd");
    }
    return rc;
}
