/* The exported converters of the microprogram and enclosure firmware records. */
#ifndef BRELMOXJ_RECORDS_FIRMWARE_CONVERTERS_H
#define BRELMOXJ_RECORDS_FIRMWARE_CONVERTERS_H

#include <brelmox/firmware.h>

#include <jni.h>

extern "C" {
/* Every converter here goes from C to Java except make_ENCDownloadOption. Under the AtOnce mode
   declared in Firmware.h, a nested record that cannot be built makes the returned object null. */
jobject make_java_MicroFileInformation(JNIEnv *env, const MicroFileInformation *in);
jobject make_java_MicroReplaceInformation(JNIEnv *env, const MicroReplaceInformation *in);
jobject make_java_ENCDownloadOption(JNIEnv *env, const ENCDownloadOption *in);
int make_ENCDownloadOption(JNIEnv *env, jobject obj, ENCDownloadOption *out);
jobject make_java_ENCReplaceTime(JNIEnv *env, const ENCReplaceTime *in);
jobject make_java_ENCRevision(JNIEnv *env, const ENCRevision *in);
jobject make_java_ENCMicroRevision(JNIEnv *env, const ENCMicroRevision *in);
jobject make_java_ENCStatus(JNIEnv *env, const ENCStatus *in);
jobject make_java_ENCUnitStatus(JNIEnv *env, const ENCUnitStatus *in);
jobject make_java_ENCCTUStatus(JNIEnv *env, const ENCCTUStatus *in);
jobject make_java_ENCMicroInformation(JNIEnv *env, const ENCMicroInformation *in);
/* ENCStatusList is the deepest record. download_rev, start_time, now_time and ctu are single
   nested records, and unit is a list of ENCUnitStatus, so a failure in any of them yields null
   here. */
jobject make_java_ENCStatusList(JNIEnv *env, const ENCStatusList *in);
}

#endif /* BRELMOXJ_RECORDS_FIRMWARE_CONVERTERS_H */
