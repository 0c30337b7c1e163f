/* The exported converters of the records of host groups, their options and the LU mapping. */
#ifndef BRELMOXJ_RECORDS_HOST_GROUPS_CONVERTERS_H
#define BRELMOXJ_RECORDS_HOST_GROUPS_CONVERTERS_H

#include <brelmox/host.h>

#include <jni.h>

extern "C" {
/* Every record here has the same pair of converters. make_X reads the Java object obj into the C
   struct the caller supplies at out and returns an int result. make_java_X builds a Java object
   from the struct at in. The extern "C" block keeps both names unmangled, so C code and the other
   converter files can call them by these exact names. */
int make_HGInfo(JNIEnv *env, jobject obj, HGInfo *out);
/* make_java_X takes in as const, so building the Java object leaves the C record untouched. */
jobject make_java_HGInfo(JNIEnv *env, const HGInfo *in);
int make_HGPortInfo(JNIEnv *env, jobject obj, HGPortInfo *out);
jobject make_java_HGPortInfo(JNIEnv *env, const HGPortInfo *in);
int make_HGCtlInfo(JNIEnv *env, jobject obj, HGCtlInfo *out);
jobject make_java_HGCtlInfo(JNIEnv *env, const HGCtlInfo *in);
/* Unlike the identifier records of HostParametersConverters.h, which only travel to Java, every
   record declared here has converters in both directions. */
int make_HGList(JNIEnv *env, jobject obj, HGList *out);
jobject make_java_HGList(JNIEnv *env, const HGList *in);
int make_HGConfig(JNIEnv *env, jobject obj, HGConfig *out);
jobject make_java_HGConfig(JNIEnv *env, const HGConfig *in);
/* The Delete and Init lists each come in port, controller and whole-list variants, and every
   variant has its own pair rather than one shared converter. */
int make_DeleteHGPortList(JNIEnv *env, jobject obj, DeleteHGPortList *out);
jobject make_java_DeleteHGPortList(JNIEnv *env, const DeleteHGPortList *in);
int make_DeleteHGCtlList(JNIEnv *env, jobject obj, DeleteHGCtlList *out);
jobject make_java_DeleteHGCtlList(JNIEnv *env, const DeleteHGCtlList *in);
int make_DeleteHGList(JNIEnv *env, jobject obj, DeleteHGList *out);
jobject make_java_DeleteHGList(JNIEnv *env, const DeleteHGList *in);
int make_InitHGPortList(JNIEnv *env, jobject obj, InitHGPortList *out);
jobject make_java_InitHGPortList(JNIEnv *env, const InitHGPortList *in);
int make_InitHGCtlList(JNIEnv *env, jobject obj, InitHGCtlList *out);
jobject make_java_InitHGCtlList(JNIEnv *env, const InitHGCtlList *in);
int make_InitHGList(JNIEnv *env, jobject obj, InitHGList *out);
jobject make_java_InitHGList(JNIEnv *env, const InitHGList *in);
int make_HGOptionValidIndex(JNIEnv *env, jobject obj, HGOptionValidIndex *out);
jobject make_java_HGOptionValidIndex(JNIEnv *env, const HGOptionValidIndex *in);
/* HostParameters.h nests HGOptionInfo inside FailoverInfo and SpecialmodeInfo, so a change to this
   record's fields also changes the host-group parameter tables. */
int make_HGOptionInfo(JNIEnv *env, jobject obj, HGOptionInfo *out);
jobject make_java_HGOptionInfo(JNIEnv *env, const HGOptionInfo *in);
int make_HGOptionPortInfo(JNIEnv *env, jobject obj, HGOptionPortInfo *out);
jobject make_java_HGOptionPortInfo(JNIEnv *env, const HGOptionPortInfo *in);
int make_HGOptionCtlInfo(JNIEnv *env, jobject obj, HGOptionCtlInfo *out);
jobject make_java_HGOptionCtlInfo(JNIEnv *env, const HGOptionCtlInfo *in);
int make_HGOption(JNIEnv *env, jobject obj, HGOption *out);
jobject make_java_HGOption(JNIEnv *env, const HGOption *in);
int make_PortOptionValidIndex(JNIEnv *env, jobject obj, PortOptionValidIndex *out);
jobject make_java_PortOptionValidIndex(JNIEnv *env, const PortOptionValidIndex *in);
int make_PortOptionCtlInfo(JNIEnv *env, jobject obj, PortOptionCtlInfo *out);
jobject make_java_PortOptionCtlInfo(JNIEnv *env, const PortOptionCtlInfo *in);
int make_PortOption(JNIEnv *env, jobject obj, PortOption *out);
jobject make_java_PortOption(JNIEnv *env, const PortOption *in);
int make_LuMappingHGInfo(JNIEnv *env, jobject obj, LuMappingHGInfo *out);
jobject make_java_LuMappingHGInfo(JNIEnv *env, const LuMappingHGInfo *in);
int make_LuMappingPortInfo(JNIEnv *env, jobject obj, LuMappingPortInfo *out);
jobject make_java_LuMappingPortInfo(JNIEnv *env, const LuMappingPortInfo *in);
int make_LuMappingCtlInfo(JNIEnv *env, jobject obj, LuMappingCtlInfo *out);
jobject make_java_LuMappingCtlInfo(JNIEnv *env, const LuMappingCtlInfo *in);
int make_LuMapping(JNIEnv *env, jobject obj, LuMapping *out);
jobject make_java_LuMapping(JNIEnv *env, const LuMapping *in);
int make_MappingGuardList(JNIEnv *env, jobject obj, MappingGuardList *out);
jobject make_java_MappingGuardList(JNIEnv *env, const MappingGuardList *in);
}

#endif /* BRELMOXJ_RECORDS_HOST_GROUPS_CONVERTERS_H */
