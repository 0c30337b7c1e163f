/* The exported converters of the whole-array record, both directions; no native reads
 * one from Java. */
#ifndef BRELMOXJ_RECORDS_ALL_INFORMATION_CONVERTERS_H
#define BRELMOXJ_RECORDS_ALL_INFORMATION_CONVERTERS_H

#include <brelmox/allinfo.h>

#include <jni.h>

extern "C" {
int make_ArrayAllInformation(JNIEnv *env, jobject obj, ArrayAllInformation *out);
jobject make_java_ArrayAllInformation(JNIEnv *env, const ArrayAllInformation *in);
}

#endif // BRELMOXJ_RECORDS_ALL_INFORMATION_CONVERTERS_H
