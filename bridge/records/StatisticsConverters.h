/* The exported converters of the records of maintenance statistics. */
#ifndef BRELMOXJ_RECORDS_STATISTICS_CONVERTERS_H
#define BRELMOXJ_RECORDS_STATISTICS_CONVERTERS_H

#include <brelmox/statistics.h>

#include <jni.h>

extern "C" {
/* Reads a Java object into the caller's StatisticalController, which holds seven ints and the
   procnt_time int array as listed in Statistics.h, and returns an int status. */
int make_StatisticalController(JNIEnv *env, jobject obj, StatisticalController *out);
/* Builds the Java counterpart from a controller record that it only reads; env must be the calling
   thread's JNIEnv, as JNI requires of every converter here. */
jobject make_java_StatisticalController(JNIEnv *env, const StatisticalController *in);
/* StatisticalHostCommand_Info holds two counts and is the element of StatisticalHostCommand's lu
   array. */
int make_StatisticalHostCommand_Info(JNIEnv *env, jobject obj, StatisticalHostCommand_Info *out);
jobject make_java_StatisticalHostCommand_Info(JNIEnv *env, const StatisticalHostCommand_Info *in);
int make_StatisticalHostCommand(JNIEnv *env, jobject obj, StatisticalHostCommand *out);
jobject make_java_StatisticalHostCommand(JNIEnv *env, const StatisticalHostCommand *in);
/* StatisticalCommandStatus_Info holds nine cache and sequence counters and is the element of
   StatisticalCommandStatus's lu array. */
int make_StatisticalCommandStatus_Info(JNIEnv *env, jobject obj, StatisticalCommandStatus_Info *out);
jobject make_java_StatisticalCommandStatus_Info(JNIEnv *env, const StatisticalCommandStatus_Info *in);
int make_StatisticalCommandStatus(JNIEnv *env, jobject obj, StatisticalCommandStatus *out);
jobject make_java_StatisticalCommandStatus(JNIEnv *env, const StatisticalCommandStatus *in);
/* StatisticalCachePartition repeats the first four counters of StatisticalCache and is the element
   of that record's cachepartition array. */
int make_StatisticalCachePartition(JNIEnv *env, jobject obj, StatisticalCachePartition *out);
jobject make_java_StatisticalCachePartition(JNIEnv *env, const StatisticalCachePartition *in);
int make_StatisticalCache(JNIEnv *env, jobject obj, StatisticalCache *out);
jobject make_java_StatisticalCache(JNIEnv *env, const StatisticalCache *in);
/* StatisticalWriteAfter mixes two stripe counts, four int arrays and a pdev array whose elements
   are these PDEV records. */
int make_StatisticalWriteAfter_PDEVInfo(JNIEnv *env, jobject obj, StatisticalWriteAfter_PDEVInfo *out);
jobject make_java_StatisticalWriteAfter_PDEVInfo(JNIEnv *env, const StatisticalWriteAfter_PDEVInfo *in);
int make_StatisticalWriteAfter(JNIEnv *env, jobject obj, StatisticalWriteAfter *out);
jobject make_java_StatisticalWriteAfter(JNIEnv *env, const StatisticalWriteAfter *in);
int make_StatisticalDriveRestoration(JNIEnv *env, jobject obj, StatisticalDriveRestoration *out);
jobject make_java_StatisticalDriveRestoration(JNIEnv *env, const StatisticalDriveRestoration *in);
int make_StatisticalCacheMemory(JNIEnv *env, jobject obj, StatisticalCacheMemory *out);
jobject make_java_StatisticalCacheMemory(JNIEnv *env, const StatisticalCacheMemory *in);
/* StatisticalDrive_Info holds fifteen error counters and two int arrays, and is one element of
   StatisticalDrive's drive array. */
int make_StatisticalDrive_Info(JNIEnv *env, jobject obj, StatisticalDrive_Info *out);
jobject make_java_StatisticalDrive_Info(JNIEnv *env, const StatisticalDrive_Info *in);
int make_StatisticalDrive(JNIEnv *env, jobject obj, StatisticalDrive *out);
jobject make_java_StatisticalDrive(JNIEnv *env, const StatisticalDrive *in);
/* The host SPC pair has an element record, but the drive SPC pair below has none and keeps
   err_count as a plain int array. */
int make_StatisticalHostSpc_Info(JNIEnv *env, jobject obj, StatisticalHostSpc_Info *out);
jobject make_java_StatisticalHostSpc_Info(JNIEnv *env, const StatisticalHostSpc_Info *in);
int make_StatisticalHostSpc(JNIEnv *env, jobject obj, StatisticalHostSpc *out);
jobject make_java_StatisticalHostSpc(JNIEnv *env, const StatisticalHostSpc *in);
int make_StatisticalDriveSpc(JNIEnv *env, jobject obj, StatisticalDriveSpc *out);
jobject make_java_StatisticalDriveSpc(JNIEnv *env, const StatisticalDriveSpc *in);
int make_StatisticalDriveFpc_Info(JNIEnv *env, jobject obj, StatisticalDriveFpc_Info *out);
jobject make_java_StatisticalDriveFpc_Info(JNIEnv *env, const StatisticalDriveFpc_Info *in);
int make_StatisticalDriveFpc(JNIEnv *env, jobject obj, StatisticalDriveFpc *out);
jobject make_java_StatisticalDriveFpc(JNIEnv *env, const StatisticalDriveFpc *in);
/* StatisticalDriveDma_Error is the element of StatisticalDriveDma's error array, which follows
   that record's three retry counts. */
int make_StatisticalDriveDma_Error(JNIEnv *env, jobject obj, StatisticalDriveDma_Error *out);
jobject make_java_StatisticalDriveDma_Error(JNIEnv *env, const StatisticalDriveDma_Error *in);
int make_StatisticalDriveDma(JNIEnv *env, jobject obj, StatisticalDriveDma *out);
jobject make_java_StatisticalDriveDma(JNIEnv *env, const StatisticalDriveDma *in);
int make_StatisticalHostDma(JNIEnv *env, jobject obj, StatisticalHostDma *out);
jobject make_java_StatisticalHostDma(JNIEnv *env, const StatisticalHostDma *in);
/* StatisticalHontai carries thirteen counters and StatisticalShuuhen four; both are flat records
   with no arrays. */
int make_StatisticalHontai(JNIEnv *env, jobject obj, StatisticalHontai *out);
jobject make_java_StatisticalHontai(JNIEnv *env, const StatisticalHontai *in);
int make_StatisticalShuuhen(JNIEnv *env, jobject obj, StatisticalShuuhen *out);
jobject make_java_StatisticalShuuhen(JNIEnv *env, const StatisticalShuuhen *in);
int make_StatisticalDual(JNIEnv *env, jobject obj, StatisticalDual *out);
jobject make_java_StatisticalDual(JNIEnv *env, const StatisticalDual *in);
/* StatisticalFibre_Info is the largest record in this set; StatisticalFibre holds two arrays of
   it, Install and Pson. */
int make_StatisticalFibre_Info(JNIEnv *env, jobject obj, StatisticalFibre_Info *out);
jobject make_java_StatisticalFibre_Info(JNIEnv *env, const StatisticalFibre_Info *in);
int make_StatisticalFibre(JNIEnv *env, jobject obj, StatisticalFibre *out);
jobject make_java_StatisticalFibre(JNIEnv *env, const StatisticalFibre *in);
int make_StatisticalUnit(JNIEnv *env, jobject obj, StatisticalUnit *out);
jobject make_java_StatisticalUnit(JNIEnv *env, const StatisticalUnit *in);
/* StatisticalDriveError nests one LimitInfo record as limit and holds an array of the per-drive
   Info records as drive. */
int make_StatisticalDriveError_LimitInfo(JNIEnv *env, jobject obj, StatisticalDriveError_LimitInfo *out);
jobject make_java_StatisticalDriveError_LimitInfo(JNIEnv *env, const StatisticalDriveError_LimitInfo *in);
int make_StatisticalDriveError_Info(JNIEnv *env, jobject obj, StatisticalDriveError_Info *out);
jobject make_java_StatisticalDriveError_Info(JNIEnv *env, const StatisticalDriveError_Info *in);
int make_StatisticalDriveError(JNIEnv *env, jobject obj, StatisticalDriveError *out);
jobject make_java_StatisticalDriveError(JNIEnv *env, const StatisticalDriveError *in);
/* StatisticalInformation is the top record of this set and holds twenty-one record arrays of the
   records above; h_command_unite and com_status_unite reuse the host-command and command-status
   records. */
int make_StatisticalInformation(JNIEnv *env, jobject obj, StatisticalInformation *out);
jobject make_java_StatisticalInformation(JNIEnv *env, const StatisticalInformation *in);
}

#endif /* BRELMOXJ_RECORDS_STATISTICS_CONVERTERS_H */
