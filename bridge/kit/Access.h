// Internal pieces the helpers, the engine and the shapes share.
#ifndef BRELMOXJ_KIT_ACCESS_H
#define BRELMOXJ_KIT_ACCESS_H

#include "bridge/kit/Alloc.h"

#include <jni.h>

#include <cstddef>

namespace brelmoxj {

// A local reference released when it goes out of scope.
template <class T>
class Local {
public:
    Local(JNIEnv *env, T ref) : env_(env), ref_(ref) {}
    ~Local() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    Local(const Local &) = delete;
    Local &operator=(const Local &) = delete;
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    T release() {
        T r = ref_;
        ref_ = nullptr;
        return r;
    }

private:
    JNIEnv *env_;
    T ref_;
};

// Turns a failed access into 2817: the exception the VM raised is cleared, so no JNI
// call runs with one pending and Java sees only what the bridge throws.
int failed(JNIEnv *env);
// Clears a pending exception; true when there was one.
bool clearPending(JNIEnv *env);

// A String of the C text bytes[0..n) (up to its first NUL): modified UTF-8 decoded,
// any other byte taken as its ISO-8859-1 character. Null when it cannot be made
// (the VM's exception left pending).
jstring newText(JNIEnv *env, const char *bytes, std::size_t n);

// Java objects, arrays and strings the bridge makes pass here first: test builds can
// refuse one (OutOfMemoryError pending, as the VM raises it). Inline: without the seams
// it is true at no cost, once per object the builders make.
bool refuseObject(JNIEnv *env); // raises the OutOfMemoryError; false
inline bool mayMakeObject(JNIEnv *env) { return !seam::refuseJavaObject() || refuseObject(env); }

// Stores element at index i of array; false when the store leaves an exception pending
// (test builds can make one do so: an ArrayStoreException, as the VM raises it).
bool storeElement(JNIEnv *env, jobjectArray array, int i, jobject element);

// Copies the modified UTF-8 text of str into buf (len bytes): at most len-1 bytes,
// never cut inside a character, zero-filled to the end. Returns the copied length,
// or -1 when the characters cannot be had (buf then holds an empty text).
long copyJavaText(JNIEnv *env, jstring str, char *buf, std::size_t len);

// Sets the String field name of obj to the C text field[0..n); 0 or 2817.
int setTextField(JNIEnv *env, jobject obj, jclass cls, const char *name, const char *field, std::size_t n);

// The fields of one object: its class is had once, each field's ID by name and
// signature (the lookups one call may reuse).
class FieldsOf {
public:
    FieldsOf(JNIEnv *env, jobject obj) : env_(env), obj_(obj), cls_(env, obj ? env->GetObjectClass(obj) : nullptr) {}
    FieldsOf(JNIEnv *env, jobject obj, jclass cls) : env_(env), obj_(obj), cls_(env, nullptr), shared_(cls) {}
    jclass cls() const { return shared_ ? shared_ : cls_.get(); }
    // The field's ID; null (NoSuchFieldError pending) when it is missing.
    jfieldID id(const char *name, const char *sig) const {
        return cls() ? env_->GetFieldID(cls(), name, sig) : nullptr;
    }
    // An object field's value as a new local reference; null for a null field (no
    // exception) or a missing one (exception pending).
    jobject object(const char *name, const char *sig) const {
        jfieldID f = id(name, sig);
        return f ? env_->GetObjectField(obj_, f) : nullptr;
    }
    // Stores value into an object field; 0 or 2817.
    int store(const char *name, const char *sig, jobject value) const;
    jobject obj() const { return obj_; }

private:
    JNIEnv *env_;
    jobject obj_;
    Local<jclass> cls_;
    jclass shared_ = nullptr;
};

// Value-level reads and writes the helpers and the engine share; each 0 or 2817 (a
// null array or row, a short array, an exception: cleared).
int readText(JNIEnv *env, jstring s, char *buf, std::size_t len);
int readInts(JNIEnv *env, jintArray a, int *dst, int n);
int readIntRows(JNIEnv *env, jobjectArray rows, int *dst, int count, int n);
int readIntPlanes(JNIEnv *env, jobjectArray planes, int *dst, int a, int b, int n);
int readBytes(JNIEnv *env, jbyteArray a, char *dst, int n);
int readByteRows(JNIEnv *env, jobjectArray rows, char *dst, int count, int n);
int readTextRows(JNIEnv *env, jobjectArray rows, char *table, int width, int count);
int readSmallInts(JNIEnv *env, jintArray a, char *dst, int len);
// Writes n bytes into an existing byte[] (null or shorter than n: 2817, unchanged).
int writeBytes(JNIEnv *env, jbyteArray a, const char *src, int n);

// A new object of cls through its constructor "()V"; null when it cannot be made.
jobject newObjectOf(JNIEnv *env, jclass cls);

} // namespace brelmoxj

#endif // BRELMOXJ_KIT_ACCESS_H
