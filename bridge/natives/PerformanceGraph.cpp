// Performance graph data, the performance sample store and its CSV export.
#include "bridge/kit/Shapes.h"
#include "bridge/records/PerformanceConverters.h"
#include "bridge/records/PerformanceGraph.h"
#include "bridge/records/PerformanceGraphConverters.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

#include <brelmox/performance.h>

#include <cstdio>
#include <cstring>

using namespace brelmoxj;

namespace {

// Throws rc (nothing for 256) or flushes stdout after a call that succeeded.
void finish(JNIEnv *env, int rc) {
    if (rc != 0) errorThrow(env, rc);
    else std::fflush(stdout);
}

// A C record of the native's own, zero-filled, released on every path.
template <class C>
struct Buffer {
    C *rec = nullptr;
    bool allocate() { return (rec = static_cast<C *>(brelmoxj::allocate(sizeof(C)))) != nullptr; }
    void release() {
        brelmoxj::release(rec, sizeof(C));
        rec = nullptr;
    }
    ~Buffer() { release(); }
    C *operator->() { return rec; }
};

// The store directory argument: null reaches the library as none; a name over 1,023
// bytes is 258 (cut, it would name another directory).
struct StoreDir {
    char *buf = nullptr;
    int take(JNIEnv *env, jstring dir) {
        if (!dir) return 0;
        if (static_cast<std::size_t>(env->GetStringUTFLength(dir)) > kPathBuffer - 1) return BRELMOXJ_BAD_STRING;
        if (!(buf = static_cast<char *>(brelmoxj::allocate(kPathBuffer)))) return BRELMOXJ_NO_MEMORY;
        jni_jstring_to_char_array(env, dir, buf, static_cast<int>(kPathBuffer)); // an empty name goes on
        clearPending(env);
        return 0;
    }
    ~StoreDir() { brelmoxj::release(buf, kPathBuffer); }
    const char *arg() const { return buf; }
};

// The two graph buffers a PerformanceCollectGraphInfo points to, allocated in order.
struct GraphPair {
    Buffer<PerformanceCollectGraphInfo> info;
    Buffer<PerformanceCollectGraph> graph[2];
    bool allocate() {
        if (!info.allocate() || !graph[0].allocate() || !graph[1].allocate()) return false;
        info->graphinfo[0] = graph[0].rec;
        info->graphinfo[1] = graph[1].rec;
        return true;
    }
    // Both graphs' objects.
    jobject build(JNIEnv *env) {
        BlockMap maps[2];
        return buildGraphPair(env, info.rec, maps);
    }
};

// Both graphs from Java, read whole: 2817 otherwise.
int readGraphs(JNIEnv *env, jobject obj, GraphPair &pair) {
    Reading reading;
    return readGraphPair(env, obj, pair.info.rec, reading) == 0 && !reading.gap ? 0 : BRELMOXJ_BAD_OBJECT;
}

// A request's CSV fields from Java, read whole (dirname is the natives' own): 2817
// otherwise.
int readCsvInfo(JNIEnv *env, jobject obj, PerformanceCSVInfo *out) {
    Reading reading;
    if (!obj) return BRELMOXJ_BAD_OBJECT;
    return readRecord(env, DeclOf<PerformanceCSVInfo>::get(), obj, out, reading) == 0 && !reading.gap
               ? 0
               : BRELMOXJ_BAD_OBJECT;
}

int getPfmFileMaxCount(int *count) {
    unsigned int value = 0;
    int rc = QV_GetPfmFileMaxCount(&value);
    if (rc == 0) *count = static_cast<int>(value);
    return rc;
}

} // namespace

BRELMOXJ_NATIVE0_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1GetPfmFileMaxCount, getPfmFileMaxCount, OutInt)

