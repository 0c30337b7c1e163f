/* The exported converters of the NAS records, both directions of each; those of
 * NNCLANInformation, NASSystemLUAll, NASUserLUAll and NASOSStatusList also serve the
 * builders of the whole-array information. */
#ifndef BRELMOXJ_RECORDS_NAS_CONVERTERS_H
#define BRELMOXJ_RECORDS_NAS_CONVERTERS_H

#include <brelmox/firmware.h>
#include <brelmox/nas.h>

#include <jni.h>

extern "C" {
/* Nas.h declares these records AtOnce. Network.h describes that mode as ending the read at the
   first null nested object or element, after which the natives refuse the record. */
int make_NNCLANInformationDetail(JNIEnv *env, jobject obj, NNCLANInformationDetail *out);
jobject make_java_NNCLANInformationDetail(JNIEnv *env, const NNCLANInformationDetail *in);
/* NNCLANInformation carries two arrays of NNCLANInformationDetail, current_info and set_info. It
   also carries the byte-per-NNC nnclaninfo_valid flag list, which reaches Java sign-extended, so a
   flag byte 0xFF reads as -1. */
int make_NNCLANInformation(JNIEnv *env, jobject obj, NNCLANInformation *out);
jobject make_java_NNCLANInformation(JNIEnv *env, const NNCLANInformation *in);
int make_NASSystemLU(JNIEnv *env, jobject obj, NASSystemLU *out);
jobject make_java_NASSystemLU(JNIEnv *env, const NASSystemLU *in);
int make_NASSystemLUSize(JNIEnv *env, jobject obj, NASSystemLUSize *out);
jobject make_java_NASSystemLUSize(JNIEnv *env, const NASSystemLUSize *in);
/* NASSystemLUAll joins a systemlu array with one nested NASSystemLUSize. NASSystemLU and
   NASSystemLUSize declare the same ten int fields. */
int make_NASSystemLUAll(JNIEnv *env, jobject obj, NASSystemLUAll *out);
jobject make_java_NASSystemLUAll(JNIEnv *env, const NASSystemLUAll *in);
int make_NASUserLU(JNIEnv *env, jobject obj, NASUserLU *out);
jobject make_java_NASUserLU(JNIEnv *env, const NASUserLU *in);
int make_NASUserLUAll(JNIEnv *env, jobject obj, NASUserLUAll *out);
jobject make_java_NASUserLUAll(JNIEnv *env, const NASUserLUAll *in);
int make_NNCBiosRevision(JNIEnv *env, jobject obj, NNCBiosRevision *out);
jobject make_java_NNCBiosRevision(JNIEnv *env, const NNCBiosRevision *in);
/* The BIOS revision and OS status lists each pair a mount int array with their per-NNC record
   array. */
int make_NNCBiosRevisionList(JNIEnv *env, jobject obj, NNCBiosRevisionList *out);
jobject make_java_NNCBiosRevisionList(JNIEnv *env, const NNCBiosRevisionList *in);
int make_NNCBiosDownloadStatus(JNIEnv *env, jobject obj, NNCBiosDownloadStatus *out);
jobject make_java_NNCBiosDownloadStatus(JNIEnv *env, const NNCBiosDownloadStatus *in);
int make_NASOSControl(JNIEnv *env, jobject obj, NASOSControl *out);
jobject make_java_NASOSControl(JNIEnv *env, const NASOSControl *in);
int make_NASOSStatus(JNIEnv *env, jobject obj, NASOSStatus *out);
jobject make_java_NASOSStatus(JNIEnv *env, const NASOSStatus *in);
int make_NASOSStatusList(JNIEnv *env, jobject obj, NASOSStatusList *out);
jobject make_java_NASOSStatusList(JNIEnv *env, const NASOSStatusList *in);
/* NNCUpgradeStatusList holds only its nnc_status array, one int record per element, four elements
   like every NAS record array. */
int make_NNCUpgradeStatus(JNIEnv *env, jobject obj, NNCUpgradeStatus *out);
jobject make_java_NNCUpgradeStatus(JNIEnv *env, const NNCUpgradeStatus *in);
int make_NNCUpgradeStatusList(JNIEnv *env, jobject obj, NNCUpgradeStatusList *out);
jobject make_java_NNCUpgradeStatusList(JNIEnv *env, const NNCUpgradeStatusList *in);
int make_NASManageLanDetail(JNIEnv *env, jobject obj, NASManageLanDetail *out);
jobject make_java_NASManageLanDetail(JNIEnv *env, const NASManageLanDetail *in);
/* NASManageLANInfo is just the nnc array of NASManageLanDetail records. */
int make_NASManageLANInfo(JNIEnv *env, jobject obj, NASManageLANInfo *out);
jobject make_java_NASManageLANInfo(JNIEnv *env, const NASManageLANInfo *in);
}

#endif /* BRELMOXJ_RECORDS_NAS_CONVERTERS_H */
