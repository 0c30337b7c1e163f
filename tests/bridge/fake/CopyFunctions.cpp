// The fake snapshot-pair, remote-copy, Mestrak, LU-guard and LU-migration functions, one line each.
#include "Fake.h"

#include <brelmox/luguard.h>
#include <brelmox/remotecopy.h>
#include <brelmox/snapshot.h>

using fake::In;
using fake::Out;

extern "C" {
// These read calls take a const session pointer and hand back one whole struct through a single
// Out buffer.
int QV_GetPairInformation(const char *u, const QVSessionInfo *s, PairInfo *o) { return fake::call("QV_GetPairInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetKorrithPairInformation(const char *u, const QVSessionInfo *s, KorrithPairInformation *o) { return fake::call("QV_GetKorrithPairInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetKorrithAsyncPairInformation(const char *u, const QVSessionInfo *s, KorrithAsyncPairInformation *o) { return fake::call("QV_GetKorrithAsyncPairInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetKorrithAsyncOption(const char *u, const QVSessionInfo *s, KorrithAsyncOption *o) { return fake::call("QV_GetKorrithAsyncOption", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// The set uses the same KorrithAsyncOption type as the get above, so the In and Out sizes match.
int QV_SetKorrithAsyncOption(const char *u, const QVSessionInfo *s, KorrithAsyncOption *i) { return fake::call("QV_SetKorrithAsyncOption", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetRvrfSrcPath(const char *u, const QVSessionInfo *s, RvrfSrcInfo *o) { return fake::call("QV_GetRvrfSrcPath", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// The set takes an RvrfSrcArrayUnit while the get above takes an RvrfSrcInfo, so the In size here
// comes from a different type than that Out size.
int QV_SetRvrfSrcPath(const char *u, const QVSessionInfo *s, RvrfSrcArrayUnit *i) { return fake::call("QV_SetRvrfSrcPath", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// The delete passes only u and the session, with no buffers or ints.
int QV_DelRvrfSrcPath(const char *u, const QVSessionInfo *s) { return fake::call("QV_DelRvrfSrcPath", {u}, s, {}, {}, {}); }
int QV_GetRemoteDeviceInformation(const char *u, const QVSessionInfo *s, RemoteDeviceInformation *o) { return fake::call("QV_GetRemoteDeviceInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetRemoteDeviceInformation(const char *u, const QVSessionInfo *s, RemoteDeviceInformation *i) { return fake::call("QV_SetRemoteDeviceInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// The Mestrak read has no session parameter, so nullptr goes in the session slot.
int QV_GetMestrakInformation(const char *u, MestrakInformation *o) { return fake::call("QV_GetMestrakInformation", {u}, nullptr, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetLuGuardInformation(const char *u, const QVSessionInfo *s, LuGuardInformation *o) { return fake::call("QV_GetLuGuardInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// The const input pointer is passed as an In buffer just as the non-const ones are.
int QV_SetLuAccessLevel(const char *u, const QVSessionInfo *s, const LuAccessLevel *i) { return fake::call("QV_SetLuAccessLevel", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetLuMigrationInformation(const char *u, const QVSessionInfo *s, LuMigrationInformation *o) { return fake::call("QV_GetLuMigrationInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetLuMigrationState(const char *u, const QVSessionInfo *s, LuMigrationState *o) { return fake::call("QV_GetLuMigrationState", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// Adding and deleting a reserve LU pass the same LuMigrationReserveLU In buffer, so only the
// function name tells the two calls apart.
int QV_AddLuMigrationReserveLU(const char *u, const QVSessionInfo *s, const LuMigrationReserveLU *i) { return fake::call("QV_AddLuMigrationReserveLU", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_DeleteLuMigrationReserveLU(const char *u, const QVSessionInfo *s, const LuMigrationReserveLU *i) { return fake::call("QV_DeleteLuMigrationReserveLU", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// The start, cancel, both split calls and QV_ChangeCopyPace all send one RequestLuMigration of the
// same size. A check on them must go by the name.
int QV_StartLuMigration(const char *u, const QVSessionInfo *s, const RequestLuMigration *i) { return fake::call("QV_StartLuMigration", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_CancelLuMigration(const char *u, const QVSessionInfo *s, const RequestLuMigration *i) { return fake::call("QV_CancelLuMigration", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_SplitLuMigration(const char *u, const QVSessionInfo *s, const RequestLuMigration *i) { return fake::call("QV_SplitLuMigration", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_SplitLuMigrationFreeOwner(const char *u, const QVSessionInfo *s, const RequestLuMigration *i) { return fake::call("QV_SplitLuMigrationFreeOwner", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_ChangeCopyPace(const char *u, const QVSessionInfo *s, const RequestLuMigration *i) { return fake::call("QV_ChangeCopyPace", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// lun is the only int, and there is no session.
int QV_SplitMestrakPair(const char *u, int lun) { return fake::call("QV_SplitMestrakPair", {u}, nullptr, {}, {lun}, {}); }
// The ints go lu first, then mode.
int QV_SetSvolDisableMode(const char *u, const QVSessionInfo *s, int lu, int mode) { return fake::call("QV_SetSvolDisableMode", {u}, s, {}, {lu, mode}, {}); }
// The unsigned term and lock recorded as their 32 bits.
int QV_ExtendRetentionTerm(const char *u, const QVSessionInfo *s, int lu, unsigned int term) { return fake::call("QV_ExtendRetentionTerm", {u}, s, {}, {lu, static_cast<int>(term)}, {}); }
// As with the term above, a lock value above INT_MAX shows up negative on two's-complement
// targets; for example, 0xFFFFFFFF shows up as -1.
int QV_SetExpirationLock(const char *u, const QVSessionInfo *s, unsigned int lock) { return fake::call("QV_SetExpirationLock", {u}, s, {}, {static_cast<int>(lock)}, {}); }
}
