// The converters of the performance graph, sample store and CSV export records.
#include "bridge/records/PerformanceGraphConverters.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/records/PerformanceConverters.h"
#include "bridge/records/PerformanceGraph.h"

// Each line pairs an exported name from PerformanceGraphConverters.h with the record whose
// BRELMOXJ_RECORD declaration in PerformanceGraph.h it converts. PerformanceCSVInfo gets only its
// Java-to-C converter here, because its C-to-Java converter is written out below so that it can
// add dirname after the declared fields.
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphBase, PerformanceCollectGraphBase)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphBase, PerformanceCollectGraphBase)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphPort, PerformanceCollectGraphPort)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphPort, PerformanceCollectGraphPort)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphLU, PerformanceCollectGraphLU)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphLU, PerformanceCollectGraphLU)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphRG, PerformanceCollectGraphRG)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphRG, PerformanceCollectGraphRG)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphBackend, PerformanceCollectGraphBackend)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphBackend, PerformanceCollectGraphBackend)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphDrive, PerformanceCollectGraphDrive)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphDrive, PerformanceCollectGraphDrive)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphCache, PerformanceCollectGraphCache)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphCache, PerformanceCollectGraphCache)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphProcessor, PerformanceCollectGraphProcessor)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphProcessor, PerformanceCollectGraphProcessor)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphDriveOpr, PerformanceCollectGraphDriveOpr)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphDriveOpr, PerformanceCollectGraphDriveOpr)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphCache2, PerformanceCollectGraphCache2)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphCache2, PerformanceCollectGraphCache2)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphCachePartition, PerformanceCollectGraphCachePartition)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphCachePartition, PerformanceCollectGraphCachePartition)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphLUEx, PerformanceCollectGraphLUEx)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphLUEx, PerformanceCollectGraphLUEx)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphVUBase, PerformanceCollectGraphVUBase)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphVUBase, PerformanceCollectGraphVUBase)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphVUPort, PerformanceCollectGraphVUPort)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphVUPort, PerformanceCollectGraphVUPort)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraphVULU, PerformanceCollectGraphVULU)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraphVULU, PerformanceCollectGraphVULU)
BRELMOXJ_FROM_JAVA(make_PerformanceCollectGraph, PerformanceCollectGraph)
BRELMOXJ_TO_JAVA(make_java_PerformanceCollectGraph, PerformanceCollectGraph)
BRELMOXJ_FROM_JAVA(make_PerformanceTime, PerformanceTime)
BRELMOXJ_TO_JAVA(make_java_PerformanceTime, PerformanceTime)
BRELMOXJ_FROM_JAVA(make_PerformanceMngInfo, PerformanceMngInfo)
BRELMOXJ_TO_JAVA(make_java_PerformanceMngInfo, PerformanceMngInfo)
BRELMOXJ_FROM_JAVA(make_PerformanceCSVOutputOpt, PerformanceCSVOutputOpt)
BRELMOXJ_TO_JAVA(make_java_PerformanceCSVOutputOpt, PerformanceCSVOutputOpt)
BRELMOXJ_FROM_JAVA(make_PerformanceCSVInfo, PerformanceCSVInfo)

