/* The exported converters of the records of cache-resident and differential-management LUs. */
#ifndef BRELMOXJ_RECORDS_RESIDENT_LU_CONVERTERS_H
#define BRELMOXJ_RECORDS_RESIDENT_LU_CONVERTERS_H

#include <brelmox/maintenance.h>

#include <jni.h>

extern "C" {
/* TurboLu_info is the element of TurboLu's ctl array, and DMLUDetail is the element of
   DMLUInformation's dmlu array, as ResidentLu.h lists them. */
int make_TurboLu_info(JNIEnv *env, jobject obj, TurboLu_info *out);
jobject make_java_TurboLu_info(JNIEnv *env, const TurboLu_info *in);
int make_TurboLu(JNIEnv *env, jobject obj, TurboLu *out);
jobject make_java_TurboLu(JNIEnv *env, const TurboLu *in);
int make_DMLUDetail(JNIEnv *env, jobject obj, DMLUDetail *out);
jobject make_java_DMLUDetail(JNIEnv *env, const DMLUDetail *in);
/* Fills mode, dmlu_count and the dmlu array of the caller's DMLUInformation from a Java object and
   returns an int status. */
int make_DMLUInformation(JNIEnv *env, jobject obj, DMLUInformation *out);
jobject make_java_DMLUInformation(JNIEnv *env, const DMLUInformation *in);
}

#endif /* BRELMOXJ_RECORDS_RESIDENT_LU_CONVERTERS_H */
