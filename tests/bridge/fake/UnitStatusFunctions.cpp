// The fake unit-condition, unit-information, drive, SATA-setting, trace, dump and
// pinned-data functions, one line each.
#include "Fake.h"

#include <brelmox/status.h>
#include <brelmox/unit.h>

using fake::In;
using fake::Out;

extern "C" {
// ctl is the one int recorded; the whole UnitCondition is written.
int QV_GetUnitCondition(const char *u, const QVSessionInfo *s, int ctl, UnitCondition *o) { return fake::call("QV_GetUnitCondition", {u}, s, {}, {ctl}, {Out{o, sizeof *o}}); }
int QV_GetUnitInformation(const char *u, const QVSessionInfo *s, UnitInformation *o) { return fake::call("QV_GetUnitInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetUnitCTLPortKind(const char *u, const QVSessionInfo *s, CTLPortKind *o) { return fake::call("QV_GetUnitCTLPortKind", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// 450 DiskDrive entries are written, so o must point to room for that many.
int QV_GetDriveStatus(const char *u, const QVSessionInfo *s, DiskDrive *o) { return fake::call("QV_GetDriveStatus", {u}, s, {}, {}, {Out{o, sizeof *o * 450}}); }
// hdu is recorded before unit, matching the parameter order.
int QV_GetDriveInformation(const char *u, const QVSessionInfo *s, int hdu, int unit, DiskDriveInformation *o) { return fake::call("QV_GetDriveInformation", {u}, s, {}, {hdu, unit}, {Out{o, sizeof *o}}); }
// Like QV_GetDriveStatus, this writes 450 entries.
int QV_GetDriveInformationAll(const char *u, const QVSessionInfo *s, DiskDriveInformation *o) { return fake::call("QV_GetDriveInformationAll", {u}, s, {}, {}, {Out{o, sizeof *o * 450}}); }
int QV_GetSATADriveInformation(const char *u, const QVSessionInfo *s, SATADriveInformation *o) { return fake::call("QV_GetSATADriveInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetSATADriveInformation(const char *u, const QVSessionInfo *s, SATADriveInformation *i) { return fake::call("QV_SetSATADriveInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetSATADriveRestoration(const char *u, const QVSessionInfo *s, SATADriveRestoration *o) { return fake::call("QV_GetSATADriveRestoration", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetSATADriveRestoration(const char *u, const QVSessionInfo *s, SATADriveRestoration *i) { return fake::call("QV_SetSATADriveRestoration", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// path follows the unit string in the string list; the ints are area, kind and ctl, in that order.
int QV_CreateTraceFile(const char *u, int area, int kind, int ctl, const char *path) { return fake::call("QV_CreateTraceFile", {u, path}, nullptr, {}, {area, kind, ctl}, {}); }
int QV_CreateTraceFile2(const char *u, int area, const char *path) { return fake::call("QV_CreateTraceFile2", {u, path}, nullptr, {}, {area}, {}); }
// 144,000 bytes of text are written; the caller's buffer must hold them all.
int QV_GetTraceText(const char *u, int area, int kind, int ctl, char *text) { return fake::call("QV_GetTraceText", {u}, nullptr, {}, {area, kind, ctl}, {Out{text, 144000}}); }
int QV_GetWebTrace(const char *u, const QVSessionInfo *s, WebTrace *o) { return fake::call("QV_GetWebTrace", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetAutoDump(const char *u, int ctl, AutoDump *o) { return fake::call("QV_GetAutoDump", {u}, nullptr, {}, {ctl}, {Out{o, sizeof *o}}); }
int QV_OutputAutoDump(const char *u, int ctl, const char *path) { return fake::call("QV_OutputAutoDump", {u, path}, nullptr, {}, {ctl}, {}); }
// status comes from the scripted int.
int QV_FDDTest(const char *u, int ctl, int *status) { return fake::call("QV_FDDTest", {u}, nullptr, {}, {ctl}, {}, status); }
// minutes is filled from the scripted int, with lun the one int recorded.
int QV_GetPinInfoGetTime(const char *u, int lun, int *minutes) { return fake::call("QV_GetPinInfoGetTime", {u}, nullptr, {}, {lun}, {}, minutes); }
int QV_GetPinInfo(const char *u, int lun, int *count) { return fake::call("QV_GetPinInfo", {u}, nullptr, {}, {lun}, {}, count); }
// 4,096 ints are written into counts; the caller must provide all of them.
int QV_GetPinInfo2(const char *u, const QVSessionInfo *s, int *counts) { return fake::call("QV_GetPinInfo2", {u}, s, {}, {}, {Out{counts, sizeof(int) * 4096}}); }
// The whole PINInformation is the output.
int QV_GetIntegrationPinInfo(const char *u, const QVSessionInfo *s, PINInformation *o) { return fake::call("QV_GetIntegrationPinInfo", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
}
