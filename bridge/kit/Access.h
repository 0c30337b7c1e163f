// Internal pieces the helpers, the engine and the shapes share.
#ifndef BRELMOXJ_KIT_ACCESS_H
#define BRELMOXJ_KIT_ACCESS_H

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
// refuse one (OutOfMemoryError pending, as the VM raises it).
bool mayMakeObject(JNIEnv *env);

// Copies the modified UTF-8 text of str into buf (len bytes): at most len-1 bytes,
// never cut inside a character, zero-filled to the end. Returns the copied length,
// or -1 when the characters cannot be had (buf then holds an empty text).
long copyJavaText(JNIEnv *env, jstring str, char *buf, std::size_t len);

// Sets the String field name of obj to the C text field[0..n); 0 or 2817.
int setTextField(JNIEnv *env, jobject obj, jclass cls, const char *name, const char *field, std::size_t n);

} // namespace brelmoxj

#endif // BRELMOXJ_KIT_ACCESS_H
