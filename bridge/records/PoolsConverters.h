/* The exported converters of the records of pools and virtual volumes. */
#ifndef BRELMOXJ_RECORDS_POOLS_CONVERTERS_H
#define BRELMOXJ_RECORDS_POOLS_CONVERTERS_H

#include <brelmox/snapshot.h>

#include <jni.h>

extern "C" {
/* Reads a Java object into the caller's PoolDetailInfo and returns an int status; extern "C" keeps
   these names unmangled so C callers can link to them. */
int make_PoolDetailInfo(JNIEnv *env, jobject obj, PoolDetailInfo *out);
/* Builds a Java object from a PoolDetailInfo that it only reads, the reverse of
   make_PoolDetailInfo; every later pair in this block has the same shape. */
jobject make_java_PoolDetailInfo(JNIEnv *env, const PoolDetailInfo *in);
int make_PoolCtlInfo(JNIEnv *env, jobject obj, PoolCtlInfo *out);
jobject make_java_PoolCtlInfo(JNIEnv *env, const PoolCtlInfo *in);
int make_PoolInfo(JNIEnv *env, jobject obj, PoolInfo *out);
jobject make_java_PoolInfo(JNIEnv *env, const PoolInfo *in);
int make_PoolLuAddList(JNIEnv *env, jobject obj, PoolLuAddList *out);
jobject make_java_PoolLuAddList(JNIEnv *env, const PoolLuAddList *in);
int make_ChgPoolInfo(JNIEnv *env, jobject obj, ChgPoolInfo *out);
jobject make_java_ChgPoolInfo(JNIEnv *env, const ChgPoolInfo *in);
}

#endif /* BRELMOXJ_RECORDS_POOLS_CONVERTERS_H */
