// The fake library functions of the account and audit-log natives, one line each.
#include "Fake.h"

#include <brelmox/admin.h>

using fake::In;
using fake::Out;

extern "C" {
// No session exists before login, so the session slot gets nullptr, and the QVSessionInfo arrives
// only as an Out buffer. Each size here comes from `sizeof *in` or `sizeof *out`, an unevaluated
// operand, so the pointer is never dereferenced to get it.
int QV_LoginQVAccount(const char *u, QVAccountLogin *in, QVSessionInfo *out) { return fake::call("QV_LoginQVAccount", {u}, nullptr, {In{in, sizeof *in}}, {}, {Out{out, sizeof *out}}); }
// Unlike login, the session goes in the session slot rather than in an In or Out buffer, and
// nothing is passed back.
int QV_LogoutQVAccount(const char *u, QVSessionInfo *s, QVAccountLogout *in) { return fake::call("QV_LogoutQVAccount", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_ForcedLogoutQVAccount(const char *u, QVSessionInfo *s, ForcedLogoutInfo *in) { return fake::call("QV_ForcedLogoutQVAccount", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_CreateAccount(const char *u, QVSessionInfo *s, QVAccountBaseInfo *in) { return fake::call("QV_CreateAccount", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_ChangeAccount(const char *u, QVSessionInfo *s, QVAccountBaseInfo *in) { return fake::call("QV_ChangeAccount", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_DeleteAccount(const char *u, QVSessionInfo *s, QVAccountDelete *in) { return fake::call("QV_DeleteAccount", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_ChangeOwnUserPassword(const char *u, QVSessionInfo *s, OwnUserPassword *in) { return fake::call("QV_ChangeOwnUserPassword", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_SetQVAuditLogInformation(const char *u, QVSessionInfo *s, QVAuditLogInformation *in) { return fake::call("QV_SetQVAuditLogInformation", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_InitQVAuditLog(const char *u, QVSessionInfo *s, QVAuditLogInit *in) { return fake::call("QV_InitQVAuditLog", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// From here to the end of the file the getters pass no In buffers and no ints, only one Out buffer
// sized to one whole struct of the pointer's type.
int QV_GetAccountOption(const char *u, QVSessionInfo *s, AccountOption *out) { return fake::call("QV_GetAccountOption", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_GetQVAccountRoleInformation(const char *u, QVSessionInfo *s, QVAccountRoleInformation *out) { return fake::call("QV_GetQVAccountRoleInformation", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_GetAccountInformation(const char *u, QVSessionInfo *s, QVAccountInfoList *out) { return fake::call("QV_GetAccountInformation", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_GetOwnUserPermission(const char *u, QVSessionInfo *s, OwnUserPermission *out) { return fake::call("QV_GetOwnUserPermission", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
// This uses the same struct type as QV_SetQVAuditLogInformation, so the get's Out size equals the
// set's In size.
int QV_GetQVAuditLogInformation(const char *u, QVSessionInfo *s, QVAuditLogInformation *out) { return fake::call("QV_GetQVAuditLogInformation", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
}
