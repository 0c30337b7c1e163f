#include "bridge/kit/Engine.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Helpers.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <stdio_ext.h>
#include <unordered_map>

namespace brelmoxj {

namespace {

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

int readRecord(JNIEnv *env, const Record &rec, jobject obj, void *out, Reading &reading) {
    if (!obj || !out) return -1;
    if (env->ExceptionCheck()) return failed(env);
    // The record's reader in its codec class reads the whole object in one call and
    // answers with its code times two, plus one when it left a gap.
    Local<jclass> codec(env, find_class(env, rec.codec));
    jmethodID read =
        codec ? env->GetStaticMethodID(codec.get(), rec.reader, "(Ljava/lang/Object;Ljava/nio/ByteBuffer;)I") : nullptr;
    Local<jobject> buffer(env, read ? env->NewDirectByteBuffer(out, static_cast<jlong>(rec.size)) : nullptr);
    if (!buffer) return failed(env);
    const jint got = env->CallStaticIntMethod(codec.get(), read, obj, buffer.get());
    if (clearPending(env)) return BRELMOXJ_BAD_OBJECT;
    if (got & 1) reading.gap = true;
    return (got - (got & 1)) / 2;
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
