// The field-level helpers (C linkage) and the value-level pieces they share with the
// engine.
#include "bridge/kit/Helpers.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Text.h"

#include <cstring>
#include <memory>
#include <new>

namespace brelmoxj {

// Clears whatever exception is pending and returns 2817, so a helper that reports failure by code
// leaves nothing pending for its caller.
int failed(JNIEnv *env) {
    env->ExceptionClear();
    return BRELMOXJ_BAD_OBJECT;
}

// Reports whether an exception was pending and clears it; buildRecord uses this to drop an object
// whose build threw.
bool clearPending(JNIEnv *env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Throws an OutOfMemoryError with an empty message and always answers false, so a caller can
// return its result directly. When the class itself cannot be found, the exception from FindClass
// stays pending instead.
bool refuseObject(JNIEnv *env) {
    jclass oom = env->FindClass("java/lang/OutOfMemoryError");
    if (oom) {
        env->ThrowNew(oom, "");
        env->DeleteLocalRef(oom);
    }
    return false;
}

// With the refuseStore test seam set, the store is not made and an ArrayStoreException is raised
// as if it had failed. Otherwise the result is whether SetObjectArrayElement left no exception
// pending, such as a wrong element type or an index out of bounds.
bool storeElement(JNIEnv *env, jobjectArray array, int i, jobject element) {
    if (seam::refuseStore()) {
        jclass store = env->FindClass("java/lang/ArrayStoreException");
        if (store) {
            env->ThrowNew(store, "");
            env->DeleteLocalRef(store);
        }
        return false;
    }
    env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
    return !env->ExceptionCheck();
}

// Decodes n field bytes into UTF-16 units, one unit reserved per input byte, and makes a string of
// the count decodeFieldText reports. Up to 256 units stay on the stack; n = 300 takes a heap
// buffer of 300 units, and failing to get it throws OutOfMemoryError and returns null.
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
    // When mayMakeObject refuses, null is returned and the decoded units are dropped.
    if (!mayMakeObject(env)) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t), "UTF-16 units");
    return env->NewString(reinterpret_cast<const jchar *>(units), static_cast<jsize>(count));
}

// Zeroes all len bytes first, so the copy always ends in NUL and the rest is padding. At most len
// - 1 bytes are kept, as cutModifiedUtf8 decides: with len = 8, buf[7] stays 0. The result is -1
// when len is 0 or the characters cannot be had. str must not be null; readText tests for that.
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

// Stores n bytes of text as a new String in field name; 0 or 2817 with the exception cleared.
int setTextField(JNIEnv *env, jobject obj, jclass cls, const char *name, const char *field, std::size_t n) {
    Local<jstring> text(env, newText(env, field, n));
    if (!text) return failed(env);
    return FieldsOf(env, obj, cls).store(name, "Ljava/lang/String;", text.get());
}

// A field that cannot be found, or a set that raises, gives 2817 with the exception cleared.
int FieldsOf::store(const char *name, const char *sig, jobject value) const {
    jfieldID f = id(name, sig);
    if (!f) return failed(env_);
    env_->SetObjectField(obj_, f, value);
    if (env_->ExceptionCheck()) return failed(env_);
    return 0;
}

// Uses the no-argument constructor only; null when the class has none (NoSuchMethodError pending)
// or mayMakeObject refuses.
jobject newObjectOf(JNIEnv *env, jclass cls) {
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (!init || !mayMakeObject(env)) return nullptr;
    return env->NewObject(cls, init);
}

// A null string leaves empty text in buf (when it has room) and gives 2817. failed also clears
// whatever the field lookup that produced the null left pending.
int readText(JNIEnv *env, jstring s, char *buf, std::size_t len) {
    if (!s) {
        if (len) buf[0] = 0;
        return failed(env);
    }
    return copyJavaText(env, s, buf, len) < 0 ? failed(env) : 0;
}

// Copies the first n ints. A shorter array raises ArrayIndexOutOfBoundsException, which becomes
// 2817.
int readInts(JNIEnv *env, jintArray a, int *dst, int n) {
    if (!a) return failed(env);
    env->GetIntArrayRegion(a, 0, n, reinterpret_cast<jint *>(dst));
    return env->ExceptionCheck() ? failed(env) : 0;
}

// Row-major: row i lands at dst + i * n, so with count = 3 and n = 4, row 2 starts at dst + 8. The
// first failing row, null ones included, stops the read with its code.
int readIntRows(JNIEnv *env, jobjectArray rows, int *dst, int count, int n) {
    if (!rows) return failed(env);
    for (int i = 0; i < count; ++i) {
        Local<jintArray> row(env, static_cast<jintArray>(env->GetObjectArrayElement(rows, i)));
        if (int rc = readInts(env, row.get(), dst + static_cast<std::size_t>(i) * n, n)) return rc;
    }
    return 0;
}

