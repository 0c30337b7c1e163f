// The fake drive-setting, spin-down and raw-page functions, one line each.
#include "Fake.h"

#include <brelmox/rawpage.h>
#include <brelmox/status.h>

using fake::In;
using fake::Out;

extern "C" {
// Each getter records only the unit string u and the session, then lets fake::call copy scripted
// bytes into *o; with no scripted output *o keeps whatever the caller put there, and a shorter
// script leaves its tail untouched.
int QV_GetDiskDriveRestoration(const char *u, const QVSessionInfo *s, DiskDriveRestoration *o) { return fake::call("QV_GetDiskDriveRestoration", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// Each setter snapshots all of *i as record 0 on entry, so a test reads it back through
// Fake.record(name, 0) and sees the bytes the bridge built.
int QV_SetDiskDriveRestoration(const char *u, const QVSessionInfo *s, DiskDriveRestoration *i) { return fake::call("QV_SetDiskDriveRestoration", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetThreshold(const char *u, const QVSessionInfo *s, Threshold *o) { return fake::call("QV_GetThreshold", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetThreshold(const char *u, const QVSessionInfo *s, Threshold *i) { return fake::call("QV_SetThreshold", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetWarningInfo(const char *u, const QVSessionInfo *s, WarningInfo *o) { return fake::call("QV_GetWarningInfo", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetWarningInfo(const char *u, const QVSessionInfo *s, WarningInfo *i) { return fake::call("QV_SetWarningInfo", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetDriveResponseDiag(const char *u, const QVSessionInfo *s, DriveResponseDiag *o) { return fake::call("QV_GetDriveResponseDiag", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetDriveResponseDiag(const char *u, const QVSessionInfo *s, DriveResponseDiag *i) { return fake::call("QV_SetDriveResponseDiag", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetSpinDownUpInformation(const char *u, const QVSessionInfo *s, SpinDownUpInformation *o) { return fake::call("QV_GetSpinDownUpInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// rg is recorded as ints[0]; there is no record or output.
int QV_SpinDownDriveByRG(const char *u, const QVSessionInfo *s, int rg) { return fake::call("QV_SpinDownDriveByRG", {u}, s, {}, {rg}, {}); }
int QV_SpinUpDriveByRG(const char *u, const QVSessionInfo *s, int rg) { return fake::call("QV_SpinUpDriveByRG", {u}, s, {}, {rg}, {}); }
// A null session makes Fake.session return null for this name, though calls and ints are still
// recorded.
int QV_TestUnitReady(const char *u, int ctl) { return fake::call("QV_TestUnitReady", {u}, nullptr, {}, {ctl}, {}); }
// Records two strings, u then path, and ints in the order page, subpage, ctl; path is only copied,
// never opened, and with no outputs any scripted bytes are ignored.
int QV_ModeSense(const char *u, int page, int subpage, int ctl, const char *path) { return fake::call("QV_ModeSense", {u, path}, nullptr, {}, {page, subpage, ctl}, {}); }
int QV_ModeSelect(const char *u, int page, int subpage, int ctl, const char *path) { return fake::call("QV_ModeSelect", {u, path}, nullptr, {}, {page, subpage, ctl}, {}); }
}
