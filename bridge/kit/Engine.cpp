#include "bridge/kit/Engine.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Helpers.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <stdio_ext.h>
#include <unordered_map>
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

// What one read (a call's outermost readRecord and the records it reads) looks up once
// per record declaration: the record's class and its field IDs, each at its first
// use. The thousands of elements of a snapshot's record arrays thus share one lookup
// of their fields instead of one an element. An object that is not an instance of its
// record's class (another class of the same name, or an object read as another
// record's fields) looks its fields up itself. Nothing is kept after the read.
//
// Whether an object is an instance of its record's class is asked once a record array
// (its elements are instances of the array's component class) and once a nested
// field (its values are instances of the field's type), not once an object.
struct ReadLookup {
    const Record *rec;
    jclass cls; // a global reference while the read lasts; null: not found
    std::vector<jfieldID> ids;
    // Per field of a nested record: -1 not yet asked; 1 when the field's type is the
    // nested record's class or derives from it.
    std::vector<signed char> nestedOfClass;
    jclass arrayCls = nullptr; // the class of one-level arrays of cls, found at first use
    bool arrayTried = false;
};

struct ReadLookups {
    JNIEnv *env;
    // A read meets few declarations: searched in order; a deque keeps each entry in
    // place while the reads nested in its record add theirs.
    std::deque<ReadLookup> byRecord;
    explicit ReadLookups(JNIEnv *e) : env(e) {}
    ReadLookups(const ReadLookups &) = delete;
    ReadLookups &operator=(const ReadLookups &) = delete;
    ~ReadLookups() {
        for (ReadLookup &l : byRecord) {
            if (l.cls) env->DeleteGlobalRef(l.cls);
            if (l.arrayCls) env->DeleteGlobalRef(l.arrayCls);
        }
    }
};

thread_local ReadLookups *currentRead = nullptr;

