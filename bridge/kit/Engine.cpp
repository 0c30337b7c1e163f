#include "bridge/kit/Engine.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Helpers.h"
#include "bridge/kit/Text.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace brelmoxj {

namespace {

// Extent of dimension level of an array field (declarations have at most three).
std::uint32_t extentAt(const Field &f, unsigned level) { return level < 3 ? f.dims[level] : 0; }

// Bytes from one element of dimension level to the next.
std::size_t strideAt(const Field &f, unsigned level) {
    std::size_t stride = f.elemSize;
    for (unsigned k = level + 1; k < f.rank && k < 3; ++k) stride *= f.dims[k];
    return stride;
}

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
int readBytePlanes(JNIEnv *env, jobjectArray planes, const Field &f, unsigned char *p) {
    if (!planes) return failed(env);
    const int b = static_cast<int>(f.dims[1]), n = static_cast<int>(f.dims[2]);
    for (std::uint32_t i = 0; i < f.dims[0]; ++i) {
        Local<jobjectArray> plane(env, static_cast<jobjectArray>(env->GetObjectArrayElement(planes, static_cast<jsize>(i))));
        if (int rc = readByteRows(env, plane.get(), reinterpret_cast<char *>(p + std::size_t(i) * b * n), b, n))
            return rc;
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
    const std::uint32_t n = extentAt(f, level);
    const std::size_t stride = strideAt(f, level);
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

int readField(JNIEnv *env, const Record &rec, const Field &f, const FieldsOf &fields, unsigned char *p,
              Reading &reading) {
    const int n0 = static_cast<int>(f.dims[0]), n1 = static_cast<int>(f.dims[1]), n2 = static_cast<int>(f.dims[2]);
    char *c = reinterpret_cast<char *>(p);
    const char *sig = signatureOf(f);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        jfieldID id = fields.id(f.name, sig);
        if (!id) return failed(env);
        storeInt(f, p, env->GetIntField(fields.obj(), id));
        return 0;
    }
    case Kind::Hundredths: {
        jfieldID id = fields.id(f.name, sig);
        if (!id) return failed(env);
        double d = env->GetShortField(fields.obj(), id) / 100.0;
        std::memcpy(p, &d, sizeof d);
        return 0;
    }
    case Kind::NameText:
        return 0; // names of this kind are only reported
    case Kind::Nested:
    case Kind::Records:
        break;
    default: {
        Local<jobject> value(env, fields.object(f.name, sig));
        switch (f.kind) {
        case Kind::Text: return readText(env, static_cast<jstring>(value.get()), c, f.dims[0]);
        case Kind::Block:
        case Kind::NamedBytes: return readBytes(env, static_cast<jbyteArray>(value.get()), c, n0);
        case Kind::SmallInts: return readSmallInts(env, static_cast<jintArray>(value.get()), c, n0);
        case Kind::Ints: {
            int *dst = reinterpret_cast<int *>(p);
            if (f.rank == 1) return readInts(env, static_cast<jintArray>(value.get()), dst, n0);
            if (f.rank == 2) return readIntRows(env, static_cast<jobjectArray>(value.get()), dst, n0, n1);
            return readIntPlanes(env, static_cast<jobjectArray>(value.get()), dst, n0, n1, n2);
        }
        case Kind::ByteTable:
            if (f.rank == 3) return readBytePlanes(env, static_cast<jobjectArray>(value.get()), f, p);
            return readByteRows(env, static_cast<jobjectArray>(value.get()), c, n0, n1);
        case Kind::TextTable: return readTextRows(env, static_cast<jobjectArray>(value.get()), c, n1, n0);
        default: return failed(env);
        }
    }
    }
    Local<jobject> value(env, fields.object(f.name, sig));
    if (env->ExceptionCheck()) return failed(env); // a missing field, not a null one
    if (!value) return -1;
    if (f.kind == Kind::Nested) return readElement(env, *f.sub, value.get(), p, rec.rule, reading);
    return readRecordArray(env, f, static_cast<jobjectArray>(value.get()), 0, p, rec.rule, reading);
}

// ---- C -> Java -------------------------------------------------------------------

// The lookups one build reuses (never kept past it): per record its class, its
// constructor and its field IDs, found on first use.
class BuildCache {
public:
    struct Entry {
        const Record *rec;
        jclass cls;
        bool owned;
        jmethodID init;
        std::vector<jfieldID> ids;
    };

