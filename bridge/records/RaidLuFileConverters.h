/* The exported converters of the RAID-group/LU file's records. */
#ifndef BRELMOXJ_RECORDS_RAID_LU_FILE_CONVERTERS_H
#define BRELMOXJ_RECORDS_RAID_LU_FILE_CONVERTERS_H

#include <brelmox/configfiles.h>

#include <jni.h>

extern "C" {
/* Both pairs convert the fields listed in RaidLuFile.h: SpareDisk's two ints, and
   RaidLUInformation's nested group, LU array, spare count and spare-disk array. */
int make_SpareDisk(JNIEnv *env, jobject obj, SpareDisk *out);
jobject make_java_SpareDisk(JNIEnv *env, const SpareDisk *in);
int make_RaidLUInformation(JNIEnv *env, jobject obj, RaidLUInformation *out);
jobject make_java_RaidLUInformation(JNIEnv *env, const RaidLUInformation *in);
}

#endif /* BRELMOXJ_RECORDS_RAID_LU_FILE_CONVERTERS_H */