// The lookup of rec in the current read (its class found at the first use), or null
// when none can be kept.
ReadLookup *readLookupOf(JNIEnv *env, const Record &rec) {
    if (!currentRead) return nullptr;
    for (ReadLookup &l : currentRead->byRecord)
        if (l.rec == &rec) return &l;
    jclass global = nullptr;
    {
        Local<jclass> found(env, env->FindClass(rec.cls));
        if (!found) env->ExceptionClear(); // each object is then read through its own class
        else global = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
    try {
        currentRead->byRecord.push_back(ReadLookup{&rec, global, std::vector<jfieldID>(rec.count, nullptr),
                                                   std::vector<signed char>(rec.count, -1)});
    } catch (const std::bad_alloc &) {
        if (global) env->DeleteGlobalRef(global);
        return nullptr;
    }
    return &currentRead->byRecord.back();
}

// True when every element of the one-level Java array holds an instance of rec's
// class (the array is one of that class or of a class deriving from it).
bool elementsOfClass(JNIEnv *env, const Record &rec, jobjectArray array) {
    ReadLookup *l = readLookupOf(env, rec);
    if (!l || !l->cls) return false;
    if (!l->arrayTried) {
        l->arrayTried = true;
        Local<jclass> found(env, env->FindClass(rec.arraySig));
        if (!found) env->ExceptionClear();
        else l->arrayCls = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
    return l->arrayCls && env->IsInstanceOf(array, l->arrayCls);
}

// True when the type of the field id of cls is sub's class or derives from it (asked
// through the field's reflection once a read).
bool fieldOfClass(JNIEnv *env, jclass cls, jfieldID id, const Record &sub) {
    ReadLookup *l = readLookupOf(env, sub);
    if (!l || !l->cls || !id) return false;
    Local<jobject> field(env, env->ToReflectedField(cls, id, JNI_FALSE));
    if (!field) return failed(env), false;
    Local<jclass> fieldClass(env, env->GetObjectClass(field.get()));
    jmethodID getType = env->GetMethodID(fieldClass.get(), "getType", "()Ljava/lang/Class;");
    if (!getType) return failed(env), false;
    Local<jclass> type(env, static_cast<jclass>(env->CallObjectMethod(field.get(), getType)));
    if (env->ExceptionCheck() || !type) return failed(env), false;
    return env->IsAssignableFrom(type.get(), l->cls);
}

// The ID of field f of the object fields reads: from its slot once found (slot null:
// looked up each time); null with NoSuchFieldError pending when the field is missing.
jfieldID readId(const Field &f, const FieldsOf &fields, jfieldID *slot) {
    if (!slot) return fields.id(f.name, signatureOf(f));
    if (!*slot) *slot = fields.id(f.name, signatureOf(f));
    return *slot;
}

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

int readAs(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading, bool ofClass);

// ofClass: the element is known to be an instance of sub's class.
int readElement(JNIEnv *env, const Record &sub, jobject element, unsigned char *slot, Rule rule, Reading &reading,
                bool ofClass) {
    if (!element) {
        // make_<Sub> of a null object is -1; a rule that does not examine it goes on.
        if (rule == Rule::AtOnce) return -1;
        reading.gap = true;
        return 0;
    }
    int rc = readAs(env, sub, element, slot, reading, ofClass);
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
        const bool ofClass = upTo > 0 && elementsOfClass(env, *f.sub, array);
        for (std::uint32_t i = 0; i < upTo; ++i) {
            Local<jobject> element(env, env->GetObjectArrayElement(array, static_cast<jsize>(i)));
            if (env->ExceptionCheck()) return failed(env);
            if (int rc = readElement(env, *f.sub, element.get(), p + i * stride, rule, reading, ofClass)) return rc;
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

// An object field's value as a new local reference; null for a null field (no
// exception) or a missing one (exception pending).
jobject readObject(JNIEnv *env, const Field &f, const FieldsOf &fields, jfieldID *slot) {
    jfieldID id = readId(f, fields, slot);
    return id ? env->GetObjectField(fields.obj(), id) : nullptr;
}

// slot: the field's ID slot in the read's lookups, nestedOfClass its answer for a nested
// record (both null: the object reads through its own class).
int readField(JNIEnv *env, const Record &rec, const Field &f, const FieldsOf &fields, unsigned char *p,
              Reading &reading, jfieldID *slot, signed char *nestedOfClass) {
    const int n0 = static_cast<int>(f.dims[0]), n1 = static_cast<int>(f.dims[1]), n2 = static_cast<int>(f.dims[2]);
    char *c = reinterpret_cast<char *>(p);
    switch (f.kind) {
    case Kind::I32: case Kind::U32: case Kind::S16: case Kind::U16: case Kind::S8: case Kind::U8: {
        jfieldID id = readId(f, fields, slot);
        if (!id) return failed(env);
        storeInt(f, p, env->GetIntField(fields.obj(), id));
        return 0;
    }
    case Kind::Hundredths: {
        jfieldID id = readId(f, fields, slot);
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
        Local<jobject> value(env, readObject(env, f, fields, slot));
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
    Local<jobject> value(env, readObject(env, f, fields, slot));
    if (env->ExceptionCheck()) return failed(env); // a missing field, not a null one
    if (!value) return -1;
    if (f.kind == Kind::Nested) {
        if (nestedOfClass && *nestedOfClass < 0) *nestedOfClass = fieldOfClass(env, fields.cls(), *slot, *f.sub) ? 1 : 0;
        return readElement(env, *f.sub, value.get(), p, rec.rule, reading, nestedOfClass && *nestedOfClass == 1);
    }
    return readRecordArray(env, f, static_cast<jobjectArray>(value.get()), 0, p, rec.rule, reading);
}

// ---- C -> Java -------------------------------------------------------------------
//
// A record is built in Java, by the builder its codec class holds (generated from the
// declarations, see bridge/codegen): the C record goes over as a direct buffer of its
// own memory and one call makes the whole object, instead of one JNI call per field.

// What one build (a call's outermost buildRecord, or a BuildScope and the builds it
// holds) looks up once per record declaration: its codec class (a global reference
// while the build lasts) and builder. Nothing is kept after the build: lookups are
// never cached across calls.
struct Builder {
    jclass codec = nullptr;
    jmethodID build = nullptr;
};

struct BuildLookups {
    JNIEnv *env;
    std::unordered_map<const Record *, Builder> byRecord;
    explicit BuildLookups(JNIEnv *e) : env(e) {}
    BuildLookups(const BuildLookups &) = delete;
    BuildLookups &operator=(const BuildLookups &) = delete;
    ~BuildLookups() {
        for (auto &entry : byRecord)
            if (entry.second.codec) env->DeleteGlobalRef(entry.second.codec);
    }
};

thread_local BuildLookups *currentBuild = nullptr;

// The codec class and builder of rec; false (exception pending) when either cannot be
// found.
bool builderOf(JNIEnv *env, const Record &rec, Builder &b) {
    if (currentBuild) {
        auto it = currentBuild->byRecord.find(&rec);
        if (it != currentBuild->byRecord.end()) {
            b = it->second;
            return true;
        }
    }
    Local<jclass> found(env, find_class(env, rec.codec));
    if (!found) return false;
    b.build = env->GetStaticMethodID(found.get(), rec.builder,
                                     "(Ljava/lang/Object;Ljava/nio/ByteBuffer;Ljava/nio/ByteBuffer;)Ljava/lang/Object;");
    if (!b.build) return false;
    if (!currentBuild) {
        b.codec = static_cast<jclass>(found.release());
        return true;
    }
    b.codec = static_cast<jclass>(env->NewGlobalRef(found.get()));
    if (!b.codec) return false;
    try {
        currentBuild->byRecord.emplace(&rec, b);
    } catch (const std::bad_alloc &) {
        env->DeleteGlobalRef(b.codec);
        return false;
    }
    return true;
}

// Every C-to-Java builder flushes stdout before it builds. With nothing written since
// the last flush, fflush would only take and give back the stream's lock: the pending
// count alone says so.
void flushBeforeBuild() {
    seam::countBuilderFlush();
    if (__fpending(stdout) != 0) std::fflush(stdout);
}

#ifdef BRELMOXJ_SEAMS
// The test seam refusing the n-th Java object counts the objects the codec makes too:
// its count goes over before the build and comes back after it (only while it counts,
// or while the codec may still hold a count of an earlier build).
struct SeamOverBuild {
    static inline std::atomic<bool> javaHoldsCount{false};
    JNIEnv *env;
    jclass support = nullptr;
    jfieldID refuseAt = nullptr;
    explicit SeamOverBuild(JNIEnv *e) : env(e) {
        long n = seam::javaObjectCountdown();
        if (n == 0 && !javaHoldsCount) return;
        support = find_class(env, "plenvor/str/diskarray/CodecSupport");
        if (support) refuseAt = env->GetStaticFieldID(support, "refuseAt", "J");
        if (!refuseAt) {
            clearPending(env);
            return;
        }
        env->SetStaticLongField(support, refuseAt, n);
        javaHoldsCount = n != 0;
    }
    ~SeamOverBuild() {
        if (refuseAt) {
            long n = env->GetStaticLongField(support, refuseAt);
            seam::failJavaObject(n);
            javaHoldsCount = n != 0;
        }
        if (support) env->DeleteLocalRef(support);
    }
};
#endif

} // namespace

namespace {

// readRecord; ofClass: obj is known to be an instance of rec's class.
int readAs(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading, bool ofClass) {
    if (!obj || !out) return -1;
    // The outermost read holds the lookups; the reads nested in it share them.
    std::optional<ReadLookups> own;
    const bool outermost = currentRead == nullptr;
    if (outermost) currentRead = &own.emplace(env);
    struct EndOfRead {
        bool outermost;
        ~EndOfRead() {
            if (outermost) currentRead = nullptr;
        }
    } endOfRead{outermost};
    auto *base = static_cast<unsigned char *>(out);
    ReadLookup *l = readLookupOf(env, rec);
    if (l && l->cls && (ofClass || env->IsInstanceOf(obj, l->cls))) {
        FieldsOf fields(env, obj, l->cls);
        for (std::size_t i = 0; i < rec.count; ++i) {
            const Field &f = rec.fields[i];
            if (int rc = readField(env, rec, f, fields, base + f.offset, reading, &l->ids[i], &l->nestedOfClass[i]))
                return rc;
        }
        return 0;
    }
    FieldsOf fields(env, obj);
    for (std::size_t i = 0; i < rec.count; ++i) {
        const Field &f = rec.fields[i];
        if (int rc = readField(env, rec, f, fields, base + f.offset, reading, nullptr, nullptr)) return rc;
    }
    return 0;
}

} // namespace

namespace {

// Reads obj into out through rec's reader in its codec class, in one call: true when
// the object was read whole. Anything the reader does not take as it stands (a null
// object, text or array, a short array, an object of another class) is read again by
// the engine below, which gives the exact code and gap; the reader wrote nothing the
// engine does not write the same.
bool readByCodec(JNIEnv *env, const Record &rec, jobject obj, void *out) {
    Local<jclass> codec(env, find_class(env, rec.codec));
    jmethodID read =
        codec ? env->GetStaticMethodID(codec.get(), rec.reader, "(Ljava/lang/Object;Ljava/nio/ByteBuffer;)I") : nullptr;
    Local<jobject> buffer(env, read ? env->NewDirectByteBuffer(out, static_cast<jlong>(rec.size)) : nullptr);
    jint rc = buffer ? env->CallStaticIntMethod(codec.get(), read, obj, buffer.get()) : 1;
    return !clearPending(env) && rc == 0;
}

} // namespace

int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    if (obj && out && readByCodec(env, rec, obj, out)) return 0;
    return readAs(env, rec, obj, out, reading, false);
}

int readRecordFields(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    return readAs(env, rec, obj, out, reading, false);
}

void readRecords(JNIEnv *env, const Record &rec, std::size_t n, const jobject *objects, void *const *outs,
                 int *results, Reading *readings) {
    for (std::size_t i = 0; i < n; ++i) results[i] = readRecord(env, rec, objects[i], outs[i], readings[i]);
}

BuildScope::BuildScope(JNIEnv *env) : own_(nullptr) {
    if (currentBuild == nullptr) {
        auto *own = new (std::nothrow) BuildLookups(env);
        currentBuild = own;
        own_ = own;
    }
}

BuildScope::~BuildScope() {
    if (own_ == nullptr) return;
    currentBuild = nullptr;
    delete static_cast<BuildLookups *>(own_);
}

namespace {

// Records this large are built with a map of their non-zero blocks.
constexpr std::size_t kMappedFrom = 64 * 1024;

// The map of the large record at in made into map, as a direct buffer for its build;
// null (nothing pending) when there is no map, the record is small or the map cannot be
// made: the build then reads the bytes.
jobject mapBuffer(JNIEnv *env, const Record &rec, const void *in, BlockMap *map) {
    if (!map || rec.size < kMappedFrom || !map->scan(in, rec.size)) return nullptr;
    jobject buffer =
        env->NewDirectByteBuffer(map->words.get(), static_cast<jlong>(map->wordCount * sizeof(std::uint64_t)));
    clearPending(env);
    return buffer;
}

} // namespace

jobject buildRecord(JNIEnv *env, const Record &rec, const void *in, BlockMap *map, jobject into) {
    flushBeforeBuild();
    if (!in) return nullptr;
    Builder b;
    if (!builderOf(env, rec, b)) {
        clearPending(env);
        return nullptr;
    }
    jobject obj = nullptr;
    Local<jobject> buffer(env, env->NewDirectByteBuffer(const_cast<void *>(in), static_cast<jlong>(rec.size)));
    Local<jobject> blocks(env, buffer ? mapBuffer(env, rec, in, map) : nullptr);
    if (buffer) {
#ifdef BRELMOXJ_SEAMS
        SeamOverBuild seam(env);
#endif
        obj = env->CallStaticObjectMethod(b.codec, b.build, into, buffer.get(), blocks.get());
        // A build that threw (the virtual machine out of memory) made nothing.
        if (clearPending(env) && obj) {
            env->DeleteLocalRef(obj);
            obj = nullptr;
        }
    }
    clearPending(env);
    if (!currentBuild) env->DeleteLocalRef(b.codec);
    return obj;
}

void buildRecords(JNIEnv *env, const Record &rec, std::size_t n, const void *const *ins, BlockMap *maps,
                  jobject *out, const jobject *into) {
    for (std::size_t i = 0; i < n; ++i)
        out[i] = buildRecord(env, rec, ins[i], maps ? &maps[i] : nullptr, into ? into[i] : nullptr);
}

} // namespace brelmoxj
