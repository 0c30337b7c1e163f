/* The exported converters of the RAID-group and logical-unit records. */
#ifndef BRELMOXJ_RECORDS_VOLUME_CONVERTERS_H
#define BRELMOXJ_RECORDS_VOLUME_CONVERTERS_H

#include <brelmox/maintenance.h>
#include <brelmox/volumes.h>

#include <jni.h>

extern "C" {
/* make_X fills the caller's record at out from the Java object obj and returns an int result;
   make_java_X returns a new Java object built from the const record at in. The extern "C" linkage
   lets the definitions in VolumeConverters.cpp be found under these plain names. */
int make_RaidGroup(JNIEnv *env, jobject obj, RaidGroup *out);
jobject make_java_RaidGroup(JNIEnv *env, const RaidGroup *in);
int make_RgDetail(JNIEnv *env, jobject obj, RgDetail *out);
jobject make_java_RgDetail(JNIEnv *env, const RgDetail *in);
int make_RgDriveInfo(JNIEnv *env, jobject obj, RgDriveInfo *out);
jobject make_java_RgDriveInfo(JNIEnv *env, const RgDriveInfo *in);
/* RaidGroupInformation holds lists of RgDetail and RgDriveInfo records, the two element types
   declared just above. */
int make_RaidGroupInformation(JNIEnv *env, jobject obj, RaidGroupInformation *out);
jobject make_java_RaidGroupInformation(JNIEnv *env, const RaidGroupInformation *in);
int make_CreateRgDrive(JNIEnv *env, jobject obj, CreateRgDrive *out);
jobject make_java_CreateRgDrive(JNIEnv *env, const CreateRgDrive *in);
/* CreateRaidGroup holds a list of CreateRgDrive records, each naming a unit_no and hdu_no. */
int make_CreateRaidGroup(JNIEnv *env, jobject obj, CreateRaidGroup *out);
jobject make_java_CreateRaidGroup(JNIEnv *env, const CreateRaidGroup *in);
int make_AreaInfo(JNIEnv *env, jobject obj, AreaInfo *out);
jobject make_java_AreaInfo(JNIEnv *env, const AreaInfo *in);
/* RGAreaInformation holds a list of AreaInfo records next to its area_count. */
int make_RGAreaInformation(JNIEnv *env, jobject obj, RGAreaInformation *out);
jobject make_java_RGAreaInformation(JNIEnv *env, const RGAreaInformation *in);
int make_DriveReconstructInformation(JNIEnv *env, jobject obj, DriveReconstructInformation *out);
jobject make_java_DriveReconstructInformation(JNIEnv *env, const DriveReconstructInformation *in);
int make_LogicalUnit(JNIEnv *env, jobject obj, LogicalUnit *out);
jobject make_java_LogicalUnit(JNIEnv *env, const LogicalUnit *in);
int make_LUReallocInfo(JNIEnv *env, jobject obj, LUReallocInfo *out);
jobject make_java_LUReallocInfo(JNIEnv *env, const LUReallocInfo *in);
}

#endif /* BRELMOXJ_RECORDS_VOLUME_CONVERTERS_H */
