// The fake setup-wizard, current-settings and LU-wizard functions, one line each.
#include "Fake.h"

#include <brelmox/volumes.h>
#include <brelmox/wizard.h>

using fake::In;
using fake::Out;

extern "C" {
// Two strings, u then rev, reach the string list, with dt as the sole integer.
int QV_GetWizardParam(const char *u, const char *rev, int dt, WizardParam *o) { return fake::call("QV_GetWizardParam", {u, rev}, nullptr, {}, {dt}, {Out{o, sizeof *o}}); }
// The C signature puts the buffer before rev, but fake::call gets the strings first, then the In
// buffer, then dt.
int QV_SetWizardParam(const char *u, WizardParam *i, const char *rev, int dt) { return fake::call("QV_SetWizardParam", {u, rev}, nullptr, {In{i, sizeof *i}}, {dt}, {}); }
int QV_TestWizardParam(const char *u, WizardParam *i, const char *rev, int dt) { return fake::call("QV_TestWizardParam", {u, rev}, nullptr, {In{i, sizeof *i}}, {dt}, {}); }
// Three strings in the order u, path, rev, and two Out buffers, t0 before t1.
int QV_WZTargetIdImport(const char *u, const char *path, const char *rev, int dt, WZTargetId *t0, WZTargetId *t1) { return fake::call("QV_WZTargetIdImport", {u, path, rev}, nullptr, {}, {dt}, {Out{t0, sizeof *t0}, Out{t1, sizeof *t1}}); }
int QV_GetNowWZParam(const char *u, int ctl, NowWZParameter *o) { return fake::call("QV_GetNowWZParam", {u}, nullptr, {}, {ctl}, {Out{o, sizeof *o}}); }
int QV_SetNowWZParam(const char *u, int ctl, NowWZParameter *i) { return fake::call("QV_SetNowWZParam", {u}, nullptr, {In{i, sizeof *i}}, {ctl}, {}); }
// The only wizard call that forwards a session; path joins u in the string list.
int QV_LuWizardOutput(const char *u, const QVSessionInfo *s, const char *path, LuWZSetContents *i) { return fake::call("QV_LuWizardOutput", {u, path}, s, {In{i, sizeof *i}}, {}, {}); }
}
