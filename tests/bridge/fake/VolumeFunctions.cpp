// The fake RAID-group and logical-unit functions, one line each.
#include "Fake.h"

#include <brelmox/maintenance.h>
#include <brelmox/volumes.h>

using fake::In;
using fake::Out;

extern "C" {
// RAID groups
int QV_GetRaidGroups(const char *u, RaidGroup *info) { return fake::call("QV_GetRaidGroups", {u}, nullptr, {}, {}, {Out{info, QV_RG_MAX * sizeof *info}}); }
// Sends no session (nullptr) and hands the caller's RaidGroup to fake::call as an In buffer of
// exactly one record. QV_GetRaidGroups above instead hands over an Out buffer of QV_RG_MAX
// records.
int QV_RaidGroupAdd(const char *u, RaidGroup *info) { return fake::call("QV_RaidGroupAdd", {u}, nullptr, {In{info, sizeof *info}}, {}, {}); }
// Same call shape as QV_RaidGroupAdd: one RaidGroup In, no session and no integer arguments.
int QV_RaidGroupExpand(const char *u, RaidGroup *info) { return fake::call("QV_RaidGroupExpand", {u}, nullptr, {In{info, sizeof *info}}, {}, {}); }
// The group number is the only entry of the int list, and the caller's session pointer is
// forwarded unchanged, null or not.
int QV_RaidGroupDelete(const char *u, const QVSessionInfo *s, int rgnum) { return fake::call("QV_RaidGroupDelete", {u}, s, {}, {rgnum}, {}); }
int QV_RaidGroupAllDelete(const char *u, const QVSessionInfo *s) { return fake::call("QV_RaidGroupAllDelete", {u}, s, {}, {}, {}); }
// One RaidGroupInformation comes back as Out, sized by its type rather than by a count.
int QV_GetRaidGroupInformation(const char *u, const QVSessionInfo *s, RaidGroupInformation *info) { return fake::call("QV_GetRaidGroupInformation", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
int QV_CreateRaidGroup(const char *u, const QVSessionInfo *s, CreateRaidGroup *info) { return fake::call("QV_CreateRaidGroup", {u}, s, {In{info, sizeof *info}}, {}, {}); }
// Both directions in one call: the CreateRaidGroup request goes In and the RgDetail result is the
// Out buffer, each sized by its own type.
int QV_GetRaidGroupCreationCapacity(const char *u, const QVSessionInfo *s, CreateRaidGroup *in, RgDetail *out) { return fake::call("QV_GetRaidGroupCreationCapacity", {u}, s, {In{in, sizeof *in}}, {}, {Out{out, sizeof *out}}); }
// The unsigned rgnum recorded as its 32 bits.
int QV_GetRGAreaInformation(const char *u, const QVSessionInfo *s, unsigned int rgnum, RGAreaInformation *info) { return fake::call("QV_GetRGAreaInformation", {u}, s, {}, {static_cast<int>(rgnum)}, {Out{info, sizeof *info}}); }
// The two integers reach the int list in parameter order, unit_no first, then hdu_no.
int QV_DriveReconstructInformation(const char *u, const QVSessionInfo *s, int unit_no, int hdu_no, DriveReconstructInformation *out) { return fake::call("QV_DriveReconstructInformation", {u}, s, {}, {unit_no, hdu_no}, {Out{out, sizeof *out}}); }

// Logical units
int QV_GetLogicalUnit(const char *u, const QVSessionInfo *s, LogicalUnit *list) { return fake::call("QV_GetLogicalUnit", {u}, s, {}, {}, {Out{list, QV_LU_MAX * sizeof *list}}); }
// Reads one unit: lu goes in the int list and the Out buffer holds a single LogicalUnit, unlike
// the QV_LU_MAX-record buffer of QV_GetLogicalUnit.
int QV_GetLogicalUnit1(const char *u, const QVSessionInfo *s, int lu, LogicalUnit *out) { return fake::call("QV_GetLogicalUnit1", {u}, s, {}, {lu}, {Out{out, sizeof *out}}); }
int QV_LogicalUnitAdd(const char *u, const QVSessionInfo *s, LogicalUnit *lu) { return fake::call("QV_LogicalUnitAdd", {u}, s, {In{lu, sizeof *lu}}, {}, {}); }
// Only the unit string is forwarded, with no session, buffers or integers; QV_LogicalUnitDeleteAll
// has the same shape.
int QV_LogicalUnitDelete(const char *u) { return fake::call("QV_LogicalUnitDelete", {u}, nullptr, {}, {}, {}); }
int QV_LogicalUnitDeleteAll(const char *u) { return fake::call("QV_LogicalUnitDeleteAll", {u}, nullptr, {}, {}, {}); }
int QV_LogicalUnitDeleteByLUN(const char *u, const QVSessionInfo *s, int lu) { return fake::call("QV_LogicalUnitDeleteByLUN", {u}, s, {}, {lu}, {}); }
// The unsigned long capacity recorded as its low and high 32 bits.
int QV_LogicalUnitExpand(const char *u, int lu, unsigned long capacity) { return fake::call("QV_LogicalUnitExpand", {u}, nullptr, {}, {lu, static_cast<int>(capacity & 0xFFFFFFFFul), static_cast<int>(capacity >> 32)}, {}); }
// Integers in parameter order: lu, then staging.
int QV_LogicalUnitChangeStaging(const char *u, const QVSessionInfo *s, int lu, int staging) { return fake::call("QV_LogicalUnitChangeStaging", {u}, s, {}, {lu, staging}, {}); }
int QV_LogicalUnitChangeCtl(const char *u, const QVSessionInfo *s, int lu) { return fake::call("QV_LogicalUnitChangeCtl", {u}, s, {}, {lu}, {}); }
// QV_LogicalUnitInvalid and QV_LogicalUnitRestore share one shape: no session, and the LUN as the
// sole integer.
int QV_LogicalUnitInvalid(const char *u, int lun) { return fake::call("QV_LogicalUnitInvalid", {u}, nullptr, {}, {lun}, {}); }
int QV_LogicalUnitRestore(const char *u, int lun) { return fake::call("QV_LogicalUnitRestore", {u}, nullptr, {}, {lun}, {}); }
int QV_LogicalUnitRealloc(const char *u, LUReallocInfo *info) { return fake::call("QV_LogicalUnitRealloc", {u}, nullptr, {In{info, sizeof *info}}, {}, {}); }
// The int pointer goes to fake::call's trailing parameter, not into an Out list; in this group
// only this function uses that parameter.
int QV_GetLastLogicalUnit(const char *u, int *last) { return fake::call("QV_GetLastLogicalUnit", {u}, nullptr, {}, {}, {}, last); }
}
