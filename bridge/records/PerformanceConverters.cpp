// The converters of the performance records: both directions of the snapshot and
// counter records, Java to C of the report requests.
#include "bridge/records/PerformanceConverters.h"

#include "bridge/kit/Access.h"
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/records/Performance.h"

#include <cstddef>

BRELMOXJ_FROM_JAVA(make_CommandAll_Info, CommandAll_Info)
BRELMOXJ_TO_JAVA(make_java_CommandAll_Info, CommandAll_Info)
BRELMOXJ_FROM_JAVA(make_LuEx_CommandInfo, LuEx_CommandInfo)
BRELMOXJ_TO_JAVA(make_java_LuEx_CommandInfo, LuEx_CommandInfo)
BRELMOXJ_FROM_JAVA(make_LuEx_Info, LuEx_Info)
BRELMOXJ_TO_JAVA(make_java_LuEx_Info, LuEx_Info)
BRELMOXJ_FROM_JAVA(make_CachePartitionAll_Info, CachePartitionAll_Info)
BRELMOXJ_TO_JAVA(make_java_CachePartitionAll_Info, CachePartitionAll_Info)
BRELMOXJ_FROM_JAVA(make_CacheBusAll_Info, CacheBusAll_Info)
BRELMOXJ_TO_JAVA(make_java_CacheBusAll_Info, CacheBusAll_Info)
BRELMOXJ_FROM_JAVA(make_DriveAll_Info, DriveAll_Info)
BRELMOXJ_TO_JAVA(make_java_DriveAll_Info, DriveAll_Info)
BRELMOXJ_FROM_JAVA(make_ProcessorAll_Info, ProcessorAll_Info)
BRELMOXJ_TO_JAVA(make_java_ProcessorAll_Info, ProcessorAll_Info)
BRELMOXJ_FROM_JAVA(make_VUCommandAll_Info, VUCommandAll_Info)
BRELMOXJ_TO_JAVA(make_java_VUCommandAll_Info, VUCommandAll_Info)
BRELMOXJ_FROM_JAVA(make_VUError_Info, VUError_Info)
BRELMOXJ_TO_JAVA(make_java_VUError_Info, VUError_Info)
BRELMOXJ_FROM_JAVA(make_VUDataAll_Info, VUDataAll_Info)
BRELMOXJ_TO_JAVA(make_java_VUDataAll_Info, VUDataAll_Info)
BRELMOXJ_FROM_JAVA(make_PerformanceAll, PerformanceAll)
BRELMOXJ_TO_JAVA(make_java_PerformanceAll, PerformanceAll)
BRELMOXJ_FROM_JAVA(make_StatisticalCommand_Info, StatisticalCommand_Info)
BRELMOXJ_TO_JAVA(make_java_StatisticalCommand_Info, StatisticalCommand_Info)
BRELMOXJ_FROM_JAVA(make_StatisticalCommand, StatisticalCommand)
BRELMOXJ_TO_JAVA(make_java_StatisticalCommand, StatisticalCommand)
BRELMOXJ_FROM_JAVA(make_PerformanceOutputSpecifyInfo, PerformanceOutputSpecifyInfo)

// The selection of a PerformanceOutputInfo, port to drive_opr_rate, lies as a
// PerformanceOutputSpecifyInfo does and has its Java names: one declaration reads both.
static_assert(offsetof(PerformanceOutputInfo, drive_opr_rate) - offsetof(PerformanceOutputInfo, port) ==
                  offsetof(PerformanceOutputSpecifyInfo, drive_opr_rate),
              "the request's selection lies as one controller's selection");
static_assert(offsetof(PerformanceOutputInfo, cache) - offsetof(PerformanceOutputInfo, port) ==
                  offsetof(PerformanceOutputSpecifyInfo, cache) &&
                  offsetof(PerformanceOutputInfo, processor) - offsetof(PerformanceOutputInfo, port) ==
                      offsetof(PerformanceOutputSpecifyInfo, processor),
              "cache and processor at their selection offsets");

