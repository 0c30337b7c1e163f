/*
 * Validates the single fields of login, logout and account records before anything is sent to the
 * array. A missing terminator shows up as one past the field maximum, not as a read beyond the
 * field. Each failure goes through apiFail, which yields the code and logs a message carrying the
 * measured size, the value or the position. The CheckArgument_ functions at the end chain these
 * checks in a fixed order and return the first failure, and the static assertions pin the layouts
 * of the records they read.
 */
#include "features/admin/AccountChecks.h"

#include <cstddef>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"

static_assert(sizeof(QVAccountLogin) == 648, "QVAccountLogin is 648 bytes");
static_assert(offsetof(QVAccountLogin, passwd) == 257, "passwd offset");
static_assert(offsetof(QVAccountLogin, log_option) == 516, "log_option offset");
static_assert(offsetof(QVAccountLogin, log_string) == 520, "log_string offset");
static_assert(sizeof(QVAccountLogout) == 4, "QVAccountLogout is 4 bytes");
static_assert(sizeof(ForcedLogoutInfo) == 257, "ForcedLogoutInfo is 257 bytes");
static_assert(sizeof(AlertCheckUser) == 520, "AlertCheckUser is 520 bytes");
static_assert(offsetof(AlertCheckUser, passwd) == 257, "passwd offset");
static_assert(offsetof(AlertCheckUser, account_enable) == 516, "account_enable offset");

namespace {

// Characters of a user ID or password field: 257 when it has no NUL.
int fieldLength(const char *text) {
    return static_cast<int>(callerTextLength(text, kAccountTextMax));
}

}  // namespace

int CheckParameter_userid(const char *userid) {
    const int n = fieldLength(userid);
    // Unlike the password checks, an empty text fails here. For example, n is 0 for "" and 257 for
    // a full field with no NUL; both are refused, while 1 to 256 characters pass.
    if (n == 0 || n > kAccountTextMax) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : userid size = %d", n);
    }
    return 0;
}

int CheckParameter_passwdsize(const char *passwd) {
    const int n = fieldLength(passwd);
    // Only the upper bound is tested, so an empty password passes. This variant reports
    // QV_ERR_INVALID_PARAMETER, where CheckParameter_passwd reports QV_ERR_ACCOUNT_PASSWORD.
    if (n > kAccountTextMax) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : password size = %d", n);
    }
    return 0;
}

int CheckParameter_passwd(const char *passwd) {
    const int n = fieldLength(passwd);
    // The length test comes first so the loop below reads at most the first 256 bytes.
    if (n > kAccountTextMax) {
        return apiFail(QV_ERR_ACCOUNT_PASSWORD, "Invalid Parameter : password size = %d", n);
    }
    // The character rule of is_al_num_plus_account_passwd, with the place of
    // the first refused character instead of the password in the message.
    for (int i = 0; i < n; ++i) {
        // The cast makes bytes of 0x80 and above compare as 128 to 255, so they are refused rather
        // than turning negative. For example, "ab c" fails at the blank, index 2, reported as
        // position 3.
        const unsigned char c = static_cast<unsigned char>(passwd[i]);
        if (c < 0x21 || c > 0x7E) {
            return apiFail(QV_ERR_ACCOUNT_PASSWORD,
                           "Invalid Parameter : password charactor (position %d)", i + 1);
        }
    }
    return 0;
}

int CheckParameter_account_enable(int enable) {
    if (enable != 0 && enable != 1) {
        // The cast only formats the value for %u, so a negative enable prints in its unsigned
        // form.
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : account_enable = %u",
                       static_cast<unsigned int>(enable));
    }
    return 0;
}

int CheckParameter_account_role(int role) {
    // Role 0 is the only value refused; every other value, negative ones included, passes here.
    if (role == 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : role = %d", role);
    }
    return 0;
}

int CheckParameter_login_option(int option) {
    // Login accepts 0, 1 and 2, while logout accepts only 0 and 1, both under the same log_option
    // message text.
    if (option < 0 || option > 2) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : log_option = %u",
                       static_cast<unsigned int>(option));
    }
    return 0;
}

int CheckParameter_logout_option(int option) {
    if (option != 0 && option != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : log_option = %u",
                       static_cast<unsigned int>(option));
    }
    return 0;
}

int CheckParameter_log_string(const char *message) {
    // Bounded by the audit-log field instead of the account field. For example, 127 characters
    // pass, but a 128-byte field with no NUL measures 128 and fails.
    const int n = static_cast<int>(callerTextLength(message, kAuditLogMessageMax));
    if (n > kAuditLogMessageMax) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : auditlog message size = %d",
                       n);
    }
    return 0;
}

int CheckParameter_login_count(unsigned int count) {
    // count is unsigned, so this single upper bound is the whole range test.
    if (count > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : login_count = %u", count);
    }
    return 0;
}

int CheckArgument_QVLoginAccount(const QVAccountLogin *account) {
    // There is no NULL test here because the login frame refuses a NULL account before this runs.
    // At login the password is only measured, not checked for characters.
    int rc = CheckParameter_userid(account->user_id);
    if (rc == 0) {
        rc = CheckParameter_passwdsize(account->passwd);
    }
    if (rc == 0) {
        rc = CheckParameter_login_option(account->log_option);
    }
    if (rc == 0) {
        rc = CheckParameter_log_string(account->log_string);
    }
    return rc;
}

int CheckArgument_QVLogoutAccount(const QVAccountLogout *logout) {
    return CheckParameter_logout_option(logout->log_option);
}

// Like the logout check, this dereferences without a NULL test and relies on the frame's record
// check of info.
int CheckArgument_QVForcedLogoutAccount(const ForcedLogoutInfo *info) {
    return CheckParameter_userid(info->user_id);
}