extern "C" {

// Allocates, in order, the session block, the request and its four snapshots, then the
// graph record and its two graphs; the snapshots are released before the Java graph
// is built.
JNIEXPORT jobject JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputGraphInfo(
    JNIEnv *env, jclass, jstring unit, jobject sessionObj, jobject request) {
    std::fflush(stdout);
    shape::Slot<UnitName> unitName;
    shape::Slot<Session> session;
    Buffer<PerformanceOutputGraphInfo> info;
    Buffer<PerformanceAll> snapshots[4];
    GraphPair graphs;
    int rc = unitName.take(env, unit);
    if (rc == 0 && !session.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = session.fill(env, sessionObj);
    if (rc == 0 && !info.allocate()) rc = BRELMOXJ_NO_MEMORY;
    for (int i = 0; rc == 0 && i < 4; ++i)
        if (!snapshots[i].allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) {
        info->preinfo0 = snapshots[0].rec;
        info->afterinfo0 = snapshots[1].rec;
        info->preinfo1 = snapshots[2].rec;
        info->afterinfo1 = snapshots[3].rec;
        Reading reading;
        if (!request || readGraphRequest(env, request, info.rec, reading) != 0 || reading.gap)
            rc = BRELMOXJ_BAD_OBJECT;
    }
    if (rc == 0 && !graphs.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = QV_PerformanceOutputGraphInfo(unitName.arg(), session.arg(), info.rec, graphs.info.rec);
    info.release();
    for (Buffer<PerformanceAll> &s : snapshots) s.release();
    session.release();
    jobject result = nullptr;
    if (rc == 0 && !(result = graphs.build(env))) rc = BRELMOXJ_BAD_OBJECT;
    finish(env, rc);
    return result;
}

// The library's changes to the management record do not reach the Java object.
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceDataInitialize(
    JNIEnv *env, jclass, jobject sessionObj, jstring dir, jobject infoObj) {
    std::fflush(stdout);
    shape::Slot<Session> session;
    StoreDir store;
    Buffer<PerformanceMngInfo> info;
    int rc = session.allocate() ? 0 : BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = session.fill(env, sessionObj);
    if (rc == 0) rc = store.take(env, dir);
    if (rc == 0 && !info.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) {
        // A unit name cut to 64 bytes would name another unit, whose RAID-group/LU list
        // the store would then hold: refused.
        Local<jstring> name(env, infoObj ? static_cast<jstring>(jni_get_object(env, infoObj, "unitname",
                                                                              "Ljava/lang/String;"))
                                         : nullptr);
        if (clearPending(env) ||
            (name && static_cast<std::size_t>(env->GetStringUTFLength(name.get())) > sizeof info->unitname - 1))
            rc = BRELMOXJ_BAD_OBJECT;
    }
    if (rc == 0) {
        Reading reading;
        if (!infoObj || readRecord(env, DeclOf<PerformanceMngInfo>::get(), infoObj, info.rec, reading) != 0 ||
            reading.gap)
            rc = BRELMOXJ_BAD_OBJECT;
    }
    if (rc == 0) rc = QV_PerformanceDataInitialize(session.arg(), store.arg(), info.rec);
    session.release();
    finish(env, rc);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceDataOutput(JNIEnv *env, jclass,
                                                                                               jstring dir,
                                                                                               jobject graphsObj) {
    std::fflush(stdout);
    StoreDir store;
    GraphPair graphs;
    int rc = store.take(env, dir);
    if (rc == 0 && !graphs.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = readGraphs(env, graphsObj, graphs);
    if (rc == 0) rc = QV_PerformanceDataOutput(store.arg(), graphs.info.rec);
    finish(env, rc);
}

JNIEXPORT jobject JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceInputMngFile(JNIEnv *env,
                                                                                                    jclass,
                                                                                                    jstring dir) {
    std::fflush(stdout);
    StoreDir store;
    Buffer<PerformanceMngInfo> info;
    int rc = store.take(env, dir);
    if (rc == 0 && !info.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = QV_PerformanceInputMngFile(store.arg(), info.rec);
    jobject result = nullptr;
    if (rc == 0 && !(result = make_java_PerformanceMngInfo(env, info.rec))) rc = BRELMOXJ_BAD_OBJECT;
    finish(env, rc);
    return result;
}

// dirname is copied into the native's frame: null, or over 1,023 bytes (cut, it would
// name another directory), is 2817.
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputCSV(JNIEnv *env, jclass,
                                                                                              jstring dir,
                                                                                              jobject infoObj) {
    std::fflush(stdout);
    StoreDir store;
    Buffer<PerformanceCSVInfo> info;
    char dirname[kPathBuffer] = {};
    int rc = store.take(env, dir);
    if (rc == 0 && !infoObj) rc = BRELMOXJ_BAD_OBJECT;
    if (rc == 0) {
        Local<jstring> name(env, static_cast<jstring>(jni_get_object(env, infoObj, "dirname", "Ljava/lang/String;")));
        if (clearPending(env) || !name ||
            static_cast<std::size_t>(env->GetStringUTFLength(name.get())) > kPathBuffer - 1)
            rc = BRELMOXJ_BAD_OBJECT;
        else if (jni_jstring_to_char_array(env, name.get(), dirname, static_cast<int>(kPathBuffer)) != 0 &&
                 env->GetStringUTFLength(name.get()) > 0) {
            clearPending(env);
            rc = BRELMOXJ_BAD_OBJECT;
        }
    }
    if (rc == 0 && !info.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = readCsvInfo(env, infoObj, info.rec);
    if (rc == 0) {
        info->dirname = dirname;
        rc = QV_PerformanceOutputCSV(store.arg(), info.rec);
    }
    wipe(dirname, sizeof dirname);
    finish(env, rc);
}

// dirname is neither read nor passed: the count does not use it.
JNIEXPORT jint JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetPerformanceCSVNum(JNIEnv *env, jclass,
                                                                                              jstring dir,
                                                                                              jobject infoObj) {
    std::fflush(stdout);
    StoreDir store;
    Buffer<PerformanceCSVInfo> info;
    unsigned int count = 0;
    int rc = store.take(env, dir);
    if (rc == 0 && !info.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = readCsvInfo(env, infoObj, info.rec);
    if (rc == 0) rc = QV_GetPerformanceCSVNum(store.arg(), info.rec, &count);
    finish(env, rc);
    return rc == 0 ? static_cast<jint>(count) : 0;
}

} // extern "C"
