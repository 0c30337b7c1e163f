// The fake library functions of the boot option, system, tuning, cache, unit
// identifier, drive and reboot natives, one line each.
#include "Fake.h"

#include <brelmox/admin.h>
#include <brelmox/status.h>
#include <brelmox/unit.h>

using fake::In;
using fake::Out;

extern "C" {
// Get functions receive their whole struct as the scripted output; the matching Set functions
// record the whole struct as an input.
int QV_GetBootOption(const char *u, QVSessionInfo *s, BootOption *out) { return fake::call("QV_GetBootOption", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetBootOption(const char *u, QVSessionInfo *s, BootOption *in) { return fake::call("QV_SetBootOption", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// Recorded exactly like QV_SetBootOption; only the name tells the two apart in the record.
int QV_TestBootOption(const char *u, QVSessionInfo *s, BootOption *in) { return fake::call("QV_TestBootOption", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetOnlineSystemParam(const char *u, QVSessionInfo *s, OnlineSystemParam *out) { return fake::call("QV_GetOnlineSystemParam", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetOnlineSystemParam(const char *u, QVSessionInfo *s, OnlineSystemParam *in) { return fake::call("QV_SetOnlineSystemParam", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetPrefetchInformation(const char *u, QVSessionInfo *s, PrefetchInformation *out) { return fake::call("QV_GetPrefetchInformation", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetPrefetchInformation(const char *u, QVSessionInfo *s, PrefetchInformation *in) { return fake::call("QV_SetPrefetchInformation", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetOnlineVerify(const char *u, QVSessionInfo *s, OnlineVerify *out) { return fake::call("QV_GetOnlineVerify", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetOnlineVerify(const char *u, QVSessionInfo *s, OnlineVerify *in) { return fake::call("QV_SetOnlineVerify", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetOnlineTuningParam(const char *u, QVSessionInfo *s, OnlineTuningParam *out) { return fake::call("QV_GetOnlineTuningParam", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetOnlineTuningParam(const char *u, QVSessionInfo *s, OnlineTuningParam *in) { return fake::call("QV_SetOnlineTuningParam", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetPrefetchTuning(const char *u, QVSessionInfo *s, PrefetchTuning *out) { return fake::call("QV_GetPrefetchTuning", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetPrefetchTuning(const char *u, QVSessionInfo *s, PrefetchTuning *in) { return fake::call("QV_SetPrefetchTuning", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetCachePartition(const char *u, QVSessionInfo *s, CachePartition *out) { return fake::call("QV_GetCachePartition", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetCachePartition(const char *u, QVSessionInfo *s, CachePartition *in) { return fake::call("QV_SetCachePartition", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetLuCachePartition(const char *u, QVSessionInfo *s, LuCachePartition *out) { return fake::call("QV_GetLuCachePartition", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetLuCachePartition(const char *u, QVSessionInfo *s, LuCachePartition *in) { return fake::call("QV_SetLuCachePartition", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// The tuning, unit-identifier and mode-page functions take no session, so nullptr is recorded.
int QV_GetTuningParam(const char *u, TuningParam *out) { return fake::call("QV_GetTuningParam", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetTuningParam(const char *u, TuningParam *in) { return fake::call("QV_SetTuningParam", {u}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_GetUnitIdentifier(const char *u, UnitIdentifier *out) { return fake::call("QV_GetUnitIdentifier", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetUnitIdentifier(const char *u, UnitIdentifier *in) { return fake::call("QV_SetUnitIdentifier", {u}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// lun passes through static_cast<int>, so a lun above INT_MAX is recorded as negative.
int QV_ModeSensePage0A(const char *u, unsigned int lun, ModeSelSns_Page0A *out) { return fake::call("QV_ModeSensePage0A", {u}, nullptr, {}, {static_cast<int>(lun)}, {Out{out, sizeof *out}}); }
int QV_ModeSelectPage0A(const char *u, unsigned int lun, ModeSelSns_Page0A *in) { return fake::call("QV_ModeSelectPage0A", {u}, nullptr, {In{in, sizeof *in}}, {static_cast<int>(lun)}, {}); }
// The ints are recorded in parameter order: mode, unit, hdu here.
int QV_SetSPinformation(const char *u, QVSessionInfo *s, int mode, int unit, int hdu) { return fake::call("QV_SetSPinformation", {u}, s, {}, {mode, unit, hdu}, {}); }
// The order here is unit, hdu, mode, unlike QV_SetSPinformation; tests must expect each order as
// written.
int QV_SetDriveMode(const char *u, const QVSessionInfo *s, int unit, int hdu, int mode) { return fake::call("QV_SetDriveMode", {u}, s, {}, {unit, hdu, mode}, {}); }
// Only the unit string and session are recorded; nothing is read or written.
int QV_UnitReboot(const char *u, const QVSessionInfo *s) { return fake::call("QV_UnitReboot", {u}, s, {}, {}, {}); }
}