namespace brelmoxj {

namespace {
// Used only when buildGraphPair cannot reuse the holder's own graph array and has to make a new
// one of length two.
const char *const kGraphClass = "plenvor/str/diskarray/PerformanceCollectGraph";
// This signature is used both to read the graphinfo field and to store it back, so it must match
// that field's declared type exactly.
const char *const kGraphArraySig = "[Lplenvor/str/diskarray/PerformanceCollectGraph;";
// buildGraphPair instantiates this class through jni_new_object; the constructor is expected to
// fill graphinfo already.
const char *const kGraphInfoClass = "plenvor/str/diskarray/PerformanceCollectGraphInfo";
} // namespace

// At most two graphs, each into the buffer its C pointer names; a null graph, or one
// beyond a shorter array, leaves its buffer as it was; a graph's own result is not
// examined (one not read whole is a gap).
int readGraphPair(JNIEnv *env, jobject obj, PerformanceCollectGraphInfo *out, Reading &reading) {
    // A null object or a null record returns -1 before any JNI call is made.
    if (!obj || !out) return -1;
    // Local deletes the array reference on every return path below.
    Local<jobjectArray> graphs(env, static_cast<jobjectArray>(jni_get_object(env, obj, "graphinfo", kGraphArraySig)));
    if (env->ExceptionCheck()) return failed(env);
    if (!graphs) return -1;
    jsize length = env->GetArrayLength(graphs.get());
    // The count is clamped to two. A length of 5 gives n = 2, a length of 1 gives n = 1 (only
    // graphinfo[0] is read), and an empty array gives n = 0, so readRecords reads nothing and the
    // call returns 0.
    const std::size_t n = length < 2 ? static_cast<std::size_t>(length) : 2;
    Local<jobject> first(env, n > 0 ? env->GetObjectArrayElement(graphs.get(), 0) : nullptr);
    // The second element is fetched only when fetching the first raised no exception. The single
    // check on the next line then catches a failure from either fetch.
    Local<jobject> second(env, n > 1 && !env->ExceptionCheck() ? env->GetObjectArrayElement(graphs.get(), 1) : nullptr);
    if (env->ExceptionCheck()) return failed(env);
    // Entries at index n or beyond stay null, so readRecords and the loop below never touch them.
    const jobject elements[2] = {first.get(), second.get()};
    // A null C pointer is passed on unchanged; the loop below counts a non-null graph with no
    // buffer as a gap.
    void *const outs[2] = {out->graphinfo[0], out->graphinfo[1]};
    int results[2] = {};
    Reading inner[2];
    readRecords(env, DeclOf<PerformanceCollectGraph>::get(), n, elements, outs, results, inner);
    // A null element is neither read nor a gap. For example, [g, null] with both buffers set, and
    // g read cleanly, leaves reading untouched. The function still returns 0 in every case past
    // this point, so only reading carries an incomplete pair.
    for (std::size_t i = 0; i < n; ++i)
        if (elements[i] && (!outs[i] || results[i] != 0 || inner[i].gap)) reading.gap = true;
    return 0;
}

jobject buildGraphPair(JNIEnv *env, const PerformanceCollectGraphInfo *in, BlockMap *maps) {
    std::fflush(stdout);
    // Both C graphs are required; if either pointer is null, no Java object is made at all.
    if (!in || !in->graphinfo[0] || !in->graphinfo[1]) return nullptr;
    // The holder's constructor makes both graphs: they are built into, not made twice.
    Local<jobject> info(env, jni_new_object(env, kGraphInfoClass));
    if (!info || clearPending(env)) return nullptr;
    // The holder's own array is reused when the constructor left one of length 2. held is a raw
    // local reference, so when it is discarded it is deleted by hand.
    auto held = static_cast<jobjectArray>(jni_get_object(env, info.get(), "graphinfo", kGraphArraySig));
    // A pending exception, or an array of another length (for example 3), drops the holder's array
    // and a fresh two-element array is made instead. A null field also gets a fresh array.
    if (clearPending(env) || (held && env->GetArrayLength(held) != 2)) {
        if (held) env->DeleteLocalRef(held);
        held = nullptr;
    }
    Local<jobjectArray> graphs(env, held ? held : new_object_array(env, kGraphClass, 2));
    if (!graphs || clearPending(env)) return nullptr;
    // Both elements are null when the array was freshly made.
    Local<jobject> into0(env, env->GetObjectArrayElement(graphs.get(), 0));
    Local<jobject> into1(env, env->GetObjectArrayElement(graphs.get(), 1));
    if (clearPending(env)) return nullptr;
    const jobject into[2] = {into0.get(), into1.get()};
    const void *const ins[2] = {in->graphinfo[0], in->graphinfo[1]};
    jobject built[2] = {};
    // maps is passed through unchanged; make_java_PerformanceCollectGraphInfo passes null.
    buildRecords(env, DeclOf<PerformanceCollectGraph>::get(), 2, ins, maps, built, into);
    Local<jobject> first(env, built[0]), second(env, built[1]);
    for (jsize i = 0; i < 2; ++i) {
        // If either graph fails to build, the whole pair returns null, even when the first graph
        // was already stored.
        if (!built[i]) return nullptr;
        env->SetObjectArrayElement(graphs.get(), i, built[i]);
        if (clearPending(env)) return nullptr;
    }
    // The array is stored back so that a freshly made array reaches the holder. When the holder's
    // own array was reused, this writes the same reference again.
    if (jni_set_object(env, info.get(), "graphinfo", kGraphArraySig, graphs.get()) != 0) {
        clearPending(env);
        return nullptr;
    }
    // release hands the local reference to the caller instead of deleting it.
    return info.release();
}

} // namespace brelmoxj

// The Reading is discarded, so the result is readGraphPair's code alone: 0 even when a graph was
// not read whole.
extern "C" __attribute__((visibility("default"))) int make_PerformanceCollectGraphInfo(
    JNIEnv *env, jobject obj, PerformanceCollectGraphInfo *out) {
    brelmoxj::Reading reading;
    return brelmoxj::readGraphPair(env, obj, out, reading);
}

// Both graphs, or null when a pointer is null or any object cannot be made.
extern "C" __attribute__((visibility("default"))) jobject make_java_PerformanceCollectGraphInfo(
    JNIEnv *env, const PerformanceCollectGraphInfo *in) {
    // No block maps are given here.
    return brelmoxj::buildGraphPair(env, in, nullptr);
}

extern "C" __attribute__((visibility("default"))) int make_PerformanceOutputGraphInfo(JNIEnv *env, jobject obj,
                                                                                      PerformanceOutputGraphInfo *out) {
    brelmoxj::Reading reading;
    // The Reading is discarded, so a snapshot not read whole does not change the returned code.
    return brelmoxj::readGraphRequest(env, obj, out, reading);
}

// The declared fields, then dirname (null for a null pointer).
extern "C" __attribute__((visibility("default"))) jobject make_java_PerformanceCSVInfo(JNIEnv *env,
                                                                                    const PerformanceCSVInfo *in) {
    using namespace brelmoxj;
    std::fflush(stdout);
    Local<jobject> info(env, buildRecord(env, DeclOf<PerformanceCSVInfo>::get(), in));
    if (!info) return nullptr;
    // dirname is set only when the pointer is non-null; otherwise the field keeps whatever value
    // the Java constructor gave it.
    if (in->dirname && jni_set_string(env, info.get(), "dirname", in->dirname) != 0) {
        // On failure, the pending exception is cleared, and the Local deletes the half-built
        // object.
        clearPending(env);
        return nullptr;
    }
    return info.release();
}
