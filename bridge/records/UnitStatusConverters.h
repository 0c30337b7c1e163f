/* The exported converters of the records of unit condition and information, disk
 * drives, SATA drive settings, traces and dumps, and pinned data. */
#ifndef BRELMOXJ_RECORDS_UNIT_STATUS_CONVERTERS_H
#define BRELMOXJ_RECORDS_UNIT_STATUS_CONVERTERS_H

#include <brelmox/status.h>
#include <brelmox/unit.h>

#include <jni.h>

extern "C" {
/* Each record has a pair of converters: make_X reads the Java object obj into the caller's record
   at out and returns an int result, and make_java_X builds a new Java object from the record at
   in, which it takes as const and does not change. The extern "C" block keeps the names unmangled,
   so callers link against these exact names. */
int make_CacheStatus(JNIEnv *env, jobject obj, CacheStatus *out);
jobject make_java_CacheStatus(JNIEnv *env, const CacheStatus *in);
int make_NNCExtensionSlotStatus(JNIEnv *env, jobject obj, NNCExtensionSlotStatus *out);
jobject make_java_NNCExtensionSlotStatus(JNIEnv *env, const NNCExtensionSlotStatus *in);
int make_NNCPartsStatus(JNIEnv *env, jobject obj, NNCPartsStatus *out);
jobject make_java_NNCPartsStatus(JNIEnv *env, const NNCPartsStatus *in);
int make_UnitCondition(JNIEnv *env, jobject obj, UnitCondition *out);
jobject make_java_UnitCondition(JNIEnv *env, const UnitCondition *in);
int make_BaseInformation(JNIEnv *env, jobject obj, BaseInformation *out);
jobject make_java_BaseInformation(JNIEnv *env, const BaseInformation *in);
int make_LogicalInformation(JNIEnv *env, jobject obj, LogicalInformation *out);
jobject make_java_LogicalInformation(JNIEnv *env, const LogicalInformation *in);
int make_PhysicalInformation(JNIEnv *env, jobject obj, PhysicalInformation *out);
jobject make_java_PhysicalInformation(JNIEnv *env, const PhysicalInformation *in);
int make_UnitInformation(JNIEnv *env, jobject obj, UnitInformation *out);
jobject make_java_UnitInformation(JNIEnv *env, const UnitInformation *in);
int make_CTLPortKind(JNIEnv *env, jobject obj, CTLPortKind *out);
jobject make_java_CTLPortKind(JNIEnv *env, const CTLPortKind *in);
/* Disk drives have two converter pairs: DiskDrive for a drive record and DiskDriveInformation for
   the drive information record, each taking its own type from the brelmox headers. */
int make_DiskDrive(JNIEnv *env, jobject obj, DiskDrive *out);
jobject make_java_DiskDrive(JNIEnv *env, const DiskDrive *in);
int make_DiskDriveInformation(JNIEnv *env, jobject obj, DiskDriveInformation *out);
jobject make_java_DiskDriveInformation(JNIEnv *env, const DiskDriveInformation *in);
int make_SweepInfo(JNIEnv *env, jobject obj, SweepInfo *out);
jobject make_java_SweepInfo(JNIEnv *env, const SweepInfo *in);
int make_DriveFlashInfo(JNIEnv *env, jobject obj, DriveFlashInfo *out);
jobject make_java_DriveFlashInfo(JNIEnv *env, const DriveFlashInfo *in);
int make_SmartInfo(JNIEnv *env, jobject obj, SmartInfo *out);
jobject make_java_SmartInfo(JNIEnv *env, const SmartInfo *in);
/* The SATA drive records come in two pairs, information and restoration, and neither pair shares a
   type with the other. */
int make_SATADriveInformation(JNIEnv *env, jobject obj, SATADriveInformation *out);
jobject make_java_SATADriveInformation(JNIEnv *env, const SATADriveInformation *in);
int make_SATADriveRestoration(JNIEnv *env, jobject obj, SATADriveRestoration *out);
jobject make_java_SATADriveRestoration(JNIEnv *env, const SATADriveRestoration *in);
int make_WebTrace(JNIEnv *env, jobject obj, WebTrace *out);
jobject make_java_WebTrace(JNIEnv *env, const WebTrace *in);
int make_AutoDump(JNIEnv *env, jobject obj, AutoDump *out);
jobject make_java_AutoDump(JNIEnv *env, const AutoDump *in);
int make_PINInformation(JNIEnv *env, jobject obj, PINInformation *out);
jobject make_java_PINInformation(JNIEnv *env, const PINInformation *in);
}

#endif /* BRELMOXJ_RECORDS_UNIT_STATUS_CONVERTERS_H */
