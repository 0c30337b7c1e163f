/* The exported converters of the records of snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration. */
#ifndef BRELMOXJ_RECORDS_COPIES_CONVERTERS_H
#define BRELMOXJ_RECORDS_COPIES_CONVERTERS_H

#include <brelmox/snapshot.h>
#include <brelmox/remotecopy.h>
#include <brelmox/luguard.h>

#include <jni.h>

extern "C" {
/* PoolDetailCapa is the innermost pool record. Its declaration in Copies.h lists only three I32
   fields, pool_no, poolcapa_h and poolcapa_l, and PoolCtlCapa holds it as its Records field pool. */
int make_PoolDetailCapa(JNIEnv *env, jobject obj, PoolDetailCapa *out);
jobject make_java_PoolDetailCapa(JNIEnv *env, const PoolDetailCapa *in);
int make_PoolCtlCapa(JNIEnv *env, jobject obj, PoolCtlCapa *out);
jobject make_java_PoolCtlCapa(JNIEnv *env, const PoolCtlCapa *in);
/* PairCreateTime and DateTime are declared in Copies.h with the same six I32 fields, year through
   second, but they are different C types. A PairCreateTime pointer can't be given to make_DateTime
   without a cast. */
int make_PairCreateTime(JNIEnv *env, jobject obj, PairCreateTime *out);
jobject make_java_PairCreateTime(JNIEnv *env, const PairCreateTime *in);
int make_MirrorLUInfo(JNIEnv *env, jobject obj, MirrorLUInfo *out);
jobject make_java_MirrorLUInfo(JNIEnv *env, const MirrorLUInfo *in);
int make_PairLUInfo(JNIEnv *env, jobject obj, PairLUInfo *out);
jobject make_java_PairLUInfo(JNIEnv *env, const PairLUInfo *in);
/* PairInfo is the top of the deepest chain in Copies.h. ctl holds PoolCtlCapa, which holds
   PoolDetailCapa, and lu holds PairLUInfo, whose m_info holds MirrorLUInfo, which embeds
   PairCreateTime as the Nested field time. */
int make_PairInfo(JNIEnv *env, jobject obj, PairInfo *out);
jobject make_java_PairInfo(JNIEnv *env, const PairInfo *in);
int make_KorrithLuInfo(JNIEnv *env, jobject obj, KorrithLuInfo *out);
jobject make_java_KorrithLuInfo(JNIEnv *env, const KorrithLuInfo *in);
int make_KorrithPairInformation(JNIEnv *env, jobject obj, KorrithPairInformation *out);
jobject make_java_KorrithPairInformation(JNIEnv *env, const KorrithPairInformation *in);
int make_KorrithAsyncOption(JNIEnv *env, jobject obj, KorrithAsyncOption *out);
jobject make_java_KorrithAsyncOption(JNIEnv *env, const KorrithAsyncOption *in);
int make_DateTime(JNIEnv *env, jobject obj, DateTime *out);
jobject make_java_DateTime(JNIEnv *env, const DateTime *in);
int make_QVApiTime(JNIEnv *env, jobject obj, QVApiTime *out);
jobject make_java_QVApiTime(JNIEnv *env, const QVApiTime *in);
int make_KorrithAsyncLuInfo(JNIEnv *env, jobject obj, KorrithAsyncLuInfo *out);
jobject make_java_KorrithAsyncLuInfo(JNIEnv *env, const KorrithAsyncLuInfo *in);
int make_KorrithAsyncCTGCTLInfo(JNIEnv *env, jobject obj, KorrithAsyncCTGCTLInfo *out);
jobject make_java_KorrithAsyncCTGCTLInfo(JNIEnv *env, const KorrithAsyncCTGCTLInfo *in);
int make_KorrithAsyncCTGInfo(JNIEnv *env, jobject obj, KorrithAsyncCTGInfo *out);
jobject make_java_KorrithAsyncCTGInfo(JNIEnv *env, const KorrithAsyncCTGInfo *in);
/* Besides pair_count, KorrithAsyncPairInformation declares two Records fields. lu holds
   KorrithAsyncLuInfo, which embeds a DateTime, and ctg holds KorrithAsyncCTGInfo, whose ctl
   entries embed two QVApiTime values as Nested fields. */
int make_KorrithAsyncPairInformation(JNIEnv *env, jobject obj, KorrithAsyncPairInformation *out);
jobject make_java_KorrithAsyncPairInformation(JNIEnv *env, const KorrithAsyncPairInformation *in);
int make_RvrfSrcPath(JNIEnv *env, jobject obj, RvrfSrcPath *out);
jobject make_java_RvrfSrcPath(JNIEnv *env, const RvrfSrcPath *in);
int make_RvrfSrcArrayUnit(JNIEnv *env, jobject obj, RvrfSrcArrayUnit *out);
jobject make_java_RvrfSrcArrayUnit(JNIEnv *env, const RvrfSrcArrayUnit *in);
/* RvrfSrcInfo pairs Text fields for its own serial and sequence numbers with the Records field
   arrayunit of RvrfSrcArrayUnit. Each of those in turn holds Records of RvrfSrcPath under path. */
int make_RvrfSrcInfo(JNIEnv *env, jobject obj, RvrfSrcInfo *out);
jobject make_java_RvrfSrcInfo(JNIEnv *env, const RvrfSrcInfo *in);
int make_RemoteDeviceInformation(JNIEnv *env, jobject obj, RemoteDeviceInformation *out);
jobject make_java_RemoteDeviceInformation(JNIEnv *env, const RemoteDeviceInformation *in);
int make_MestrakLuInfo(JNIEnv *env, jobject obj, MestrakLuInfo *out);
jobject make_java_MestrakLuInfo(JNIEnv *env, const MestrakLuInfo *in);
int make_MestrakInformation(JNIEnv *env, jobject obj, MestrakInformation *out);
jobject make_java_MestrakInformation(JNIEnv *env, const MestrakInformation *in);
int make_LuGuard(JNIEnv *env, jobject obj, LuGuard *out);
jobject make_java_LuGuard(JNIEnv *env, const LuGuard *in);
int make_LuGuardInformation(JNIEnv *env, jobject obj, LuGuardInformation *out);
jobject make_java_LuGuardInformation(JNIEnv *env, const LuGuardInformation *in);
int make_LuAccessLevel(JNIEnv *env, jobject obj, LuAccessLevel *out);
jobject make_java_LuAccessLevel(JNIEnv *env, const LuAccessLevel *in);
int make_LuMigrationReserveLUInfo(JNIEnv *env, jobject obj, LuMigrationReserveLUInfo *out);
jobject make_java_LuMigrationReserveLUInfo(JNIEnv *env, const LuMigrationReserveLUInfo *in);
int make_LuMigrationPairInfo(JNIEnv *env, jobject obj, LuMigrationPairInfo *out);
jobject make_java_LuMigrationPairInfo(JNIEnv *env, const LuMigrationPairInfo *in);
int make_LuMigrationInformation(JNIEnv *env, jobject obj, LuMigrationInformation *out);
jobject make_java_LuMigrationInformation(JNIEnv *env, const LuMigrationInformation *in);
/* LuMigrationReserveLU is declared with a single Block field, reserve_lu, and LuMigrationState
   further down with a single Ints field, lun. Neither has I32 or nested fields beside it. */
int make_LuMigrationReserveLU(JNIEnv *env, jobject obj, LuMigrationReserveLU *out);
jobject make_java_LuMigrationReserveLU(JNIEnv *env, const LuMigrationReserveLU *in);
int make_LuMigrationRequestPairInfo(JNIEnv *env, jobject obj, LuMigrationRequestPairInfo *out);
jobject make_java_LuMigrationRequestPairInfo(JNIEnv *env, const LuMigrationRequestPairInfo *in);
int make_RequestLuMigration(JNIEnv *env, jobject obj, RequestLuMigration *out);
jobject make_java_RequestLuMigration(JNIEnv *env, const RequestLuMigration *in);
int make_LuMigrationState(JNIEnv *env, jobject obj, LuMigrationState *out);
jobject make_java_LuMigrationState(JNIEnv *env, const LuMigrationState *in);
}

#endif /* BRELMOXJ_RECORDS_COPIES_CONVERTERS_H */
