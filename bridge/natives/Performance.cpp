// Performance snapshots, the collection switch, the LU command counters and their
// reports, and the snapshot text reports.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Converters.h"
#include "bridge/records/Performance.h"
#include "bridge/records/PerformanceConverters.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

#include <brelmox/performance.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace brelmoxj;

namespace {

// The collection switch into a variable of the type the library declares; the native
// returns its low 32 bits.
int getPfmStatisCfg(const char *unit, QVSessionInfo *session, int *cfg) {
    unsigned long value = 0;
    int rc = QV_GetPfmStatisCfg(unit, session, &value);
    if (rc == 0) *cfg = static_cast<int>(static_cast<std::uint32_t>(value));
    return rc;
}

// Throws rc (nothing for 256) or flushes stdout after a call that succeeded.
void finish(JNIEnv *env, int rc) {
    if (rc != 0) errorThrow(env, rc);
    else std::fflush(stdout);
}

// The four readings or snapshots of a report, in one buffer: controller 0 earlier and
// later, controller 1 earlier and later.
template <class C>
struct Four {
    C *recs = nullptr;
    bool allocate() { return (recs = static_cast<C *>(brelmoxj::allocate(sizeof(C) * 4))) != nullptr; }
    ~Four() { brelmoxj::release(recs, sizeof(C) * 4); }
    C *operator[](int i) { return recs + i; }
};

// The steps the two counter reports share up to their own arguments: the unit name,
// the session block (allocated and filled before the path is looked at), the path and
// the four readings, each filled whole from its argument.
struct CounterReport {
    shape::Slot<UnitName> unit;
    shape::Slot<Session> session;
    shape::Slot<Path> path;
    Four<StatisticalCommand> readings;

    int prepare(JNIEnv *env, jstring unitName, jobject sessionObj, jstring pathName, const jobject (&info)[4]) {
        if (int rc = unit.take(env, unitName)) return rc;
        if (!session.allocate()) return BRELMOXJ_NO_MEMORY;
        if (int rc = session.fill(env, sessionObj)) return rc;
        if (int rc = path.take(env, pathName)) return rc;
        if (!readings.allocate()) return BRELMOXJ_NO_MEMORY;
        for (int i = 0; i < 4; ++i) {
            Reading reading;
            if (readRecord(env, DeclOf<StatisticalCommand>::get(), info[i], readings[i], reading) != 0 || reading.gap)
                return BRELMOXJ_BAD_OBJECT;
        }
        return 0;
    }
    ~CounterReport() { session.release(); }
};

// The report file named by the request's filename into buf (kPathBuffer bytes): a null
// name, or one over 1,023 bytes (cut, it would name another file), is 2817.
int takeFileName(JNIEnv *env, jobject info, char *buf) {
    Local<jstring> name(env, static_cast<jstring>(jni_get_object(env, info, "filename", "Ljava/lang/String;")));
    if (clearPending(env) || !name) return BRELMOXJ_BAD_OBJECT;
    const std::size_t length = static_cast<std::size_t>(env->GetStringUTFLength(name.get()));
    if (length > kPathBuffer - 1) return BRELMOXJ_BAD_OBJECT;
    // An empty name goes on: the library refuses it with its own code.
    if (length > 0 && jni_jstring_to_char_array(env, name.get(), buf, static_cast<int>(kPathBuffer)) != 0) {
        clearPending(env);
        return BRELMOXJ_BAD_OBJECT;
    }
    return 0;
}

// A report request and its four snapshots, filled whole from the Java request.
template <class Info>
struct Request {
    Info *info = nullptr;
    Four<PerformanceAll> snapshots;
    char filename[kPathBuffer] = {};

    int prepare(JNIEnv *env, jobject obj, int (*read)(JNIEnv *, jobject, Info *, Reading &)) {
        if (!obj) return BRELMOXJ_BAD_OBJECT;
        if (int rc = takeFileName(env, obj, filename)) return rc;
        if (!(info = static_cast<Info *>(brelmoxj::allocate(sizeof(Info)))) || !snapshots.allocate())
            return BRELMOXJ_NO_MEMORY;
        info->preinfo0 = snapshots[0];
        info->afterinfo0 = snapshots[1];
        info->preinfo1 = snapshots[2];
        info->afterinfo1 = snapshots[3];
        Reading reading;
        if (read(env, obj, info, reading) != 0 || reading.gap) return BRELMOXJ_BAD_OBJECT;
        info->filename = filename;
        return 0;
    }
    ~Request() {
        brelmoxj::release(info, sizeof(Info));
        wipe(filename, sizeof filename);
    }
};

} // namespace

