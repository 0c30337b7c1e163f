// The field-level helpers (C linkage) and the internal access pieces.
#include "bridge/kit/Helpers.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Text.h"

#include <cstring>
#include <memory>
#include <new>

namespace brelmoxj {

int failed(JNIEnv *env) {
    env->ExceptionClear();
    return BRELMOXJ_BAD_OBJECT;
}

bool clearPending(JNIEnv *env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool mayMakeObject(JNIEnv *env) {
    if (!seam::refuseJavaObject()) return true;
    jclass oom = env->FindClass("java/lang/OutOfMemoryError");
    if (oom) {
        env->ThrowNew(oom, "");
        env->DeleteLocalRef(oom);
    }
    return false;
}

jstring newText(JNIEnv *env, const char *bytes, std::size_t n) {
    char16_t small[256];
    std::unique_ptr<char16_t[]> big;
    char16_t *units = small;
    if (n > sizeof small / sizeof small[0]) {
        big.reset(new (std::nothrow) char16_t[n]);
        if (!big) {
            throw_new(env, "java/lang/OutOfMemoryError", "");
            return nullptr;
        }
        units = big.get();
    }
    std::size_t count = decodeFieldText(reinterpret_cast<const unsigned char *>(bytes), n, units);
    if (!mayMakeObject(env)) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t), "UTF-16 units");
    return env->NewString(reinterpret_cast<const jchar *>(units), static_cast<jsize>(count));
}

long copyJavaText(JNIEnv *env, jstring str, char *buf, std::size_t len) {
    if (len == 0) return -1;
    std::memset(buf, 0, len);
    const char *chars = env->GetStringUTFChars(str, nullptr);
    if (!chars) return -1;
    jsize utf = env->GetStringUTFLength(str);
    std::size_t keep = cutModifiedUtf8(chars, static_cast<std::size_t>(utf), len - 1);
    std::memcpy(buf, chars, keep);
    env->ReleaseStringUTFChars(str, chars);
    return static_cast<long>(keep);
}