    explicit BuildCache(JNIEnv *env) : env_(env) {}
    ~BuildCache() {
        for (Entry &e : entries_)
            if (e.owned && e.cls) env_->DeleteGlobalRef(e.cls);
    }
    BuildCache(const BuildCache &) = delete;
    BuildCache &operator=(const BuildCache &) = delete;

    // rec's entry, its class given (cls) or found; null when the class cannot be found.
    Entry *entry(const Record &rec, jclass cls = nullptr) {
        for (Entry &e : entries_)
            if (e.rec == &rec) return &e;
        // A found class is held by a global reference until the build ends: a record
        // holds more records than a native's local references may number.
        jclass found = cls;
        if (!found) {
            Local<jclass> local(env_, find_class(env_, rec.cls));
            if (!local) return nullptr;
            found = static_cast<jclass>(env_->NewGlobalRef(local.get()));
            if (!found) return nullptr;
        }
        entries_.push_back(Entry{&rec, found, cls == nullptr, nullptr, std::vector<jfieldID>(rec.count, nullptr)});
        return &entries_.back();
    }
    // Field i's ID; null (NoSuchFieldError pending) when the class lacks it.
    jfieldID id(Entry &e, std::size_t i) {
        if (!e.ids[i]) e.ids[i] = env_->GetFieldID(e.cls, e.rec->fields[i].name, signatureOf(e.rec->fields[i]));
        return e.ids[i];
    }

private:
    JNIEnv *env_;
    std::deque<Entry> entries_; // stable addresses while nested records are added
};

// True when a successful build sets every field of rec (numbers, tables and records
// only): its objects need not run their constructors, whose values would all be
// replaced. Records with texts or byte blocks keep what the constructor made.
bool setsEveryField(const Record &rec) {
    for (std::size_t i = 0; i < rec.count; ++i) {
        switch (rec.fields[i].kind) {
        case Kind::Text: case Kind::NameText: case Kind::Block: case Kind::NamedBytes:
            return false;
        default:
            break;
        }
    }
    return true;
}

jobject buildWith(JNIEnv *env, const Record &rec, const void *in, BuildCache &cache, jclass cls = nullptr);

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
    const jsize n = static_cast<jsize>(extentAt(f, level));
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
    const std::size_t stride = strideAt(f, level);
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

// The Java array of rank - level dimensions of the record array at p. The elements
// of a one-level array share their class, found once.
jobject newRecordArray(JNIEnv *env, const Field &f, unsigned level, const unsigned char *p, BuildCache &cache) {
    const jsize n = static_cast<jsize>(extentAt(f, level));
    const std::size_t stride = strideAt(f, level);
    unsigned below = f.rank - level - 1;
    BuildCache::Entry *element = below == 0 ? cache.entry(*f.sub) : nullptr;
    Local<jclass> rowClass(env, below == 0 ? nullptr : find_class(env, below == 1 ? f.sub->arraySig : f.sub->array2Sig));
    jclass elementClass = below == 0 ? (element ? element->cls : nullptr) : rowClass.get();
    if (!elementClass || !mayMakeObject(env)) return nullptr;
    jobjectArray array = env->NewObjectArray(n, elementClass, nullptr);
    if (!array) return nullptr;
    for (jsize i = 0; i < n; ++i) {
        Local<jobject> made(env, below == 0 ? buildWith(env, *f.sub, p + i * stride, cache)
                                            : newRecordArray(env, f, level + 1, p + i * stride, cache));
        if (!made) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, i, made.get());
        if (env->ExceptionCheck()) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
    }
    return array;
}

// Stores a new value made for field i (null: the build fails).
bool storeMade(JNIEnv *env, BuildCache &cache, BuildCache::Entry &e, std::size_t i, jobject obj, jobject made) {
    Local<jobject> value(env, made);
    if (!value) return failed(env), false;
    jfieldID id = cache.id(e, i);
    if (!id) return failed(env), false;
    env->SetObjectField(obj, id, value.get());
    return !clearPending(env);
}