// Plane i lands at dst + i * b * n: with a = 2, b = 3 and n = 4, plane 1 starts at dst + 12.
int readIntPlanes(JNIEnv *env, jobjectArray planes, int *dst, int a, int b, int n) {
    if (!planes) return failed(env);
    for (int i = 0; i < a; ++i) {
        Local<jobjectArray> plane(env, static_cast<jobjectArray>(env->GetObjectArrayElement(planes, i)));
        if (int rc = readIntRows(env, plane.get(), dst + static_cast<std::size_t>(i) * b * n, b, n)) return rc;
    }
    return 0;
}

int readBytes(JNIEnv *env, jbyteArray a, char *dst, int n) {
    if (!a) return failed(env);
    env->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte *>(dst));
    return env->ExceptionCheck() ? failed(env) : 0;
}

// Same layout as readIntRows, one byte per element.
int readByteRows(JNIEnv *env, jobjectArray rows, char *dst, int count, int n) {
    if (!rows) return failed(env);
    for (int i = 0; i < count; ++i) {
        Local<jbyteArray> row(env, static_cast<jbyteArray>(env->GetObjectArrayElement(rows, i)));
        if (int rc = readBytes(env, row.get(), dst + static_cast<std::size_t>(i) * n, n)) return rc;
    }
    return 0;
}

// Reads the smaller of the array length and count. Rows past the array's end keep what table held.
// Each row occupies width bytes, with at most width - 1 characters and a NUL. A null element ends
// the read with 2817 after emptying its row.
int readTextRows(JNIEnv *env, jobjectArray rows, char *table, int width, int count) {
    if (!rows) return failed(env);
    jsize length = env->GetArrayLength(rows);
    for (jsize i = 0; i < length && i < count; ++i) {
        Local<jstring> element(env, static_cast<jstring>(env->GetObjectArrayElement(rows, i)));
        if (int rc = readText(env, element.get(), table + static_cast<std::size_t>(i) * width,
                              static_cast<std::size_t>(width)))
            return rc;
    }
    return 0;
}

// Keeps the low 8 bits of each int, so 300 becomes 44. An empty array writes a single 0. Otherwise
// min(length, len) bytes are written with no terminator added. JNI_ABORT releases the elements
// without copying back, as they were only read.
int readSmallInts(JNIEnv *env, jintArray a, char *dst, int len) {
    if (!a) return failed(env);
    jsize k = env->GetArrayLength(a);
    if (k == 0) {
        dst[0] = 0;
        return 0;
    }
    jint *elements = env->GetIntArrayElements(a, nullptr);
    if (!elements) return failed(env);
    for (jsize i = 0; i < k && i < len; ++i) dst[i] = static_cast<char>(elements[i] & 0xFF);
    env->ReleaseIntArrayElements(a, elements, JNI_ABORT);
    return 0;
}

// An array shorter than n gives 2817 without raising anything or touching the array.
int writeBytes(JNIEnv *env, jbyteArray a, const char *src, int n) {
    if (!a) return failed(env);
    if (env->GetArrayLength(a) < n) return BRELMOXJ_BAD_OBJECT; // left unchanged
    env->SetByteArrayRegion(a, 0, n, reinterpret_cast<const jbyte *>(src));
    return env->ExceptionCheck() ? failed(env) : 0;
}

namespace {
// Only negative counts are refused; zero is a valid count.
bool badCount(int n) { return n < 0; }

// The cast trusts sig to name a Java type that matches T.
template <class T>
T fieldValue(JNIEnv *env, jobject obj, const char *name, const char *sig) {
    return static_cast<T>(FieldsOf(env, obj).object(name, sig));
}
} // namespace

} // namespace brelmoxj

using namespace brelmoxj;