int setTextField(JNIEnv *env, jobject obj, jclass cls, const char *name, const char *field, std::size_t n) {
    Local<jstring> text(env, newText(env, field, n));
    if (!text) return failed(env);
    jfieldID id = env->GetFieldID(cls, name, "Ljava/lang/String;");
    if (!id) return failed(env);
    env->SetObjectField(obj, id, text.get());
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

namespace {
// The class of obj and the ID of its field name; false (exception pending) when
// either is missing.
struct FieldOf {
    FieldOf(JNIEnv *env, jobject obj, const char *name, const char *sig)
        : cls(env, obj ? env->GetObjectClass(obj) : nullptr) {
        if (cls) id = env->GetFieldID(cls.get(), name, sig);
    }
    Local<jclass> cls;
    jfieldID id = nullptr;
    explicit operator bool() const { return id != nullptr; }
};

jobject objectField(JNIEnv *env, jobject obj, const char *name, const char *sig) {
    FieldOf f(env, obj, name, sig);
    if (!f) return nullptr;
    return env->GetObjectField(obj, f.id);
}

int storeObject(JNIEnv *env, jobject obj, const char *name, const char *sig, jobject value) {
    FieldOf f(env, obj, name, sig);
    if (!f) return failed(env);
    env->SetObjectField(obj, f.id, value);
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

bool badCount(int n) { return n < 0; }
} // namespace

} // namespace brelmoxj

using namespace brelmoxj;

extern "C" {

jclass find_class(JNIEnv *env, const char *name) {
    jclass cls = env->FindClass(name);
    if (!cls) {
        env->ExceptionClear(); // NoClassDefFoundError gives way to the readable one
        classNotFoundThrow(env, name);
    }
    return cls;
}

void throw_new(JNIEnv *env, const char *name, const char *message) {
    jclass cls = find_class(env, name);
    if (!cls) return;
    env->ThrowNew(cls, message);
    env->DeleteLocalRef(cls);
}

void classNotFoundThrow(JNIEnv *env, const char *name) {
    if (std::strcmp(name, "java/lang/ClassNotFoundException") == 0) return;
    throw_new(env, "java/lang/ClassNotFoundException", name);
}

void errorThrow(JNIEnv *env, int code) {
    if (code == BRELMOXJ_NO_FAILURE) return;
    env->ExceptionClear();
    if (code == BRELMOXJ_NO_MEMORY) {
        throw_new(env, "java/lang/OutOfMemoryError", "");
        return;
    }
    jclass cls = find_class(env, "plenvor/str/diskarray/DiskArrayException");
    if (!cls) return; // ClassNotFoundException naming it is pending
    Local<jclass> owner(env, cls);
    jmethodID init = env->GetMethodID(cls, "<init>", "(I)V");
    if (!init) return;
    Local<jobject> error(env, env->NewObject(cls, init, static_cast<jint>(code)));
    if (!error) return;
    env->Throw(static_cast<jthrowable>(error.get()));
}

jobject jni_new_object(JNIEnv *env, const char *cls) {
    jclass c = find_class(env, cls);
    if (!c) return nullptr;
    Local<jclass> owner(env, c);
    jmethodID init = env->GetMethodID(c, "<init>", "()V");
    if (!init || !mayMakeObject(env)) return nullptr;
    return env->NewObject(c, init);
}

jobjectArray new_object_array(JNIEnv *env, const char *cls, int n) {
    if (badCount(n)) return nullptr;
    jclass c = find_class(env, cls);
    if (!c) return nullptr;
    Local<jclass> owner(env, c);
    if (!mayMakeObject(env)) return nullptr;
    return env->NewObjectArray(n, c, nullptr);
}

int jni_get_int(JNIEnv *env, jobject obj, const char *name) {
    FieldOf f(env, obj, name, "I");
    if (!f) return -1;
    return env->GetIntField(obj, f.id);
}

int jni_set_int(JNIEnv *env, jobject obj, const char *name, int value) {
    FieldOf f(env, obj, name, "I");
    if (!f) return failed(env);
    env->SetIntField(obj, f.id, value);
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

double jni_get_double_from_short(JNIEnv *env, jobject obj, const char *name) {
    FieldOf f(env, obj, name, "S");
    if (!f) return -1.0;
    return env->GetShortField(obj, f.id) / 100.0;
}

int jni_set_short_from_double(JNIEnv *env, jobject obj, const char *name, double value) {
    FieldOf f(env, obj, name, "S");
    if (!f) return failed(env);
    env->SetShortField(obj, f.id, hundredthsOf(value));
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

jobject jni_get_object(JNIEnv *env, jobject obj, const char *name, const char *sig) {
    return objectField(env, obj, name, sig);
}

int jni_set_object(JNIEnv *env, jobject obj, const char *name, const char *sig, jobject value) {
    return storeObject(env, obj, name, sig, value);
}

int jni_set_string(JNIEnv *env, jobject obj, const char *name, const char *text) {
    if (!obj || !text) return BRELMOXJ_BAD_OBJECT;
    FieldOf f(env, obj, name, "Ljava/lang/String;");
    if (!f) return failed(env);
    return setTextField(env, obj, f.cls.get(), name, text, std::strlen(text));
}

int jni_get_string(JNIEnv *env, jobject obj, const char *name, char *buf, int len) {
    if (!buf || len <= 0) return BRELMOXJ_BAD_OBJECT;
    Local<jstring> str(env, static_cast<jstring>(objectField(env, obj, name, "Ljava/lang/String;")));
    if (!str) {
        buf[0] = 0;
        return failed(env);
    }
    if (copyJavaText(env, str.get(), buf, static_cast<std::size_t>(len)) < 0) return failed(env);
    return 0;
}

int jni_jstring_to_char_array(JNIEnv *env, jstring str, char *buf, int len) {
    if (!buf || len <= 0) return BRELMOXJ_BAD_OBJECT;
    std::memset(buf, 0, static_cast<std::size_t>(len));
    if (!str || env->GetStringUTFLength(str) == 0) return BRELMOXJ_BAD_OBJECT;
    if (copyJavaText(env, str, buf, static_cast<std::size_t>(len)) < 0) return failed(env);
    return 0;
}

int jni_set_string_unicode(JNIEnv *env, jobject obj, const char *name, const char *bytes, int n) {
    if (!obj || !bytes || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    jclass stringClass = find_class(env, "java/lang/String");
    if (!stringClass) return failed(env);
    Local<jclass> owner(env, stringClass);
    jmethodID init = env->GetMethodID(stringClass, "<init>", "([BII)V");
    if (!init || !mayMakeObject(env)) return failed(env);
    Local<jbyteArray> array(env, env->NewByteArray(n));
    if (!array) return failed(env);
    env->SetByteArrayRegion(array.get(), 0, n, reinterpret_cast<const jbyte *>(bytes));
    if (env->ExceptionCheck()) return failed(env);
    jint length = static_cast<jint>(strnlen(bytes, static_cast<std::size_t>(n)));
    if (!mayMakeObject(env)) return failed(env);
    Local<jobject> text(env, env->NewObject(stringClass, init, array.get(), 0, length));
    if (!text) return failed(env);
    return storeObject(env, obj, name, "Ljava/lang/String;", text.get());
}

int jni_set_str_array(JNIEnv *env, jobject obj, const char *name, const char *table, int count, int width) {
    if (!obj || !table || badCount(count) || width <= 0) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, new_object_array(env, "java/lang/String", width));
    if (!array) return failed(env);
    for (int i = 0; i < count; ++i) {
        // Each row is read within its width, also when it holds no NUL.
        Local<jstring> row(env, newText(env, table + static_cast<std::size_t>(i) * width, width));
        if (!row) return failed(env);
        env->SetObjectArrayElement(array.get(), i, row.get());
        if (env->ExceptionCheck()) return failed(env);
    }
    return storeObject(env, obj, name, "[Ljava/lang/String;", array.get());
}

int jni_get_str_array(JNIEnv *env, jobject obj, const char *name, char *table, int width, int rows) {
    if (!table || width <= 0 || badCount(rows)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, static_cast<jobjectArray>(objectField(env, obj, name, "[Ljava/lang/String;")));
    if (!array) return failed(env);
    jsize length = env->GetArrayLength(array.get());
    for (jsize i = 0; i < length && i < rows; ++i) {
        char *row = table + static_cast<std::size_t>(i) * width;
        Local<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(array.get(), i)));
        if (!element) {
            row[0] = 0;
            return failed(env);
        }
        if (copyJavaText(env, element.get(), row, static_cast<std::size_t>(width)) < 0) return failed(env);
    }
    return 0;
}

int jni_get_int_array(JNIEnv *env, jobject obj, const char *name, int *dst, int n) {
    if (!dst || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jintArray> array(env, static_cast<jintArray>(objectField(env, obj, name, "[I")));
    if (!array) return failed(env);
    env->GetIntArrayRegion(array.get(), 0, n, reinterpret_cast<jint *>(dst));
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

namespace {
int intRows(JNIEnv *env, jobjectArray rowsArray, int *dst, int rows, int n) {
    for (int i = 0; i < rows; ++i) {
        Local<jintArray> row(env, static_cast<jintArray>(env->GetObjectArrayElement(rowsArray, i)));
        if (!row) return failed(env);
        env->GetIntArrayRegion(row.get(), 0, n, reinterpret_cast<jint *>(dst + static_cast<std::size_t>(i) * n));
        if (env->ExceptionCheck()) return failed(env);
    }
    return 0;
}

int byteRows(JNIEnv *env, jobjectArray rowsArray, char *dst, int rows, int n) {
    for (int i = 0; i < rows; ++i) {
        Local<jbyteArray> row(env, static_cast<jbyteArray>(env->GetObjectArrayElement(rowsArray, i)));
        if (!row) return failed(env);
        env->GetByteArrayRegion(row.get(), 0, n, reinterpret_cast<jbyte *>(dst + static_cast<std::size_t>(i) * n));
        if (env->ExceptionCheck()) return failed(env);
    }
    return 0;
}
} // namespace

int jni_get_int_2array(JNIEnv *env, jobject obj, const char *name, int *dst, int rows, int n) {
    if (!dst || badCount(rows) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, static_cast<jobjectArray>(objectField(env, obj, name, "[[I")));
    if (!array) return failed(env);
    return intRows(env, array.get(), dst, rows, n);
}

int jni_get_int_3array(JNIEnv *env, jobject obj, const char *name, int *dst, int a, int b, int n) {
    if (!dst || badCount(a) || badCount(b) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, static_cast<jobjectArray>(objectField(env, obj, name, "[[[I")));
    if (!array) return failed(env);
    for (int i = 0; i < a; ++i) {
        Local<jobjectArray> plane(env, static_cast<jobjectArray>(env->GetObjectArrayElement(array.get(), i)));
        if (!plane) return failed(env);
        if (int rc = intRows(env, plane.get(), dst + static_cast<std::size_t>(i) * b * n, b, n)) return rc;
    }
    return 0;
}

int jni_set_int_array(JNIEnv *env, jobject obj, const char *name, const int *src, int n) {
    if (!obj || !src || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    if (!mayMakeObject(env)) return failed(env);
    Local<jintArray> array(env, env->NewIntArray(n));
    if (!array) return failed(env);
    env->SetIntArrayRegion(array.get(), 0, n, reinterpret_cast<const jint *>(src));
    if (env->ExceptionCheck()) return failed(env);
    return storeObject(env, obj, name, "[I", array.get());
}

jintArray jni_create_int_array_from_char(JNIEnv *env, const char *src, int n) {
    if (!src || badCount(n) || !mayMakeObject(env)) return nullptr;
    jintArray array = env->NewIntArray(n);
    if (!array) return nullptr;
    jint *elements = env->GetIntArrayElements(array, nullptr);
    if (!elements) {
        env->DeleteLocalRef(array);
        return nullptr;
    }
    for (int i = 0; i < n; ++i) elements[i] = static_cast<signed char>(src[i]);
    env->ReleaseIntArrayElements(array, elements, 0);
    return array;
}

int jni_char_array_from_int_array(JNIEnv *env, jobject obj, const char *name, char *dst, int len) {
    if (!dst || len <= 0) return BRELMOXJ_BAD_OBJECT;
    Local<jintArray> array(env, static_cast<jintArray>(objectField(env, obj, name, "[I")));
    if (!array) return failed(env);
    jsize k = env->GetArrayLength(array.get());
    if (k == 0) {
        dst[0] = 0;
        return 0;
    }
    jint *elements = env->GetIntArrayElements(array.get(), nullptr);
    if (!elements) return failed(env);
    for (jsize i = 0; i < k && i < len; ++i) dst[i] = static_cast<char>(elements[i] & 0xFF);
    env->ReleaseIntArrayElements(array.get(), elements, JNI_ABORT);
    return 0;
}

int jni_get_byte_array(JNIEnv *env, jobject obj, const char *name, char *dst, int n) {
    if (!dst || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jbyteArray> array(env, static_cast<jbyteArray>(objectField(env, obj, name, "[B")));
    if (!array) return failed(env);
    env->GetByteArrayRegion(array.get(), 0, n, reinterpret_cast<jbyte *>(dst));
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

int jni_set_byte_array(JNIEnv *env, jobject obj, const char *name, const char *src, int n) {
    if (!src || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jbyteArray> array(env, static_cast<jbyteArray>(objectField(env, obj, name, "[B")));
    if (!array) return failed(env);
    if (env->GetArrayLength(array.get()) < n) return BRELMOXJ_BAD_OBJECT; // left unchanged
    env->SetByteArrayRegion(array.get(), 0, n, reinterpret_cast<const jbyte *>(src));
    if (env->ExceptionCheck()) return failed(env);
    return 0;
}

int jni_get_byte_2array(JNIEnv *env, jobject obj, const char *name, char *dst, int rows, int n) {
    if (!dst || badCount(rows) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, static_cast<jobjectArray>(objectField(env, obj, name, "[[B")));
    if (!array) return failed(env);
    return byteRows(env, array.get(), dst, rows, n);
}

} // extern "C"
