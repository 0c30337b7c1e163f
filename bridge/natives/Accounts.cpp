// Natives of account login and logout, account administration, roles, rights,
// account options and the audit log.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Accounts.h"

#include "plenvor_str_diskarray_DiskArrayUtilityJNI.h"

#include <brelmox/admin.h>

using namespace brelmoxj;

// clang-format off
// The login returns the session block the array issued as a new QVSessionInfo.
BRELMOXJ_NATIVE(LoginQVAccount, Out<QVSessionInfo>, UnitName, In<QVAccountLogin>)
BRELMOXJ_NATIVE(LogoutQVAccount, Nothing, UnitName, Session, In<QVAccountLogout>)
BRELMOXJ_NATIVE(ForcedLogoutQVAccount, Nothing, UnitName, Session, In<ForcedLogoutInfo>)
BRELMOXJ_NATIVE(CreateAccount, Nothing, UnitName, Session, In<QVAccountBaseInfo>)
BRELMOXJ_NATIVE(ChangeAccount, Nothing, UnitName, Session, In<QVAccountBaseInfo>)
BRELMOXJ_NATIVE(DeleteAccount, Nothing, UnitName, Session, In<QVAccountDelete>)
BRELMOXJ_NATIVE(ChangeOwnUserPassword, Nothing, UnitName, Session, In<OwnUserPassword>)
BRELMOXJ_NATIVE(SetQVAuditLogInformation, Nothing, UnitName, Session, In<QVAuditLogInformation>)
BRELMOXJ_NATIVE(InitQVAuditLog, Nothing, UnitName, Session, In<QVAuditLogInit>)
BRELMOXJ_NATIVE(GetAccountOption, Out<AccountOption>, UnitName, Session)
BRELMOXJ_NATIVE(GetQVAccountRoleInformation, Out<QVAccountRoleInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetAccountInformation, Out<QVAccountInfoList>, UnitName, Session)
BRELMOXJ_NATIVE(GetOwnUserPermission, Out<OwnUserPermission>, UnitName, Session)
BRELMOXJ_NATIVE(GetQVAuditLogInformation, Out<QVAuditLogInformation>, UnitName, Session)
// clang-format on
