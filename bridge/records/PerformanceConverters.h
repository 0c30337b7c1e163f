/* The exported converters of the performance snapshot, LU command counter and
 * report-request records. */
#ifndef BRELMOXJ_RECORDS_PERFORMANCE_CONVERTERS_H
#define BRELMOXJ_RECORDS_PERFORMANCE_CONVERTERS_H

#include <brelmox/performance.h>

#include <jni.h>

extern "C" {
int make_CommandAll_Info(JNIEnv *env, jobject obj, CommandAll_Info *out);
jobject make_java_CommandAll_Info(JNIEnv *env, const CommandAll_Info *in);
int make_LuEx_CommandInfo(JNIEnv *env, jobject obj, LuEx_CommandInfo *out);
jobject make_java_LuEx_CommandInfo(JNIEnv *env, const LuEx_CommandInfo *in);
int make_LuEx_Info(JNIEnv *env, jobject obj, LuEx_Info *out);
jobject make_java_LuEx_Info(JNIEnv *env, const LuEx_Info *in);
int make_CachePartitionAll_Info(JNIEnv *env, jobject obj, CachePartitionAll_Info *out);
jobject make_java_CachePartitionAll_Info(JNIEnv *env, const CachePartitionAll_Info *in);
int make_CacheBusAll_Info(JNIEnv *env, jobject obj, CacheBusAll_Info *out);
jobject make_java_CacheBusAll_Info(JNIEnv *env, const CacheBusAll_Info *in);
int make_DriveAll_Info(JNIEnv *env, jobject obj, DriveAll_Info *out);
jobject make_java_DriveAll_Info(JNIEnv *env, const DriveAll_Info *in);
int make_ProcessorAll_Info(JNIEnv *env, jobject obj, ProcessorAll_Info *out);
jobject make_java_ProcessorAll_Info(JNIEnv *env, const ProcessorAll_Info *in);
int make_VUCommandAll_Info(JNIEnv *env, jobject obj, VUCommandAll_Info *out);
jobject make_java_VUCommandAll_Info(JNIEnv *env, const VUCommandAll_Info *in);
int make_VUError_Info(JNIEnv *env, jobject obj, VUError_Info *out);
jobject make_java_VUError_Info(JNIEnv *env, const VUError_Info *in);
int make_VUDataAll_Info(JNIEnv *env, jobject obj, VUDataAll_Info *out);
jobject make_java_VUDataAll_Info(JNIEnv *env, const VUDataAll_Info *in);
int make_PerformanceAll(JNIEnv *env, jobject obj, PerformanceAll *out);
jobject make_java_PerformanceAll(JNIEnv *env, const PerformanceAll *in);
int make_StatisticalCommand_Info(JNIEnv *env, jobject obj, StatisticalCommand_Info *out);
jobject make_java_StatisticalCommand_Info(JNIEnv *env, const StatisticalCommand_Info *in);
int make_StatisticalCommand(JNIEnv *env, jobject obj, StatisticalCommand *out);
jobject make_java_StatisticalCommand(JNIEnv *env, const StatisticalCommand *in);
/* Java to C only: the report requests fill the snapshots their pointers name and
 * never touch filename. */
int make_PerformanceOutputSpecifyInfo(JNIEnv *env, jobject obj, PerformanceOutputSpecifyInfo *out);
int make_PerformanceOutputInfo(JNIEnv *env, jobject obj, PerformanceOutputInfo *out);
int make_PerformanceOutputInfoEx(JNIEnv *env, jobject obj, PerformanceOutputInfoEx *out);
}

#ifdef __cplusplus
#include "bridge/kit/Engine.h"

namespace brelmoxj {
// The request builders with what they left open (a snapshot or selection element not
// read whole), for the natives, which refuse such a request.
int readOutputInfo(JNIEnv *env, jobject obj, PerformanceOutputInfo *out, Reading &reading);
int readOutputInfoEx(JNIEnv *env, jobject obj, PerformanceOutputInfoEx *out, Reading &reading);
} // namespace brelmoxj
#endif

#endif /* BRELMOXJ_RECORDS_PERFORMANCE_CONVERTERS_H */
