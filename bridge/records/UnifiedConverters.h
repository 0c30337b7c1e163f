/* The exported converters of the records of unified and coupled LUs. */
#ifndef BRELMOXJ_RECORDS_UNIFIED_CONVERTERS_H
#define BRELMOXJ_RECORDS_UNIFIED_CONVERTERS_H

#include <brelmox/unified.h>

#include <jni.h>

extern "C" {
/* Reads a Java object into the caller's IntegrationLUSet, covering operation, parent and child
   LUNs, child_count and the child_lu array, and returns an int status. */
int make_IntegrationLUSet(JNIEnv *env, jobject obj, IntegrationLUSet *out);
jobject make_java_IntegrationLUSet(JNIEnv *env, const IntegrationLUSet *in);
int make_UniteLU(JNIEnv *env, jobject obj, UniteLU *out);
jobject make_java_UniteLU(JNIEnv *env, const UniteLU *in);
/* IntegrationLUInfo holds only an array of UniteLU; UniteLU lists its child LUNs as an int array,
   where UniteLU2 keeps a single next_lun instead. */
int make_IntegrationLUInfo(JNIEnv *env, jobject obj, IntegrationLUInfo *out);
jobject make_java_IntegrationLUInfo(JNIEnv *env, const IntegrationLUInfo *in);
int make_UniteLU2(JNIEnv *env, jobject obj, UniteLU2 *out);
jobject make_java_UniteLU2(JNIEnv *env, const UniteLU2 *in);
/* IntegrationLUInfo2 adds parent_count and a parent_lu array before its UniteLU2 array. */
int make_IntegrationLUInfo2(JNIEnv *env, jobject obj, IntegrationLUInfo2 *out);
jobject make_java_IntegrationLUInfo2(JNIEnv *env, const IntegrationLUInfo2 *in);
int make_CouplingLU(JNIEnv *env, jobject obj, CouplingLU *out);
jobject make_java_CouplingLU(JNIEnv *env, const CouplingLU *in);
/* CouplingInfo pairs a coupling_num count with an array of CouplingLU records. */
int make_CouplingInfo(JNIEnv *env, jobject obj, CouplingInfo *out);
jobject make_java_CouplingInfo(JNIEnv *env, const CouplingInfo *in);
}

#endif /* BRELMOXJ_RECORDS_UNIFIED_CONVERTERS_H */
