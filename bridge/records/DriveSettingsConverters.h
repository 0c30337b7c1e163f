/* The exported converters of the records of drive settings and spin-down. */
#ifndef BRELMOXJ_RECORDS_DRIVE_SETTINGS_CONVERTERS_H
#define BRELMOXJ_RECORDS_DRIVE_SETTINGS_CONVERTERS_H

#include <brelmox/status.h>

#include <jni.h>

extern "C" {
/* These are declared with C linkage, so the names are not mangled, and the macro definitions in
   DriveSettingsConverters.cpp take that linkage from these earlier declarations. Each record has a
   pair: make_X reads obj into *out and returns an int, and make_java_X returns a new Java object
   built from *in. */
int make_DiskDriveRestoration(JNIEnv *env, jobject obj, DiskDriveRestoration *out);
jobject make_java_DiskDriveRestoration(JNIEnv *env, const DiskDriveRestoration *in);
int make_Threshold(JNIEnv *env, jobject obj, Threshold *out);
jobject make_java_Threshold(JNIEnv *env, const Threshold *in);
int make_WarningInfo(JNIEnv *env, jobject obj, WarningInfo *out);
jobject make_java_WarningInfo(JNIEnv *env, const WarningInfo *in);
int make_DriveResponseDiag(JNIEnv *env, jobject obj, DriveResponseDiag *out);
jobject make_java_DriveResponseDiag(JNIEnv *env, const DriveResponseDiag *in);
int make_SpinDownUpRGInfo(JNIEnv *env, jobject obj, SpinDownUpRGInfo *out);
jobject make_java_SpinDownUpRGInfo(JNIEnv *env, const SpinDownUpRGInfo *in);
int make_SpinDownUpLuInfo(JNIEnv *env, jobject obj, SpinDownUpLuInfo *out);
jobject make_java_SpinDownUpLuInfo(JNIEnv *env, const SpinDownUpLuInfo *in);
/* As declared, SpinDownUpInformation holds record lists rg and lu beside the scalars rg_count and
   lu_count, so this pair also converts those nested entries. */
int make_SpinDownUpInformation(JNIEnv *env, jobject obj, SpinDownUpInformation *out);
jobject make_java_SpinDownUpInformation(JNIEnv *env, const SpinDownUpInformation *in);
}

#endif /* BRELMOXJ_RECORDS_DRIVE_SETTINGS_CONVERTERS_H */