namespace brelmoxj {

namespace {

const char *const kSnapshotSig = "Lplenvor/str/diskarray/PerformanceAll;";
const char *const kSpecifySig = "[Lplenvor/str/diskarray/PerformanceOutputSpecifyInfo;";

// The four snapshots in field order into the records the C pointers name: a null field
// is -1 (those before it stay filled); a snapshot's own result is not examined (a
// snapshot not read whole is a gap).
template <class Info>
int readSnapshots(JNIEnv *env, jobject obj, Info *out, Reading &reading) {
    struct Slot {
        const char *name;
        PerformanceAll *rec;
    } const slots[] = {{"preinfo0", out->preinfo0},
                       {"afterinfo0", out->afterinfo0},
                       {"preinfo1", out->preinfo1},
                       {"afterinfo1", out->afterinfo1}};
    // The objects up to the first field that ends the read, then their reads at once.
    jobject snapshots[4] = {};
    void *outs[4] = {};
    struct Locals {
        JNIEnv *env;
        jobject *refs;
        ~Locals() {
            for (int i = 0; i < 4; ++i)
                if (refs[i]) env->DeleteLocalRef(refs[i]);
        }
    } locals{env, snapshots};
    int rc = 0;
    std::size_t n = 0;
    for (; n < 4; ++n) {
        snapshots[n] = jni_get_object(env, obj, slots[n].name, kSnapshotSig);
        if (env->ExceptionCheck()) {
            rc = failed(env);
            break;
        }
        if (!snapshots[n] || !slots[n].rec) {
            rc = -1;
            break;
        }
        outs[n] = slots[n].rec;
    }
    int results[4];
    Reading inner[4];
    readRecords(env, DeclOf<PerformanceAll>::get(), n, snapshots, outs, results, inner);
    for (std::size_t i = 0; i < n; ++i)
        if (results[i] != 0 || inner[i].gap) reading.gap = true;
    return rc;
}

// count, mode and file_fmt_mode; 2817 when one cannot be read.
template <class Info>
int readTail(JNIEnv *env, jobject obj, Info *out) {
    int *const dst[] = {&out->count, &out->mode, &out->file_fmt_mode};
    const char *const names[] = {"count", "mode", "file_fmt_mode"};
    for (int i = 0; i < 3; ++i) {
        int v = jni_get_int(env, obj, names[i]);
        if (env->ExceptionCheck()) return failed(env);
        *dst[i] = v;
    }
    return 0;
}

} // namespace

int readOutputInfo(JNIEnv *env, jobject obj, PerformanceOutputInfo *out, Reading &reading) {
    if (!obj || !out) return -1;
    if (jni_get_byte_array(env, obj, "ctl", reinterpret_cast<char *>(out->ctl), 2) != 0) return BRELMOXJ_BAD_OBJECT;
    if (int rc = readSnapshots(env, obj, out, reading)) return rc;
    if (readRecord(env, DeclOf<PerformanceOutputSpecifyInfo>::get(), obj, out->port, reading) != 0)
        return BRELMOXJ_BAD_OBJECT;
    return readTail(env, obj, out);
}

int readOutputInfoEx(JNIEnv *env, jobject obj, PerformanceOutputInfoEx *out, Reading &reading) {
    if (!obj || !out) return -1;
    if (jni_get_byte_array(env, obj, "ctl", reinterpret_cast<char *>(out->ctl), 2) != 0) return BRELMOXJ_BAD_OBJECT;
    if (int rc = readSnapshots(env, obj, out, reading)) return rc;
    Local<jobjectArray> specify(env, static_cast<jobjectArray>(jni_get_object(env, obj, "specifyinfo", kSpecifySig)));
    if (env->ExceptionCheck()) return failed(env);
    if (!specify) return -1;
    // At most the two controllers; a null element, or one beyond a shorter array, leaves
    // its selection as it was; an element's own result is not examined.
    jsize length = env->GetArrayLength(specify.get());
    for (jsize i = 0; i < length && i < 2; ++i) {
        Local<jobject> element(env, env->GetObjectArrayElement(specify.get(), i));
        if (env->ExceptionCheck()) return failed(env);
        if (!element) continue;
        Reading inner;
        if (readRecord(env, DeclOf<PerformanceOutputSpecifyInfo>::get(), element.get(), &out->specifyinfo[i], inner) != 0 ||
            inner.gap)
            reading.gap = true;
    }
    return readTail(env, obj, out);
}

// performance graph request: its four snapshots only.
int readGraphRequest(JNIEnv *env, jobject obj, PerformanceOutputGraphInfo *out, Reading &reading) {
    if (!obj || !out) return -1;
    return readSnapshots(env, obj, out, reading);
}

} // namespace brelmoxj

extern "C" __attribute__((visibility("default"))) int make_PerformanceOutputInfo(JNIEnv *env, jobject obj,
                                                                                 PerformanceOutputInfo *out) {
    brelmoxj::Reading reading;
    return brelmoxj::readOutputInfo(env, obj, out, reading);
}

extern "C" __attribute__((visibility("default"))) int make_PerformanceOutputInfoEx(JNIEnv *env, jobject obj,
                                                                                   PerformanceOutputInfoEx *out) {
    brelmoxj::Reading reading;
    return brelmoxj::readOutputInfoEx(env, obj, out, reading);
}
