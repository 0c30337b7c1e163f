// The fake functions of LU formatting, unified LUs, pools and cache-resident LUs, one line each.
#include "Fake.h"

#include <brelmox/maintenance.h>
#include <brelmox/snapshot.h>
#include <brelmox/unified.h>
#include <brelmox/volumes.h>

using fake::In;
using fake::Out;

extern "C" {
// LU formatting, quick format and parity correction
int QV_LogicalUnitFormat(const char *u, int lu, int kind) { return fake::call("QV_LogicalUnitFormat", {u}, nullptr, {}, {lu, kind}, {}); }
// Like every format function down to QV_GetFormatStatusList, this one takes no session. The
// percent pointer is fake::call's trailing parameter, after the empty Out list, and lu is the only
// integer.
int QV_LogicalUnitFormatStatus(const char *u, int lu, int *percent) { return fake::call("QV_LogicalUnitFormatStatus", {u}, nullptr, {}, {lu}, {}, percent); }
// Two integers, lu then ctl, and the used pointer as the trailing parameter.
int QV_LogicalUnitFormatImmediateCTL(const char *u, int lu, int ctl, int *used) { return fake::call("QV_LogicalUnitFormatImmediateCTL", {u}, nullptr, {}, {lu, ctl}, {}, used); }
// The status list comes back as one Out record sized by its type.
int QV_LogicalUnitFormatStatusList(const char *u, LuFormatStatusList *list) { return fake::call("QV_LogicalUnitFormatStatusList", {u}, nullptr, {}, {}, {Out{list, sizeof *list}}); }
// The Entry functions send their list In, while the matching Get status-list functions take theirs
// as Out.
int QV_EntryFormatList(const char *u, FormatList *list) { return fake::call("QV_EntryFormatList", {u}, nullptr, {In{list, sizeof *list}}, {}, {}); }
int QV_GetFormatStatusList(const char *u, FormatStatusList *list) { return fake::call("QV_GetFormatStatusList", {u}, nullptr, {}, {}, {Out{list, sizeof *list}}); }
// The quick-format option uses one struct in both directions: Out here, and In for
// QV_SetQuickFormatOption.
int QV_GetQuickFormatOption(const char *u, const QVSessionInfo *s, QuickFormatOption *o) { return fake::call("QV_GetQuickFormatOption", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetQuickFormatOption(const char *u, const QVSessionInfo *s, QuickFormatOption *o) { return fake::call("QV_SetQuickFormatOption", {u}, s, {In{o, sizeof *o}}, {}, {}); }
// From here down to QV_GetParityCorrectionStatusList every call forwards the session pointer.
int QV_EntryQuickFormatList(const char *u, const QVSessionInfo *s, QuickFormatList *l) { return fake::call("QV_EntryQuickFormatList", {u}, s, {In{l, sizeof *l}}, {}, {}); }
int QV_GetQuickFormatStatusList(const char *u, const QVSessionInfo *s, QuickFormatStatusList *l) { return fake::call("QV_GetQuickFormatStatusList", {u}, s, {}, {}, {Out{l, sizeof *l}}); }
int QV_EntryParityCorrectionList(const char *u, const QVSessionInfo *s, ParityCorrectionList *l) { return fake::call("QV_EntryParityCorrectionList", {u}, s, {In{l, sizeof *l}}, {}, {}); }
int QV_GetParityCorrectionStatusList(const char *u, const QVSessionInfo *s, ParityCorrectionStatusList *l) { return fake::call("QV_GetParityCorrectionStatusList", {u}, s, {}, {}, {Out{l, sizeof *l}}); }

// Unified and coupled LUs
int QV_SetIntegrationLU(const char *u, const QVSessionInfo *s, IntegrationLUSet *set) { return fake::call("QV_SetIntegrationLU", {u}, s, {In{set, sizeof *set}}, {}, {}); }
// QV_IntegrationLUInfo has no session argument and sends nullptr; QV_IntegrationLUInfo2 below
// takes one and forwards it.
int QV_IntegrationLUInfo(const char *u, IntegrationLUInfo *info) { return fake::call("QV_IntegrationLUInfo", {u}, nullptr, {}, {}, {Out{info, sizeof *info}}); }
int QV_IntegrationLUInfo2(const char *u, const QVSessionInfo *s, IntegrationLUInfo2 *info) { return fake::call("QV_IntegrationLUInfo2", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
// Coupling info comes back as a single Out record, with the session forwarded.
int QV_GetCouplingInfo(const char *u, const QVSessionInfo *s, CouplingInfo *info) { return fake::call("QV_GetCouplingInfo", {u}, s, {}, {}, {Out{info, sizeof *info}}); }

// Pools and virtual volumes
int QV_GetPoolInformation(const char *u, const QVSessionInfo *s, PoolInfo *info) { return fake::call("QV_GetPoolInformation", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
// ChgPoolInfo travels In only; nothing comes back through a buffer.
int QV_ChangePoolInformation(const char *u, const QVSessionInfo *s, ChgPoolInfo *info) { return fake::call("QV_ChangePoolInformation", {u}, s, {In{info, sizeof *info}}, {}, {}); }
// Three integers in parameter order: ctl, pool, lun.
int QV_PoolLUAdd(const char *u, const QVSessionInfo *s, int ctl, int pool, int lun) { return fake::call("QV_PoolLUAdd", {u}, s, {}, {ctl, pool, lun}, {}); }
// The list goes as one In buffer of bytes beside the integers ctl and pool; its contents are not
// unpacked into the int list.
int QV_PoolLUAddList(const char *u, const QVSessionInfo *s, int ctl, int pool, PoolLuAddList *l) { return fake::call("QV_PoolLUAddList", {u}, s, {In{l, sizeof *l}}, {ctl, pool}, {}); }
// Integers ctl and pool only, with no buffer.
int QV_PoolLUAllDelete(const char *u, const QVSessionInfo *s, int ctl, int pool) { return fake::call("QV_PoolLUAllDelete", {u}, s, {}, {ctl, pool}, {}); }
// Integers in the order pool, pvol, vvol.
int QV_CreateVVOL(const char *u, const QVSessionInfo *s, int pool, int pvol, int vvol) { return fake::call("QV_CreateVVOL", {u}, s, {}, {pool, pvol, vvol}, {}); }
// Deletion names the volume pair only: pvol then vvol, without a pool.
int QV_DeleteVVOL(const char *u, const QVSessionInfo *s, int pvol, int vvol) { return fake::call("QV_DeleteVVOL", {u}, s, {}, {pvol, vvol}, {}); }

// Cache-resident and differential-management LUs
int QV_GetTurboLU(const char *u, const QVSessionInfo *s, TurboLu *info) { return fake::call("QV_GetTurboLU", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
// Get and Set of TurboLu use the same struct, Out for the read and In for the write; QV_GetDMLU
// and QV_SetDMLU pair the same way.
int QV_SetTurboLU(const char *u, const QVSessionInfo *s, TurboLu *info) { return fake::call("QV_SetTurboLU", {u}, s, {In{info, sizeof *info}}, {}, {}); }
int QV_GetDMLU(const char *u, const QVSessionInfo *s, DMLUInformation *info) { return fake::call("QV_GetDMLU", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
int QV_SetDMLU(const char *u, const QVSessionInfo *s, DMLUInformation *info) { return fake::call("QV_SetDMLU", {u}, s, {In{info, sizeof *info}}, {}, {}); }
}
