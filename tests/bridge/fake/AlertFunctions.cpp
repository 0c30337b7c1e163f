// The fake library functions of the alert natives, one line each.
#include "Fake.h"

#include <brelmox/admin.h>

using fake::In;
using fake::Out;

extern "C" {
// The email and external-program calls carry no user string and no session, so fake::call gets an
// empty string list and nullptr.
int QV_GetEmailInfo(EmailInfo *out) { return fake::call("QV_GetEmailInfo", {}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetEmailInfo(EmailInfo *in) { return fake::call("QV_SetEmailInfo", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// The strings go in the order u, subject, body, and a matching check has to follow that order.
int QV_SendEmail(const char *u, const char *subject, const char *body) { return fake::call("QV_SendEmail", {u, subject, body}, nullptr, {}, {}, {}); }
// The EmailInfo goes in as an In buffer, separate from the three strings, which keep the same
// order as in QV_SendEmail.
int QV_SendEmailTest(const char *u, EmailInfo *in, const char *subject, const char *body) { return fake::call("QV_SendEmailTest", {u, subject, body}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// The text buffer is given a fixed 65-byte Out size rather than one taken from a type, so a caller
// must pass at least 65 writable bytes.
int QV_GetMailAppendInfo(const char *u, char *text) { return fake::call("QV_GetMailAppendInfo", {u}, nullptr, {}, {}, {Out{text, 65}}); }
int QV_SetMailAppendInfo(const char *u, const char *text) { return fake::call("QV_SetMailAppendInfo", {u, text}, nullptr, {}, {}, {}); }
int QV_DelMailAppendInfo(const char *u) { return fake::call("QV_DelMailAppendInfo", {u}, nullptr, {}, {}, {}); }
// The strings list is u, then conf, then name. The session is passed through unchanged.
int QV_SetSnmpConfig(const char *u, QVSessionInfo *s, const char *conf, const char *name) { return fake::call("QV_SetSnmpConfig", {u, conf, name}, s, {}, {}, {}); }
int QV_SnmpConfigOutput(const char *u, QVSessionInfo *s, const char *conf, const char *name) { return fake::call("QV_SnmpConfigOutput", {u, conf, name}, s, {}, {}, {}); }
// There is no user string here, so conf is the first string and name the second.
int QV_LoadSnmpConfig(const char *conf, const char *name, SnmpConfigInformation *out) { return fake::call("QV_LoadSnmpConfig", {conf, name}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SaveSnmpConfig(const char *conf, const char *name, SnmpConfigInformation *in) { return fake::call("QV_SaveSnmpConfig", {conf, name}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_SetSnmpConfigonMemory(const char *u, QVSessionInfo *s, SnmpConfigInformation *in) { return fake::call("QV_SetSnmpConfigonMemory", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// ctl travels in the int list, while status goes in the trailing int-pointer slot, apart from the
// Out buffers.
int QV_AlertCheck(const char *u, QVSessionInfo *s, int ctl, int *status) { return fake::call("QV_AlertCheck", {u}, s, {}, {ctl}, {}, status); }
// With no ints and no buffers, the trailing pointer is the only place interval appears.
int QV_GetAlertInterval(int *interval) { return fake::call("QV_GetAlertInterval", {}, nullptr, {}, {}, {}, interval); }
int QV_SetAlertInterval(int interval) { return fake::call("QV_SetAlertInterval", {}, nullptr, {}, {interval}, {}); }
int QV_GetExProgramInfo(ExProgramInfo *out) { return fake::call("QV_GetExProgramInfo", {}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetExProgramInfo(ExProgramInfo *in) { return fake::call("QV_SetExProgramInfo", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// Only the name is passed, with every list empty and nullptr for the session.
int QV_ExecuteProgram(void) { return fake::call("QV_ExecuteProgram", {}, nullptr, {}, {}, {}); }
int QV_ExecuteProgramTest(ExProgramInfo *in) { return fake::call("QV_ExecuteProgramTest", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_ExecuteProgramDirect(ExProgramDirect *in) { return fake::call("QV_ExecuteProgramDirect", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_GetAlertCheckUser(AlertCheckUser *out) { return fake::call("QV_GetAlertCheckUser", {}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetAlertCheckUser(AlertCheckUser *in) { return fake::call("QV_SetAlertCheckUser", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// The unsigned ctl is cast to int for the int list, so a value above INT_MAX shows up negative on
// two's-complement targets, for example 0x80000000 as -2147483648. As with QV_LoginQVAccount, the
// session is the Out buffer, not the session slot.
int QV_LoginQVAccountAlertCheck(const char *u, unsigned int ctl, QVSessionInfo *out) { return fake::call("QV_LoginQVAccountAlertCheck", {u}, nullptr, {}, {static_cast<int>(ctl)}, {Out{out, sizeof *out}}); }
int QV_LogoutQVAccountAlertCheck(const char *u, QVSessionInfo *s, QVAccountLogout *in) { return fake::call("QV_LogoutQVAccountAlertCheck", {u}, s, {In{in, sizeof *in}}, {}, {}); }
}
