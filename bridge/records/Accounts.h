// The account, role, right, account option and audit-log records. Record arrays
// leave their elements' results unexamined; a native still refuses a record that was
// not read whole.
#ifndef BRELMOXJ_RECORDS_ACCOUNTS_H
#define BRELMOXJ_RECORDS_ACCOUNTS_H

#include "bridge/kit/Declare.h"

#include <brelmox/admin.h>

// clang-format off
BRELMOXJ_RECORD(QVAuditLogSyslogServer, AtOnce,
    BJ(I32, server_used), BJ(Text, ip_address))
BRELMOXJ_RECORD(QVAuditLogSyslogServerInfo, NotExamined,
    BJ(I32, serverall_used), BJ_SUB(Records, server, QVAuditLogSyslogServer))
BRELMOXJ_RECORD(QVAuditLogInternalLog, AtOnce,
    BJ(I32, internallog_used))
BRELMOXJ_RECORD(QVAuditLogInformation, NotExamined,
    BJ(I32, set_valid), BJ_SUB(Nested, auditlog_server, QVAuditLogSyslogServerInfo),
    BJ_SUB(Nested, auditlog_internallog, QVAuditLogInternalLog))
BRELMOXJ_RECORD(QVAuditLogInit, AtOnce,
    BJ(I32, set_valid))
BRELMOXJ_RECORD(QVAccountLogin, AtOnce,
    BJ(Text, user_id), BJ(Text, passwd), BJ(I32, log_option), BJ(Text, log_string))
BRELMOXJ_RECORD(QVAccountLogout, AtOnce,
    BJ(I32, log_option))
BRELMOXJ_RECORD(ForcedLogoutInfo, AtOnce,
    BJ(Text, user_id))
BRELMOXJ_RECORD(QVAccountDelete, AtOnce,
    BJ(Text, user_id))
BRELMOXJ_RECORD(OwnUserPassword, AtOnce,
    BJ(Text, user_id), BJ(Text, old_passwd), BJ(Text, new_passwd))
BRELMOXJ_RECORD(QVAccountBaseInfo, AtOnce,
    BJ(Text, user_id), BJ(I32, set_passwd), BJ(Text, passwd), BJ(I32, account_type), BJ(I32, role),
    BJ(I32, account_enable))
BRELMOXJ_RECORD(QVAccountInfo, NotExamined,
    BJ_SUB(Nested, account_base_info, QVAccountBaseInfo), BJ(I32, number_session), BJ(I32, modify_session))
BRELMOXJ_RECORD(QVAccountInfoList, NotExamined,
    BJ(I32, regist_account_count), BJ_SUB(Records, account_info, QVAccountInfo))
BRELMOXJ_RECORD(QVAccountRole, AtOnce,
    BJ(Text, role_name))
BRELMOXJ_RECORD(QVAccountRoleInformation, NotExamined,
    BJ(I32, role_valid_index), BJ_SUB(Records, role_info, QVAccountRole))
BRELMOXJ_RECORD(OwnUserPermission, AtOnce,
    BJ(Ints, operation_auth), BJ(I32, role), BJ(Ints, original_operation_auth))
BRELMOXJ_RECORD(AccountOptionInfo, AtOnce,
    BJ(I32, password_min_length), BJ(I32, session_timeout))
BRELMOXJ_RECORD(AccountAdditionalInfo, AtOnce,
    BJ(I32, keep_alive_time))
BRELMOXJ_RECORD(AccountOption, NotExamined,
    BJ_SUB(Nested, option_info, AccountOptionInfo), BJ_SUB(Nested, additional_info, AccountAdditionalInfo))
BRELMOXJ_RECORD(QVAccountUserInformation, AtOnce,
    BJ(Text, user_id), BJ(Text, passwd))
// clang-format on

#endif // BRELMOXJ_RECORDS_ACCOUNTS_H
