// The fake library functions of the registry, discovery, session, array-user,
// password, log and home-file natives, one line each.
#include "Fake.h"

#include <brelmox/admin.h>
#include <brelmox/foundation.h>
#include <brelmox/log.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

#include <cstdlib>

using fake::In;
using fake::Out;

extern "C" {
// A get without a session, so nullptr is recorded; the whole UnitParam is the output.
int QV_GetUnitParam(const char *u, UnitParam *out) { return fake::call("QV_GetUnitParam", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_UnitAdd(const UnitParam *p) { return fake::call("QV_UnitAdd", {}, nullptr, {In{p, sizeof *p}}, {}, {}); }
int QV_UnitAddByIP(UnitParam *p) { return fake::call("QV_UnitAddByIP", {}, nullptr, {In{p, sizeof *p}}, {}, {}); }
int QV_UnitChange(const char *u, const UnitParam *p) { return fake::call("QV_UnitChange", {u}, nullptr, {In{p, sizeof *p}}, {}, {}); }
int QV_UnitChangeByIP(char *u, UnitParam *p) { return fake::call("QV_UnitChangeByIP", {u}, nullptr, {In{p, sizeof *p}}, {}, {}); }
int QV_UnitDelete(const char *u) { return fake::call("QV_UnitDelete", {u}, nullptr, {}, {}, {}); }
// The count arrives through the int pointer rather than an output block.
int QV_GetUnitCount(int *count) { return fake::call("QV_GetUnitCount", {}, nullptr, {}, {}, {}, count); }
// A size of 3 fills 3 * sizeof(UnitParam) bytes. A size of 0 or less gives a zero-length output,
// so list is left untouched and may be null.
int QV_GetUnitParamTable(int size, UnitParam *list) { return fake::call("QV_GetUnitParamTable", {}, nullptr, {}, {size}, {Out{list, size > 0 ? size * sizeof *list : 0}}); }
int QV_DiscoverUnitInformation(DiscoverEntry *e, DiscoverUnit *out) { return fake::call("QV_DiscoverUnitInformation", {}, nullptr, {In{e, sizeof *e}}, {}, {Out{out, sizeof *out}}); }
int QV_DiscoverUnitInformationEx(DiscoverEntry *e, DiscoverUnit *out) { return fake::call("QV_DiscoverUnitInformationEx", {}, nullptr, {In{e, sizeof *e}}, {}, {Out{out, sizeof *out}}); }
int QV_KeepSession(const char *u, QVSessionInfo *s) { return fake::call("QV_KeepSession", {u}, s, {}, {}, {}); }
// The login user name is written as QV_LOGIN_USER_SIZE bytes; info is recorded whole and ctl as
// the one int.
int QV_LoginQVUnit(const char *u, int ctl, QVUserInfo *info, char *out) { return fake::call("QV_LoginQVUnit", {u}, nullptr, {In{info, sizeof *info}}, {ctl}, {Out{out, QV_LOGIN_USER_SIZE}}); }
int QV_GetLoginUser(const char *u, int ctl, char *out) { return fake::call("QV_GetLoginUser", {u}, nullptr, {}, {ctl}, {Out{out, QV_LOGIN_USER_SIZE}}); }
int QV_LogoutQVUnit(const char *u, int ctl) { return fake::call("QV_LogoutQVUnit", {u}, nullptr, {}, {ctl}, {}); }
// need is filled from the scripted int.
int QV_CheckLogin(const char *u, int ctl, int *need) { return fake::call("QV_CheckLogin", {u}, nullptr, {}, {ctl}, {}, need); }
int QV_GetUserInformation(const char *u, int ctl, QVUserRegist *r) { return fake::call("QV_GetUserInformation", {u}, nullptr, {}, {ctl}, {Out{r, sizeof *r}}); }
int QV_RegistUser(const char *u, int ctl, QVUserInfo *info) { return fake::call("QV_RegistUser", {u}, nullptr, {In{info, sizeof *info}}, {ctl}, {}); }
// The old then the new user are recorded as two separate inputs, in that order.
int QV_ChangeUser(const char *u, int ctl, QVUserInfo *o, QVUserInfo *n) { return fake::call("QV_ChangeUser", {u}, nullptr, {In{o, sizeof *o}, In{n, sizeof *n}}, {ctl}, {}); }
int QV_DeleteUser(const char *u, int ctl, QVUserInfo *info) { return fake::call("QV_DeleteUser", {u}, nullptr, {In{info, sizeof *info}}, {ctl}, {}); }
int QV_DeleteAllUser(const char *u, int ctl) { return fake::call("QV_DeleteAllUser", {u}, nullptr, {}, {ctl}, {}); }
int QV_ResetLogin(const char *u, int ctl) { return fake::call("QV_ResetLogin", {u}, nullptr, {}, {ctl}, {}); }
int QV_PasswdCheck(const char *p) { return fake::call("QV_PasswdCheck", {p}, nullptr, {}, {}, {}); }
int QV_PasswdChange(const char *p) { return fake::call("QV_PasswdChange", {p}, nullptr, {}, {}, {}); }
int QV_AppLogPut(const char *t) { return fake::call("QV_AppLogPut", {t}, nullptr, {}, {}, {}); }
int QV_ErrLogPut(const char *t) { return fake::call("QV_ErrLogPut", {t}, nullptr, {}, {}, {}); }
int QV_ErrLogDelete(void) { return fake::call("QV_ErrLogDelete", {}, nullptr, {}, {}, {}); }
int QV_EnvironmentCheck(void) { return fake::call("QV_EnvironmentCheck", {}, nullptr, {}, {}, {}); }
int QV_VelkorCheck(void) { return fake::call("QV_VelkorCheck", {}, nullptr, {}, {}, {}); }
int QV_JavaVersionCheck(const char *v) { return fake::call("QV_JavaVersionCheck", {v}, nullptr, {}, {}, {}); }
int QV_GUIInitialize(GUIInitialize *g) { return fake::call("QV_GUIInitialize", {}, nullptr, {In{g, sizeof *g}}, {}, {}); }
int QV_ExistFile(const char *p, int *exists) { return fake::call("QV_ExistFile", {p}, nullptr, {}, {}, {}, exists); }
// Exactly 1024 bytes of value are written whatever size says; size is only recorded.
int QV_ModifyInfo(const char *k, int size, char *value) { return fake::call("QV_ModifyInfo", {k}, nullptr, {}, {size}, {Out{value, 1024}}); }
// Twenty QVLabel entries are written, and count comes from the scripted int; QV_GetLabelList2
// below writes 64.
int QV_GetLabelList(QVLabel *l, int *count) { return fake::call("QV_GetLabelList", {}, nullptr, {}, {}, {Out{l, 20 * sizeof *l}}, count); }
int QV_GetLabelList2(QVLabel *l, int *count) { return fake::call("QV_GetLabelList2", {}, nullptr, {}, {}, {Out{l, 64 * sizeof *l}}, count); }
// high and low are recorded through static_cast<int>, so values above INT_MAX show as negative
// ints. The three results are fixed 4-byte outputs.
int QV_BlockToByte(int kind, unsigned int high, unsigned int low, int *unit, unsigned int *whole, unsigned int *tenths) { return fake::call("QV_BlockToByte", {}, nullptr, {}, {kind, static_cast<int>(high), static_cast<int>(low)}, {Out{unit, 4}, Out{whole, 4}, Out{tenths, 4}}); }
// Fixed buffer sizes of 24, 24 and 56 bytes; callers must provide at least these.
int QV_APIRevision(char *rev, char *irev, char *notice) { return fake::call("QV_APIRevision", {}, nullptr, {}, {}, {Out{rev, 24}, Out{irev, 24}, Out{notice, 56}}); }

// The text buffer is the library's (malloc'ed, freed by the caller), handed back with
// every result, 0xFFFF too.
int QV_GetFileText(const char *name, char **text) {
    *text = static_cast<char *>(std::calloc(1, 257));
    // The buffer is allocated before the call, so it exists whatever rc is. It is 257 zeroed bytes
    // but only 256 are written, so the last stays 0 and the text is always terminated.
    return fake::call("QV_GetFileText", {name}, nullptr, {}, {}, {Out{*text, 256}});
}
int QV_GetFileLine(const char *name, int size, char *buf) {
    // With a null buf the call is still recorded, without an output, and 258 is returned whatever
    // the script says.
    if (!buf) { fake::call("QV_GetFileLine", {name}, nullptr, {}, {size}, {}); return 258; } // as the library
    // size is cast to size_t and used as the output length; the caller's buffer must hold size
    // bytes.
    return fake::call("QV_GetFileLine", {name}, nullptr, {}, {size}, {Out{buf, static_cast<std::size_t>(size)}});
}
}
