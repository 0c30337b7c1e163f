/* Field-level access to Java objects: find classes, raise exceptions, make objects
 * and arrays, read and write one field of a given Java type. Exported with C linkage
 * under these names. Every helper looks its class and field up on each call and keeps
 * nothing. A helper that reports failure by 2817 clears the exception the VM raised;
 * one that reports it by a null reference or by -1 (the int getters, whose value may
 * be any number) leaves it pending for its caller to test. */
#ifndef BRELMOXJ_KIT_HELPERS_H
#define BRELMOXJ_KIT_HELPERS_H

#include <jni.h>

#define BRELMOXJ_API __attribute__((visibility("default")))

/* Codes of the bridge itself. */
#define BRELMOXJ_NO_FAILURE 256
#define BRELMOXJ_BAD_STRING 258
#define BRELMOXJ_BAD_OBJECT 2817
#define BRELMOXJ_NO_MEMORY 0xFFFF

#ifdef __cplusplus
extern "C" {
#endif

BRELMOXJ_API jclass find_class(JNIEnv *env, const char *name);
BRELMOXJ_API void throw_new(JNIEnv *env, const char *name, const char *message);
BRELMOXJ_API void classNotFoundThrow(JNIEnv *env, const char *name);
BRELMOXJ_API void errorThrow(JNIEnv *env, int code);

BRELMOXJ_API jobject jni_new_object(JNIEnv *env, const char *cls);
BRELMOXJ_API jobjectArray new_object_array(JNIEnv *env, const char *cls, int n);

BRELMOXJ_API int jni_get_int(JNIEnv *env, jobject obj, const char *name);
BRELMOXJ_API int jni_set_int(JNIEnv *env, jobject obj, const char *name, int value);
BRELMOXJ_API double jni_get_double_from_short(JNIEnv *env, jobject obj, const char *name);
BRELMOXJ_API int jni_set_short_from_double(JNIEnv *env, jobject obj, const char *name, double value);

BRELMOXJ_API jobject jni_get_object(JNIEnv *env, jobject obj, const char *name, const char *sig);
BRELMOXJ_API int jni_set_object(JNIEnv *env, jobject obj, const char *name, const char *sig, jobject value);

BRELMOXJ_API int jni_set_string(JNIEnv *env, jobject obj, const char *name, const char *text);
BRELMOXJ_API int jni_get_string(JNIEnv *env, jobject obj, const char *name, char *buf, int len);
BRELMOXJ_API int jni_jstring_to_char_array(JNIEnv *env, jstring str, char *buf, int len);
BRELMOXJ_API int jni_set_string_unicode(JNIEnv *env, jobject obj, const char *name, const char *bytes, int n);
BRELMOXJ_API int jni_set_str_array(JNIEnv *env, jobject obj, const char *name, const char *table, int count,
                                   int width);
BRELMOXJ_API int jni_get_str_array(JNIEnv *env, jobject obj, const char *name, char *table, int width,
                                   int rows);

BRELMOXJ_API int jni_get_int_array(JNIEnv *env, jobject obj, const char *name, int *dst, int n);
BRELMOXJ_API int jni_get_int_2array(JNIEnv *env, jobject obj, const char *name, int *dst, int rows, int n);
BRELMOXJ_API int jni_get_int_3array(JNIEnv *env, jobject obj, const char *name, int *dst, int a, int b, int n);
BRELMOXJ_API int jni_set_int_array(JNIEnv *env, jobject obj, const char *name, const int *src, int n);
BRELMOXJ_API jintArray jni_create_int_array_from_char(JNIEnv *env, const char *src, int n);
BRELMOXJ_API int jni_char_array_from_int_array(JNIEnv *env, jobject obj, const char *name, char *dst, int len);
BRELMOXJ_API int jni_get_byte_array(JNIEnv *env, jobject obj, const char *name, char *dst, int n);
BRELMOXJ_API int jni_set_byte_array(JNIEnv *env, jobject obj, const char *name, const char *src, int n);
BRELMOXJ_API int jni_get_byte_2array(JNIEnv *env, jobject obj, const char *name, char *dst, int rows, int n);

#ifdef __cplusplus
}
#endif

#endif /* BRELMOXJ_KIT_HELPERS_H */
