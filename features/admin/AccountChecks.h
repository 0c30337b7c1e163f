// The argument checks of the account functions. Each returns 0 or its code
// and writes the error line with the check's message to the API log.
//
// Texts are measured within their record fields (user ID and password 257
// bytes, audit-log message 128): a field without a NUL counts as one
// character too long and is never read past. No check shows a password or
// any part of it in the log.
#ifndef BRELMOX_FEATURES_ADMIN_ACCOUNTCHECKS_H
#define BRELMOX_FEATURES_ADMIN_ACCOUNTCHECKS_H

#include "brelmox/admin.h"

// Longest user ID and password, in characters.
constexpr int kAccountTextMax = QV_ACCOUNT_USER_ID_SIZE - 1;
// Longest audit-log message, in characters.
constexpr int kAuditLogMessageMax = QV_ACCOUNT_LOG_STRING_SIZE - 1;

// 258 "Invalid Parameter : userid size = %d" for an empty ID (NULL too) or
// one without a NUL within its field (size 257).
int CheckParameter_userid(const char *userid);
// 258 "Invalid Parameter : password size = %d" unless 0 to 256 characters.
int CheckParameter_passwdsize(const char *passwd);
// 0x2001: "Invalid Parameter : password size = %d" unless 0 to 256
// characters; then "Invalid Parameter : password charactor (position %d)"
// with the 1-based position of the first character that is not a printable
// ASCII character other than the blank (0x21-0x7E). An empty password passes.
int CheckParameter_passwd(const char *passwd);
// 258 "Invalid Parameter : account_enable = %u" unless 0 or 1.
int CheckParameter_account_enable(int enable);
// 258 "Invalid Parameter : role = %d" for role 0.
int CheckParameter_account_role(int role);
// 258 "Invalid Parameter : log_option = %u" unless 0, 1 or 2.
int CheckParameter_login_option(int option);
// 258 "Invalid Parameter : log_option = %u" unless 0 or 1.
int CheckParameter_logout_option(int option);
// 258 "Invalid Parameter : auditlog message size = %d" unless below 128
// characters (a field without a NUL: size 128).
int CheckParameter_log_string(const char *message);
// 258 "Invalid Parameter : login_count = %u" unless 0 or 1.
int CheckParameter_login_count(unsigned int count);

// The record checks, in this order, the first failure returned:
// userid, passwdsize, login_option, log_string (whatever the option).
int CheckArgument_QVLoginAccount(const QVAccountLogin *account);
// logout_option.
int CheckArgument_QVLogoutAccount(const QVAccountLogout *logout);
// userid.
int CheckArgument_QVForcedLogoutAccount(const ForcedLogoutInfo *info);

#endif
