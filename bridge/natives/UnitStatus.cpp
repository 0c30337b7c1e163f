// Unit condition and information, disk drives, SATA drive settings, traces and
// dumps, and pinned data, one line per native; three natives keep their own steps.
#include "bridge/kit/Shapes.h"
#include "bridge/records/UnitStatus.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

#include <cstdio>

using namespace brelmoxj;

// Unit condition, unit information, port kinds
BRELMOXJ_NATIVE(GetUnitCondition, Out<UnitCondition>, UnitName, Session, Int)
BRELMOXJ_NATIVE(GetUnitInformation, Out<UnitInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetUnitCTLPortKind, Out<CTLPortKind>, UnitName, Session)

// Disk drives
BRELMOXJ_NATIVE(GetDriveInformation, Out<DiskDriveInformation>, UnitName, Session, Int, Int)
BRELMOXJ_NATIVE(GetDriveInformationAll, OutArray<DiskDriveInformation[450]>, UnitName, Session)

// SATA drive settings
BRELMOXJ_NATIVE(GetSATADriveInformation, Out<SATADriveInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetSATADriveInformation, Nothing, UnitName, Session, In<SATADriveInformation>)
BRELMOXJ_NATIVE(GetSATADriveRestoration, Out<SATADriveRestoration>, UnitName, Session)
BRELMOXJ_NATIVE(SetSATADriveRestoration, Nothing, UnitName, Session, In<SATADriveRestoration>)

// Traces and dumps
BRELMOXJ_NATIVE(CreateTraceFile, Nothing, UnitName, Int, Int, Int, Path)
BRELMOXJ_NATIVE(CreateTraceFile2, Nothing, UnitName, Int, Path)
BRELMOXJ_NATIVE(GetWebTrace, Out<WebTrace>, UnitName, Session)
BRELMOXJ_NATIVE(GetAutoDump, Out<AutoDump>, UnitName, Int)
BRELMOXJ_NATIVE(OutputAutoDump, Nothing, UnitName, Int, Path)
BRELMOXJ_NATIVE(FDDTest, OutInt, UnitName, Int)

// Pinned data
BRELMOXJ_NATIVE(GetPinInfoGetTime, OutInt, UnitName, Int)
BRELMOXJ_NATIVE(GetPinInfo, OutInt, UnitName, Int)
BRELMOXJ_NATIVE(GetIntegrationPinInfo, Out<PINInformation>, UnitName, Session)

namespace {

constexpr int kDriveSlots = 450;
constexpr int kTraceText = 144000;
constexpr int kPinLus = 4096;

// Steps shared by the hand-written natives with a session: the unit name taken (258)
// and the session block made from the Java object (0xFFFF, 2817); 0 or the code.
int takeUnitAndSession(JNIEnv *env, jstring unit, jobject session, shape::Slot<UnitName> &name,
                       shape::Slot<Session> &block) {
    if (int rc = name.take(env, unit)) return rc;
    if (!block.allocate()) return BRELMOXJ_NO_MEMORY;
    if (int rc = block.fill(env, session)) {
        block.release();
        return rc;
    }
    return 0;
}

} // namespace

// Its own steps: no stdout flush; the 450 records on the heap, zeroed (0xFFFF when
// they cannot be had); an element that cannot be built is stored as null, its pending
// exception cleared, and the loop goes on; an array that cannot be made is null.
extern "C" JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetDriveStatus(
    JNIEnv *env, jclass, jstring unit, jobject session) {
    shape::Slot<UnitName> name;
    shape::Slot<Session> block;
    if (int rc = takeUnitAndSession(env, unit, session, name, block)) return errorThrow(env, rc), nullptr;
    auto *drives = static_cast<DiskDrive *>(allocate(sizeof(DiskDrive) * kDriveSlots));
    if (!drives) {
        block.release();
        return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    }
    int rc = QV_GetDriveStatus(name.arg(), block.arg(), drives);
    block.release();
    auto done = [&](jobjectArray result) {
        release(drives, sizeof(DiskDrive) * kDriveSlots);
        return result;
    };
    if (rc != 0) return errorThrow(env, rc), done(nullptr);
    const Record &rec = DeclOf<DiskDrive>::get();
    Local<jclass> cls(env, find_class(env, rec.cls));
    if (!cls || !mayMakeObject(env)) return done(nullptr);
    jobjectArray array = env->NewObjectArray(kDriveSlots, cls.get(), nullptr);
    if (!array) return done(nullptr);
    BuildScope scope(env);
    for (int i = 0; i < kDriveSlots; ++i) {
        Local<jobject> element(env, buildRecord(env, rec, drives + i));
        clearPending(env);
        if (!element) continue;
        env->SetObjectArrayElement(array, i, element.get());
        clearPending(env);
    }
    return done(array);
}

// Its own steps: the 144,000-byte text buffer on the heap, zeroed (0xFFFF); the text
// read within the buffer; a String that cannot be made is null with the virtual
// machine's error pending.
extern "C" JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetTraceText(
    JNIEnv *env, jclass, jstring unit, jint area, jint kind, jint ctl) {
    std::fflush(stdout);
    shape::Slot<UnitName> name;
    if (int rc = name.take(env, unit)) return errorThrow(env, rc), nullptr;
    auto *text = static_cast<char *>(allocate(kTraceText));
    if (!text) return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    int rc = QV_GetTraceText(name.arg(), area, kind, ctl, text);
    if (rc != 0) {
        release(text, kTraceText);
        return errorThrow(env, rc), nullptr;
    }
    text[kTraceText - 1] = '\0';
    jstring s = mayMakeObject(env) ? newText(env, text, kTraceText) : nullptr;
    release(text, kTraceText);
    if (s) std::fflush(stdout);
    return s;
}

// Its own steps: the 4,096 counts on the heap, zeroed (0xFFFF); an array that cannot
// be made or filled is 2817.
extern "C" JNIEXPORT jintArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetPinInfo2(
    JNIEnv *env, jclass, jstring unit, jobject session) {
    std::fflush(stdout);
    shape::Slot<UnitName> name;
    shape::Slot<Session> block;
    if (int rc = takeUnitAndSession(env, unit, session, name, block)) return errorThrow(env, rc), nullptr;
    auto *counts = static_cast<int *>(allocate(sizeof(int) * kPinLus));
    if (!counts) {
        block.release();
        return errorThrow(env, BRELMOXJ_NO_MEMORY), nullptr;
    }
    int rc = QV_GetPinInfo2(name.arg(), block.arg(), counts);
    block.release();
    auto done = [&](jintArray result) {
        release(counts, sizeof(int) * kPinLus);
        return result;
    };
    if (rc != 0) return errorThrow(env, rc), done(nullptr);
    jintArray array = mayMakeObject(env) ? env->NewIntArray(kPinLus) : nullptr;
    if (array) env->SetIntArrayRegion(array, 0, kPinLus, reinterpret_cast<const jint *>(counts));
    if (!array || env->ExceptionCheck()) {
        clearPending(env);
        if (array) env->DeleteLocalRef(array);
        return errorThrow(env, BRELMOXJ_BAD_OBJECT), done(nullptr);
    }
    std::fflush(stdout);
    return done(array);
}