BRELMOXJ_NATIVE(GetPerformanceAll, OutEach<PerformanceAll[2]>, UnitName, Session, UInt)
BRELMOXJ_NATIVE_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1GetPfmStatisCfg, getPfmStatisCfg, OutInt, UnitName,
                   Session)
BRELMOXJ_NATIVE(SetPfmStatisCfg, Nothing, UnitName, Session, UInt)
BRELMOXJ_NATIVE(GetPerformance, OutEach<StatisticalCommand[2]>, UnitName, Session)

extern "C" {

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutput(
    JNIEnv *env, jclass, jstring unit, jobject session, jstring path, jobject preinfo0, jobject afterinfo0,
    jobject preinfo1, jobject afterinfo1) {
    std::fflush(stdout);
    CounterReport report;
    int rc = report.prepare(env, unit, session, path, {preinfo0, afterinfo0, preinfo1, afterinfo1});
    if (rc == 0)
        rc = QV_PerformanceOutput(report.unit.arg(), report.session.arg(), report.path.arg(), report.readings[0],
                                  report.readings[1], report.readings[2], report.readings[3]);
    finish(env, rc);
}

// The LU map is read with GetByteArrayRegion: at most 4,096 bytes into a zeroed map.
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputLU(
    JNIEnv *env, jclass, jstring unit, jobject session, jstring path, jobject preinfo0, jobject afterinfo0,
    jobject preinfo1, jobject afterinfo1, jint number, jbyteArray lu, jint mode) {
    std::fflush(stdout);
    CounterReport report;
    int rc = report.prepare(env, unit, session, path, {preinfo0, afterinfo0, preinfo1, afterinfo1});
    unsigned char map[QV_PFM_LUS] = {};
    if (rc == 0 && !lu) rc = BRELMOXJ_BAD_STRING;
    if (rc == 0) {
        jsize length = env->GetArrayLength(lu);
        env->GetByteArrayRegion(lu, 0, length < QV_PFM_LUS ? length : QV_PFM_LUS, reinterpret_cast<jbyte *>(map));
        if (clearPending(env)) rc = BRELMOXJ_BAD_OBJECT;
    }
    if (rc == 0)
        rc = QV_PerformanceOutputLU(report.unit.arg(), report.session.arg(), report.path.arg(), report.readings[0],
                                    report.readings[1], report.readings[2], report.readings[3], number, map, mode);
    finish(env, rc);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputAll(JNIEnv *env, jclass,
                                                                                              jstring unit,
                                                                                              jobject info) {
    std::fflush(stdout);
    shape::Slot<UnitName> unitName;
    int rc = unitName.take(env, unit);
    Request<PerformanceOutputInfo> request;
    if (rc == 0) rc = request.prepare(env, info, readOutputInfo);
    if (rc == 0) rc = QV_PerformanceOutputAll(unitName.arg(), request.info);
    finish(env, rc);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputAllEx(
    JNIEnv *env, jclass, jstring unit, jobject sessionObj, jobject info) {
    std::fflush(stdout);
    shape::Slot<UnitName> unitName;
    shape::Slot<Session> session;
    int rc = unitName.take(env, unit);
    if (rc == 0 && !session.allocate()) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0) rc = session.fill(env, sessionObj);
    Request<PerformanceOutputInfoEx> request;
    if (rc == 0) rc = request.prepare(env, info, readOutputInfoEx);
    if (rc == 0) rc = QV_PerformanceOutputAllEx(unitName.arg(), session.arg(), request.info);
    session.release();
    finish(env, rc);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PerformanceOutputSkip(
    JNIEnv *env, jclass, jstring path, jint number, jint mode, jobject timeObj) {
    std::fflush(stdout);
    shape::Slot<Path> file;
    int rc = file.take(env, path);
    QVTime *time = nullptr;
    if (rc == 0 && !(time = static_cast<QVTime *>(brelmoxj::allocate(sizeof(QVTime))))) rc = BRELMOXJ_NO_MEMORY;
    if (rc == 0 && make_QVTime(env, timeObj, time) != 0) rc = BRELMOXJ_BAD_OBJECT;
    if (rc == 0) rc = QV_PerformanceOutputSkip(file.arg(), number, mode, *time);
    brelmoxj::release(time, sizeof(QVTime));
    finish(env, rc);
}

} // extern "C"
