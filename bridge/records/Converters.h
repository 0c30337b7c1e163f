/* The exported record converters (make_<Rec>: Java to C, make_java_<Rec>: C to Java),
 * for hand-written natives. One line per converter, as in Converters.cpp. */
#ifndef BRELMOXJ_RECORDS_CONVERTERS_H
#define BRELMOXJ_RECORDS_CONVERTERS_H

#include <brelmox/unit.h>

#include <jni.h>

extern "C" {
int make_QVSessionInfo(JNIEnv *env, jobject obj, QVSessionInfo *out);
jobject make_java_QVSessionInfo(JNIEnv *env, const QVSessionInfo *in);
}

#endif /* BRELMOXJ_RECORDS_CONVERTERS_H */
