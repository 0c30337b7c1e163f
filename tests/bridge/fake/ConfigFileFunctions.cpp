// The fake configuration-file, target-ID import and parts-list functions, one line each.
#include "Fake.h"

#include <brelmox/admin.h>
#include <brelmox/configfiles.h>
#include <brelmox/fibre.h>
#include <brelmox/hostparams.h>
#include <brelmox/status.h>

using fake::In;
using fake::Out;

extern "C" {
// The system-parameter and RG/LU file calls take no session; the file path follows u in the
// strings list.
int QV_RgLuFileOutput(const char *u, const char *path) { return fake::call("QV_RgLuFileOutput", {u, path}, nullptr, {}, {}, {}); }
// The ints go mode first, then language.
int QV_SystemParamExport(const char *u, const char *path, int mode, int language) { return fake::call("QV_SystemParamExport", {u, path}, nullptr, {}, {mode, language}, {}); }
int QV_SystemParamImport(const char *u, const char *path, int language) { return fake::call("QV_SystemParamImport", {u, path}, nullptr, {}, {language}, {}); }
// Some of these calls take a const QVSessionInfo pointer and others a non-const one, and both are
// passed straight to the same session slot.
int QV_RaidLuExport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_RaidLuExport", {u, path}, s, {}, {}, {}); }
int QV_ConfigExport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_ConfigExport", {u, path}, s, {}, {}, {}); }
int QV_OnlineParamExport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_OnlineParamExport", {u, path}, s, {}, {}, {}); }
int QV_OnlineParamImport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_OnlineParamImport", {u, path}, s, {}, {}, {}); }
int QV_BootOptionExport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_BootOptionExport", {u, path}, s, {}, {}, {}); }
int QV_BootOptionImport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_BootOptionImport", {u, path}, s, {}, {}, {}); }
int QV_PartsListExport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_PartsListExport", {u, path}, s, {}, {}, {}); }
int QV_NASLuExport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_NASLuExport", {u, path}, s, {}, {}, {}); }
int QV_NASLuImport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_NASLuImport", {u, path}, s, {}, {}, {}); }
int QV_iSCSICHAPUserImport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_iSCSICHAPUserImport", {u, path}, s, {}, {}, {}); }
int QV_QVAuditLogExport(const char *u, QVSessionInfo *s, const char *path) { return fake::call("QV_QVAuditLogExport", {u, path}, s, {}, {}, {}); }
int QV_ConfigImport(const char *u, const QVSessionInfo *s, const char *path) { return fake::call("QV_ConfigImport", {u, path}, s, {}, {}, {}); }
// The section mask as two ints: its low 32 bits, then the bits above them.
int QV_ConfigImportEx(const char *u, const QVSessionInfo *s, const char *path, unsigned long section) {
    // Widening to unsigned long long keeps `m >> 32` defined where unsigned long has only 32 bits;
    // there the high half is simply 0.
    const unsigned long long m = section;
    // Each half is cut to 32 bits through unsigned int, then cast to int. For section 0x1FFFFFFFF
    // the ints are -1 (low, 0xFFFFFFFF on two's-complement) and 1 (high).
    return fake::call("QV_ConfigImportEx", {u, path}, s, {}, {static_cast<int>(static_cast<unsigned int>(m)), static_cast<int>(static_cast<unsigned int>(m >> 32))}, {});
}
// The imported data comes back through a single Out buffer sized to one struct.
int QV_LoadQVUserLANInformation(const char *u, const QVSessionInfo *s, const char *path, QVUserLANInformation *o) { return fake::call("QV_LoadQVUserLANInformation", {u, path}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_RaidLuImportEx(const char *u, const QVSessionInfo *s, const char *path, RaidLUInformation *o) { return fake::call("QV_RaidLuImportEx", {u, path}, s, {}, {}, {Out{o, sizeof *o}}); }
// The LAN export and import take no path string, and both send the ConstiteLanInfo in as an In
// buffer.
int QV_LANExport(const char *u, const QVSessionInfo *s, const ConstiteLanInfo *info) { return fake::call("QV_LANExport", {u}, s, {In{info, sizeof *info}}, {}, {}); }
int QV_LANImport(const char *u, const QVSessionInfo *s, const ConstiteLanInfo *info) { return fake::call("QV_LANImport", {u}, s, {In{info, sizeof *info}}, {}, {}); }
// The two Out buffers are arrays: rg is sized for 90 RaidGroup entries and lu for 4096 LogicalUnit
// entries, in that order. A caller must pass arrays at least that long.
int QV_RaidLuImport(const char *u, const char *path, RaidGroup *rg, LogicalUnit *lu) { return fake::call("QV_RaidLuImport", {u, path}, nullptr, {}, {}, {Out{rg, sizeof *rg * 90}, Out{lu, sizeof *lu * 4096}}); }
// This has two Out buffers of one TargetId each, o0 first, then o1.
int QV_TargetIdImport(const char *u, const char *path, TargetId *o0, TargetId *o1) { return fake::call("QV_TargetIdImport", {u, path}, nullptr, {}, {}, {Out{o0, sizeof *o0}, Out{o1, sizeof *o1}}); }
// ctl and port go in the int list, and o is sized for 128 FibreInformationPermission entries.
// count goes in the trailing int-pointer slot, not among the Out buffers.
int QV_FibreInfoPermissionImport(const char *u, const char *path, int ctl, int port, int *count, FibreInformationPermission *o) { return fake::call("QV_FibreInfoPermissionImport", {u, path}, nullptr, {}, {ctl, port}, {Out{o, sizeof *o * 128}}, count); }
// No session is passed, only u and one PartsList Out buffer.
int QV_GetPartsList(const char *u, PartsList *o) { return fake::call("QV_GetPartsList", {u}, nullptr, {}, {}, {Out{o, sizeof *o}}); }
}
