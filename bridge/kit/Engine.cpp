#include "bridge/kit/Engine.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Helpers.h"

#include <cstdint>
#include <cstring>

namespace brelmoxj {

namespace {

// ---- Java -> C -------------------------------------------------------------------

void storeInt(const Field &f, unsigned char *p, int v) {
    switch (f.kind) {
    case Kind::S16: case Kind::U16: {
        std::uint16_t w = static_cast<std::uint16_t>(v);
        std::memcpy(p, &w, 2);
        break;
    }
    case Kind::S8: case Kind::U8:
        *p = static_cast<unsigned char>(v & 0xFF);
        break;
    default:
        std::memcpy(p, &v, 4);
        break;
    }
}

// Reads the byte planes of a char[a][b][n] table.
int readBytePlanes(JNIEnv *env, jobject obj, const Field &f, unsigned char *p) {
    Local<jobjectArray> outer(env, static_cast<jobjectArray>(jni_get_object(env, obj, f.name, "[[[B")));
    if (!outer) return failed(env);
    const std::uint32_t b = f.dims[1], n = f.dims[2];
    for (std::uint32_t i = 0; i < f.dims[0]; ++i) {
        Local<jobjectArray> plane(env, static_cast<jobjectArray>(env->GetObjectArrayElement(outer.get(), i)));
        if (!plane) return failed(env);
        for (std::uint32_t j = 0; j < b; ++j) {
            Local<jbyteArray> row(env, static_cast<jbyteArray>(env->GetObjectArrayElement(plane.get(), j)));
            if (!row) return failed(env);
            env->GetByteArrayRegion(row.get(), 0, n, reinterpret_cast<jbyte *>(p + (std::size_t(i) * b + j) * n));
            if (env->ExceptionCheck()) return failed(env);
        }
    }
    return 0;
}

int readElement(JNIEnv *env, const Record &sub, jobject element, unsigned char *slot, Rule rule, Reading &reading) {
    if (!element) {
        // make_<Sub> of a null object is -1; a rule that does not examine it goes on.
        if (rule == Rule::AtOnce) return -1;
        reading.gap = true;
        return 0;
    }
    int rc = readRecord(env, sub, element, slot, reading);
    if (rc != 0) {
        if (rule == Rule::AtOnce) return rc;
        reading.gap = true;
    }
    return 0;
}

// Walks dims[level..rank) of a record array: Java sub-arrays that are null or missing
// return -1; a Java array shorter than its C length leaves a gap.
int readRecordArray(JNIEnv *env, const Field &f, jobjectArray array, unsigned level, unsigned char *p, Rule rule,
                    Reading &reading) {
    const std::uint32_t n = f.dims[level];
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank; ++k) stride *= f.dims[k];
    jsize length = env->GetArrayLength(array);
    if (level + 1 == f.rank) {
        std::uint32_t upTo = static_cast<std::uint32_t>(length) < n ? static_cast<std::uint32_t>(length) : n;
        if (upTo < n) reading.gap = true;
        for (std::uint32_t i = 0; i < upTo; ++i) {
            Local<jobject> element(env, env->GetObjectArrayElement(array, static_cast<jsize>(i)));
            if (env->ExceptionCheck()) return failed(env);
            if (int rc = readElement(env, *f.sub, element.get(), p + i * stride, rule, reading)) return rc;
        }
        return 0;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (static_cast<jsize>(i) >= length) return -1;
        Local<jobjectArray> row(env, static_cast<jobjectArray>(env->GetObjectArrayElement(array, static_cast<jsize>(i))));
        if (env->ExceptionCheck()) return failed(env);
        if (!row) return -1;
        if (int rc = readRecordArray(env, f, row.get(), level + 1, p + i * stride, rule, reading)) return rc;
    }
    return 0;
}

int readField(JNIEnv *env, const Record &rec, const Field &f, jobject obj, unsigned char *p, Reading &reading) {
    const int n0 = static_cast<int>(f.dims[0]), n1 = static_cast<int>(f.dims[1]), n2 = static_cast<int>(f.dims[2]);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        int v = jni_get_int(env, obj, f.name);
        if (env->ExceptionCheck()) return failed(env);
        storeInt(f, p, v);
        return 0;
    }
    case Kind::Hundredths: {
        double d = jni_get_double_from_short(env, obj, f.name);
        if (env->ExceptionCheck()) return failed(env);
        std::memcpy(p, &d, sizeof d);
        return 0;
    }
    case Kind::Text:
        return jni_get_string(env, obj, f.name, reinterpret_cast<char *>(p), n0) ? failed(env) : 0;
    case Kind::NameText:
        return 0; // names of this kind are only reported
    case Kind::Block:
        return jni_get_byte_array(env, obj, f.name, reinterpret_cast<char *>(p), n0) ? failed(env) : 0;
    case Kind::SmallInts:
        return jni_char_array_from_int_array(env, obj, f.name, reinterpret_cast<char *>(p), n0) ? failed(env) : 0;
    case Kind::Ints: {
        int *dst = reinterpret_cast<int *>(p);
        int rc = f.rank == 1   ? jni_get_int_array(env, obj, f.name, dst, n0)
                 : f.rank == 2 ? jni_get_int_2array(env, obj, f.name, dst, n0, n1)
                               : jni_get_int_3array(env, obj, f.name, dst, n0, n1, n2);
        return rc ? failed(env) : 0;
    }
    case Kind::ByteTable:
        if (f.rank == 3) return readBytePlanes(env, obj, f, p);
        return jni_get_byte_2array(env, obj, f.name, reinterpret_cast<char *>(p), n0, n1) ? failed(env) : 0;
    case Kind::TextTable:
        return jni_get_str_array(env, obj, f.name, reinterpret_cast<char *>(p), n1, n0) ? failed(env) : 0;
    case Kind::Nested: {
        Local<jobject> nested(env, jni_get_object(env, obj, f.name, f.sub->sig));
        if (env->ExceptionCheck()) return failed(env);
        if (!nested) return -1;
        return readElement(env, *f.sub, nested.get(), p, rec.rule, reading);
    }
    case Kind::Records: {
        Local<jobjectArray> array(env, static_cast<jobjectArray>(jni_get_object(env, obj, f.name, signatureOf(f))));
        if (env->ExceptionCheck()) return failed(env);
        if (!array) return -1;
        return readRecordArray(env, f, array.get(), 0, p, rec.rule, reading);
    }
    }
    return failed(env);
}

