// The argument checks of account administration. Each returns the first
// failing check's code (its message in the API log) or 0. No check shows a
// password or any part of it in the log.
#ifndef BRELMOX_FEATURES_ADMIN_ACCOUNTADMINCHECKS_H
#define BRELMOX_FEATURES_ADMIN_ACCOUNTADMINCHECKS_H

#include "brelmox/admin.h"

// userid, passwd (0x2001), account_enable, account_role.
int CheckArgument_QVAccountCreate(const QVAccountBaseInfo *info);
// The same; passwd only when set_passwd is 1.
int CheckArgument_QVAccountChange(const QVAccountBaseInfo *info);
// userid.
int CheckArgument_QVAccountDelete(const QVAccountDelete *info);
// userid; passwdsize on old_passwd (258); passwd on new_passwd (0x2001). A
// password failure adds the trace line "Invalid Parameter : old_passwd" or
// "Invalid Parameter : new_passwd".
int CheckArgument_QVAccountPassword(const OwnUserPassword *info);

#endif