// Sets field i of obj; false when the build fails.
bool buildField(JNIEnv *env, BuildCache &cache, BuildCache::Entry &e, std::size_t i, jobject obj,
                const unsigned char *p) {
    const Field &f = e.rec->fields[i];
    const char *c = reinterpret_cast<const char *>(p);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        jfieldID id = cache.id(e, i);
        if (!id) return false;
        env->SetIntField(obj, id, loadInt(f, p));
        return true;
    }
    case Kind::Hundredths: {
        jfieldID id = cache.id(e, i);
        if (!id) return false;
        double d;
        std::memcpy(&d, p, sizeof d);
        env->SetShortField(obj, id, hundredthsOf(d));
        return true;
    }
    case Kind::Text:
        // Not checked: a text that cannot be set keeps what the constructor made.
        if (setTextField(env, obj, e.cls, f.name, c, f.dims[0])) clearPending(env);
        return true;
    case Kind::NameText:
        if (jni_set_string_unicode(env, obj, f.name, c, static_cast<int>(f.dims[0]))) clearPending(env);
        return true;
    case Kind::Block: {
        // The object's own array receives the bytes; one that is null or short fails.
        jfieldID id = cache.id(e, i);
        if (!id) return false;
        Local<jbyteArray> array(env, static_cast<jbyteArray>(env->GetObjectField(obj, id)));
        return writeBytes(env, array.get(), c, static_cast<int>(f.dims[0])) == 0;
    }
    case Kind::NamedBytes: {
        // All n bytes into the object's own array (null or short fails), then the
        // String <name>_str of the bytes before the first NUL, not checked.
        jfieldID id = cache.id(e, i);
        if (!id) return false;
        Local<jbyteArray> array(env, static_cast<jbyteArray>(env->GetObjectField(obj, id)));
        if (writeBytes(env, array.get(), c, static_cast<int>(f.dims[0])) != 0) return false;
        char strName[96];
        std::snprintf(strName, sizeof strName, "%s_str", f.name);
        if (jni_set_string_unicode(env, obj, strName, c, static_cast<int>(f.dims[0]))) clearPending(env);
        return true;
    }
    case Kind::SmallInts:
        return storeMade(env, cache, e, i, obj, jni_create_int_array_from_char(env, c, static_cast<int>(f.dims[0])));
    case Kind::Ints:
    case Kind::ByteTable:
        return storeMade(env, cache, e, i, obj, newPrimitiveArrays(env, f, 0, p, f.kind == Kind::Ints));
    case Kind::TextTable:
        return storeMade(env, cache, e, i, obj, newTextTable(env, f, p));
    case Kind::Nested:
        return storeMade(env, cache, e, i, obj, buildWith(env, *f.sub, p, cache));
    case Kind::Records:
        return storeMade(env, cache, e, i, obj, newRecordArray(env, f, 0, p, cache));
    }
    return false;
}

jobject buildWith(JNIEnv *env, const Record &rec, const void *in, BuildCache &cache, jclass cls) {
    if (!in) return nullptr;
    BuildCache::Entry *e = cache.entry(rec, cls);
    if (!e) {
        clearPending(env);
        return nullptr;
    }
    if (!e->init) e->init = env->GetMethodID(e->cls, "<init>", "()V");
    jobject obj = nullptr;
    if (e->init && mayMakeObject(env))
        obj = setsEveryField(rec) ? env->AllocObject(e->cls) : env->NewObject(e->cls, e->init);
    if (!obj) {
        clearPending(env);
        return nullptr;
    }
    const auto *base = static_cast<const unsigned char *>(in);
    for (std::size_t i = 0; i < rec.count; ++i) {
        if (!buildField(env, cache, *e, i, obj, base + rec.fields[i].offset)) {
            clearPending(env);
            env->DeleteLocalRef(obj);
            return nullptr;
        }
    }
    return obj;
}

} // namespace

int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    if (!obj || !out) return -1;
    FieldsOf fields(env, obj);
    auto *base = static_cast<unsigned char *>(out);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (int rc = readField(env, rec, f, fields, base + f.offset, reading)) return rc;
    }
    return 0;
}

jobject buildRecord(JNIEnv *env, const Record &rec, const void *in, jclass cls) {
    if (!in) return nullptr;
    BuildCache cache(env);
    return buildWith(env, rec, in, cache, cls);
}

} // namespace brelmoxj