// ---- C -> Java -------------------------------------------------------------------

int loadInt(const Field &f, const unsigned char *p) {
    switch (f.kind) {
    case Kind::S16: { std::int16_t v; std::memcpy(&v, p, 2); return v; }
    case Kind::U16: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
    case Kind::S8: return static_cast<signed char>(*p);
    case Kind::U8: return *p;
    default: { int v; std::memcpy(&v, p, 4); return v; }
    }
}

// New nested primitive arrays for an int[..] or char[..] table (rank 1 to 3).
jobject newPrimitiveArrays(JNIEnv *env, const Field &f, unsigned level, const unsigned char *p, bool ints) {
    const jsize n = static_cast<jsize>(f.dims[level]);
    if (level + 1 == f.rank) {
        if (!mayMakeObject(env)) return nullptr;
        if (ints) {
            jintArray a = env->NewIntArray(n);
            if (a) env->SetIntArrayRegion(a, 0, n, reinterpret_cast<const jint *>(p));
            return a;
        }
        jbyteArray a = env->NewByteArray(n);
        if (a) env->SetByteArrayRegion(a, 0, n, reinterpret_cast<const jbyte *>(p));
        return a;
    }
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank; ++k) stride *= f.dims[k];
    static const char *const intRows[] = {"[I", "[[I"};
    static const char *const byteRows[] = {"[B", "[[B"};
    unsigned below = f.rank - level - 2; // 0: rows are one-level arrays
    const char *rowClass = ints ? intRows[below] : byteRows[below];
    jobjectArray outer = new_object_array(env, rowClass, n);
    if (!outer) return nullptr;
    for (jsize i = 0; i < n; ++i) {
        Local<jobject> row(env, newPrimitiveArrays(env, f, level + 1, p + i * stride, ints));
        if (!row) break;
        env->SetObjectArrayElement(outer, i, row.get());
        if (env->ExceptionCheck()) break;
        continue;
    }
    if (env->ExceptionCheck()) {
        env->DeleteLocalRef(outer);
        return nullptr;
    }
    return outer;
}

jobject newTextTable(JNIEnv *env, const Field &f, const unsigned char *p) {
    jobjectArray array = new_object_array(env, "java/lang/String", static_cast<int>(f.dims[0]));
    if (!array) return nullptr;
    for (std::uint32_t i = 0; i < f.dims[0]; ++i) {
        Local<jstring> row(env, newText(env, reinterpret_cast<const char *>(p + i * f.dims[1]), f.dims[1]));
        if (!row) break;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), row.get());
        if (env->ExceptionCheck()) break;
    }
    if (env->ExceptionCheck()) {
        env->DeleteLocalRef(array);
        return nullptr;
    }
    return array;
}

