/* The exported converters of the records of host-group parameter tables. */
#ifndef BRELMOXJ_RECORDS_HOST_PARAMETERS_CONVERTERS_H
#define BRELMOXJ_RECORDS_HOST_PARAMETERS_CONVERTERS_H

#include <brelmox/host.h>
#include <brelmox/hostparams.h>

#include <jni.h>

extern "C" {
/* The five identifier records have only a C-to-Java converter, so Java can receive the platform,
   alternate path, failover and special mode names but never send them. HGParameterID gathers the
   four identifier arrays together with their counts. */
jobject make_java_PlatFormID(JNIEnv *env, const PlatFormID *in);
jobject make_java_AlternatePathID(JNIEnv *env, const AlternatePathID *in);
jobject make_java_FailOverID(JNIEnv *env, const FailOverID *in);
jobject make_java_SpecialModeID(JNIEnv *env, const SpecialModeID *in);
jobject make_java_HGParameterID(JNIEnv *env, const HGParameterID *in);
/* FailoverInfo and SpecialmodeInfo each nest an HGOptionInfo, whose converters are declared in
   HostGroupsConverters.h. The chain runs from HGParameterList to PlatformInfo to AlternatePathInfo
   to FailoverInfo. */
int make_FailoverInfo(JNIEnv *env, jobject obj, FailoverInfo *out);
jobject make_java_FailoverInfo(JNIEnv *env, const FailoverInfo *in);
int make_AlternatePathInfo(JNIEnv *env, jobject obj, AlternatePathInfo *out);
jobject make_java_AlternatePathInfo(JNIEnv *env, const AlternatePathInfo *in);
int make_PlatformInfo(JNIEnv *env, jobject obj, PlatformInfo *out);
jobject make_java_PlatformInfo(JNIEnv *env, const PlatformInfo *in);
int make_SpecialmodeInfo(JNIEnv *env, jobject obj, SpecialmodeInfo *out);
jobject make_java_SpecialmodeInfo(JNIEnv *env, const SpecialmodeInfo *in);
int make_HGParameterList(JNIEnv *env, jobject obj, HGParameterList *out);
jobject make_java_HGParameterList(JNIEnv *env, const HGParameterList *in);
}

#endif /* BRELMOXJ_RECORDS_HOST_PARAMETERS_CONVERTERS_H */
