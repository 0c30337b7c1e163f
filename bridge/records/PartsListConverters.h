/* The exported converters of the parts list's records. */
#ifndef BRELMOXJ_RECORDS_PARTS_LIST_CONVERTERS_H
#define BRELMOXJ_RECORDS_PARTS_LIST_CONVERTERS_H

#include <brelmox/status.h>

#include <jni.h>

extern "C" {
/* VendorInfo is the element type of all five PartsList arrays (drive, connector, controller, unit
   and enc). Each element has four text fields and two index ints. */
int make_VendorInfo(JNIEnv *env, jobject obj, VendorInfo *out);
jobject make_java_VendorInfo(JNIEnv *env, const VendorInfo *in);
int make_PartsList(JNIEnv *env, jobject obj, PartsList *out);
jobject make_java_PartsList(JNIEnv *env, const PartsList *in);
}

#endif /* BRELMOXJ_RECORDS_PARTS_LIST_CONVERTERS_H */