extern "C" {

// Replaces the NoClassDefFoundError with a ClassNotFoundException that names the class; the result
// is then null.
jclass find_class(JNIEnv *env, const char *name) {
    jclass cls = env->FindClass(name);
    if (!cls) {
        env->ExceptionClear(); // NoClassDefFoundError gives way to the readable one
        classNotFoundThrow(env, name);
    }
    return cls;
}

// When the class cannot be found, the ClassNotFoundException from find_class is what stays
// pending.
void throw_new(JNIEnv *env, const char *name, const char *message) {
    jclass cls = find_class(env, name);
    if (!cls) return;
    env->ThrowNew(cls, message);
    env->DeleteLocalRef(cls);
}

// Stops the recursion that would follow if ClassNotFoundException itself could not be found:
// throw_new would call find_class, which would call back here. In that case nothing is left
// pending, since find_class already cleared its error.
void classNotFoundThrow(JNIEnv *env, const char *name) {
    if (std::strcmp(name, "java/lang/ClassNotFoundException") == 0) return;
    throw_new(env, "java/lang/ClassNotFoundException", name);
}

// 256 means no failure. Any pending exception is cleared first, so the one raised here is the only
// one. 0xFFFF becomes OutOfMemoryError, and any other code a DiskArrayException built with the
// code. Each lookup that fails leaves its own exception pending.
void errorThrow(JNIEnv *env, int code) {
    if (code == BRELMOXJ_NO_FAILURE) return;
    env->ExceptionClear();
    if (code == BRELMOXJ_NO_MEMORY) {
        throw_new(env, "java/lang/OutOfMemoryError", "");
        return;
    }
    jclass cls = find_class(env, "plenvor/str/diskarray/DiskArrayException");
    if (!cls) return; // ClassNotFoundException naming it is pending
    // Handing cls to a Local deletes the class reference on every return below.
    Local<jclass> owner(env, cls);
    jmethodID init = env->GetMethodID(cls, "<init>", "(I)V");
    if (!init) return;
    Local<jobject> error(env, env->NewObject(cls, init, static_cast<jint>(code)));
    if (!error) return;
    env->Throw(static_cast<jthrowable>(error.get()));
}

jobject jni_new_object(JNIEnv *env, const char *cls) {
    Local<jclass> c(env, find_class(env, cls));
    return c ? newObjectOf(env, c.get()) : nullptr;
}

// A negative n gives null with nothing pending. The elements start out null.
jobjectArray new_object_array(JNIEnv *env, const char *cls, int n) {
    if (badCount(n)) return nullptr;
    Local<jclass> c(env, find_class(env, cls));
    if (!c || !mayMakeObject(env)) return nullptr;
    return env->NewObjectArray(n, c.get(), nullptr);
}

// -1 on a missing field leaves NoSuchFieldError pending; callers must check for the exception,
// since -1 can also be a real value.
int jni_get_int(JNIEnv *env, jobject obj, const char *name) {
    FieldsOf fields(env, obj);
    jfieldID f = fields.id(name, "I");
    return f ? env->GetIntField(obj, f) : -1;
}

int jni_set_int(JNIEnv *env, jobject obj, const char *name, int value) {
    FieldsOf fields(env, obj);
    jfieldID f = fields.id(name, "I");
    if (!f) return failed(env);
    env->SetIntField(obj, f, value);
    return env->ExceptionCheck() ? failed(env) : 0;
}

// The short holds hundredths: 1234 reads as 12.34. A missing field gives -1.0 with the error
// pending.
double jni_get_double_from_short(JNIEnv *env, jobject obj, const char *name) {
    FieldsOf fields(env, obj);
    jfieldID f = fields.id(name, "S");
    return f ? env->GetShortField(obj, f) / 100.0 : -1.0;
}

// The double is stored in hundredths through hundredthsOf; a missing field or a failing set gives
// 2817.
int jni_set_short_from_double(JNIEnv *env, jobject obj, const char *name, double value) {
    FieldsOf fields(env, obj);
    jfieldID f = fields.id(name, "S");
    if (!f) return failed(env);
    env->SetShortField(obj, f, hundredthsOf(value));
    return env->ExceptionCheck() ? failed(env) : 0;
}

jobject jni_get_object(JNIEnv *env, jobject obj, const char *name, const char *sig) {
    return FieldsOf(env, obj).object(name, sig);
}

int jni_set_object(JNIEnv *env, jobject obj, const char *name, const char *sig, jobject value) {
    return FieldsOf(env, obj).store(name, sig, value);
}

// text must be NUL-terminated; its strlen bytes are decoded as in newText.
int jni_set_string(JNIEnv *env, jobject obj, const char *name, const char *text) {
    if (!obj || !text) return BRELMOXJ_BAD_OBJECT;
    FieldsOf fields(env, obj);
    return setTextField(env, obj, fields.cls(), name, text, std::strlen(text));
}

int jni_get_string(JNIEnv *env, jobject obj, const char *name, char *buf, int len) {
    if (!buf || len <= 0) return BRELMOXJ_BAD_OBJECT;
    Local<jstring> str(env, fieldValue<jstring>(env, obj, name, "Ljava/lang/String;"));
    return readText(env, str.get(), buf, static_cast<std::size_t>(len));
}

// An empty string, like a null one, gives 2817 and leaves buf all zero.
int jni_jstring_to_char_array(JNIEnv *env, jstring str, char *buf, int len) {
    if (!buf || len <= 0) return BRELMOXJ_BAD_OBJECT;
    std::memset(buf, 0, static_cast<std::size_t>(len));
    if (!str || env->GetStringUTFLength(str) == 0) return BRELMOXJ_BAD_OBJECT;
    return readText(env, str, buf, static_cast<std::size_t>(len));
}

// Copies all n bytes into a byte array and builds the String(byte[], int, int) with the platform's
// default charset. The length stops at the first NUL within n: for "ab\0cd" with n = 5 it is 2.
// mayMakeObject is asked before each object is made.
int jni_set_string_unicode(JNIEnv *env, jobject obj, const char *name, const char *bytes, int n) {
    if (!obj || !bytes || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jclass> stringClass(env, find_class(env, "java/lang/String"));
    if (!stringClass) return failed(env);
    jmethodID init = env->GetMethodID(stringClass.get(), "<init>", "([BII)V");
    if (!init || !mayMakeObject(env)) return failed(env);
    Local<jbyteArray> array(env, env->NewByteArray(n));
    if (!array) return failed(env);
    env->SetByteArrayRegion(array.get(), 0, n, reinterpret_cast<const jbyte *>(bytes));
    if (env->ExceptionCheck()) return failed(env);
    jint length = static_cast<jint>(strnlen(bytes, static_cast<std::size_t>(n)));
    if (!mayMakeObject(env)) return failed(env);
    Local<jobject> text(env, env->NewObject(stringClass.get(), init, array.get(), 0, length));
    if (!text) return failed(env);
    return FieldsOf(env, obj).store(name, "Ljava/lang/String;", text.get());
}

// Rows lie width bytes apart in table; each becomes a String of its own.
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
    return FieldsOf(env, obj).store(name, "[Ljava/lang/String;", array.get());
}

// Rows beyond the array's length keep what table held.
int jni_get_str_array(JNIEnv *env, jobject obj, const char *name, char *table, int width, int rows) {
    if (!table || width <= 0 || badCount(rows)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, fieldValue<jobjectArray>(env, obj, name, "[Ljava/lang/String;"));
    return readTextRows(env, array.get(), table, width, rows);
}

int jni_get_int_array(JNIEnv *env, jobject obj, const char *name, int *dst, int n) {
    if (!dst || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jintArray> array(env, fieldValue<jintArray>(env, obj, name, "[I"));
    return readInts(env, array.get(), dst, n);
}

int jni_get_int_2array(JNIEnv *env, jobject obj, const char *name, int *dst, int rows, int n) {
    if (!dst || badCount(rows) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, fieldValue<jobjectArray>(env, obj, name, "[[I"));
    return readIntRows(env, array.get(), dst, rows, n);
}

// The destination is laid out as a planes, each of b rows of n ints.
int jni_get_int_3array(JNIEnv *env, jobject obj, const char *name, int *dst, int a, int b, int n) {
    if (!dst || badCount(a) || badCount(b) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, fieldValue<jobjectArray>(env, obj, name, "[[[I"));
    return readIntPlanes(env, array.get(), dst, a, b, n);
}

// Stores a new int array holding n ints, replacing whatever array the field held.
int jni_set_int_array(JNIEnv *env, jobject obj, const char *name, const int *src, int n) {
    if (!obj || !src || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    if (!mayMakeObject(env)) return failed(env);
    Local<jintArray> array(env, env->NewIntArray(n));
    if (!array) return failed(env);
    env->SetIntArrayRegion(array.get(), 0, n, reinterpret_cast<const jint *>(src));
    if (env->ExceptionCheck()) return failed(env);
    return FieldsOf(env, obj).store(name, "[I", array.get());
}

// Each char is sign-extended, so 0xFF becomes -1. Release mode 0 copies the elements back into the
// array. When the elements cannot be had, the new array's reference is deleted before null is
// returned.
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
    Local<jintArray> array(env, fieldValue<jintArray>(env, obj, name, "[I"));
    return readSmallInts(env, array.get(), dst, len);
}

int jni_get_byte_array(JNIEnv *env, jobject obj, const char *name, char *dst, int n) {
    if (!dst || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jbyteArray> array(env, fieldValue<jbyteArray>(env, obj, name, "[B"));
    return readBytes(env, array.get(), dst, n);
}

// Writes into the array the field already holds rather than replacing it, so that array must have
// at least n elements.
int jni_set_byte_array(JNIEnv *env, jobject obj, const char *name, const char *src, int n) {
    if (!src || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jbyteArray> array(env, fieldValue<jbyteArray>(env, obj, name, "[B"));
    return writeBytes(env, array.get(), src, n);
}

int jni_get_byte_2array(JNIEnv *env, jobject obj, const char *name, char *dst, int rows, int n) {
    if (!dst || badCount(rows) || badCount(n)) return BRELMOXJ_BAD_OBJECT;
    Local<jobjectArray> array(env, fieldValue<jobjectArray>(env, obj, name, "[[B"));
    return readByteRows(env, array.get(), dst, rows, n);
}

} // extern "C"

// The kept buffers of the allocator go back to the system when the virtual machine
// unloads the library (the library registers nothing and has no load hook).
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM *, void *) { brelmoxj::giveBackKept(); }