// The Java array of rank - level dimensions of the record array at p.
jobject newRecordArray(JNIEnv *env, const Field &f, unsigned level, const unsigned char *p) {
    const jsize n = static_cast<jsize>(f.dims[level]);
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank; ++k) stride *= f.dims[k];
    unsigned below = f.rank - level - 1;
    const char *elementClass = below == 0 ? f.sub->cls : below == 1 ? f.sub->arraySig : f.sub->array2Sig;
    jobjectArray array = new_object_array(env, elementClass, n);
    if (!array) return nullptr;
    for (jsize i = 0; i < n; ++i) {
        Local<jobject> element(env, below == 0 ? buildRecord(env, *f.sub, p + i * stride)
                                               : newRecordArray(env, f, level + 1, p + i * stride));
        if (!element) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, i, element.get());
        if (env->ExceptionCheck()) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
    }
    return array;
}

// Sets one field; false when the build fails.
bool buildField(JNIEnv *env, const Field &f, jobject obj, const unsigned char *p) {
    const char *sig = signatureOf(f);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8:
        return jni_set_int(env, obj, f.name, loadInt(f, p)) == 0;
    case Kind::Hundredths: {
        double d;
        std::memcpy(&d, p, sizeof d);
        return jni_set_short_from_double(env, obj, f.name, d) == 0;
    }
    case Kind::Text: {
        // Not checked: a text that cannot be set keeps what the constructor made.
        Local<jclass> cls(env, env->GetObjectClass(obj));
        if (setTextField(env, obj, cls.get(), f.name, reinterpret_cast<const char *>(p), f.dims[0])) clearPending(env);
        return true;
    }
    case Kind::NameText:
        if (jni_set_string_unicode(env, obj, f.name, reinterpret_cast<const char *>(p), static_cast<int>(f.dims[0])))
            clearPending(env);
        return true;
    case Kind::Block:
        // The object's own array receives the bytes; one that is null or short fails.
        return jni_set_byte_array(env, obj, f.name, reinterpret_cast<const char *>(p), static_cast<int>(f.dims[0])) == 0;
    case Kind::SmallInts: {
        Local<jintArray> array(env, jni_create_int_array_from_char(env, reinterpret_cast<const char *>(p),
                                                                   static_cast<int>(f.dims[0])));
        if (!array) return failed(env), false;
        return jni_set_object(env, obj, f.name, sig, array.get()) == 0;
    }
    case Kind::Ints:
    case Kind::ByteTable: {
        if (f.kind == Kind::Ints && f.rank == 1)
            return jni_set_int_array(env, obj, f.name, reinterpret_cast<const int *>(p), static_cast<int>(f.dims[0])) == 0;
        Local<jobject> array(env, newPrimitiveArrays(env, f, 0, p, f.kind == Kind::Ints));
        if (!array) return failed(env), false;
        return jni_set_object(env, obj, f.name, sig, array.get()) == 0;
    }
    case Kind::TextTable: {
        Local<jobject> array(env, newTextTable(env, f, p));
        if (!array) return failed(env), false;
        return jni_set_object(env, obj, f.name, sig, array.get()) == 0;
    }
    case Kind::Nested: {
        Local<jobject> nested(env, buildRecord(env, *f.sub, p));
        if (!nested) return false;
        return jni_set_object(env, obj, f.name, sig, nested.get()) == 0;
    }
    case Kind::Records: {
        Local<jobject> array(env, newRecordArray(env, f, 0, p));
        if (!array) return failed(env), false;
        return jni_set_object(env, obj, f.name, sig, array.get()) == 0;
    }
    }
    return false;
}

} // namespace

int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    if (!obj || !out) return -1;
    auto *base = static_cast<unsigned char *>(out);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (int rc = readField(env, rec, f, obj, base + f.offset, reading)) return rc;
    }
    return 0;
}

jobject buildRecord(JNIEnv *env, const Record &rec, const void *in) {
    if (!in) return nullptr;
    jobject obj = jni_new_object(env, rec.cls);
    if (!obj) {
        clearPending(env);
        return nullptr;
    }
    const auto *base = static_cast<const unsigned char *>(in);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (!buildField(env, f, obj, base + f.offset)) {
            clearPending(env);
            env->DeleteLocalRef(obj);
            return nullptr;
        }
    }
    return obj;
}

} // namespace brelmoxj
