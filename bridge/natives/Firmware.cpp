// Natives of the controller microprogram and the enclosure firmware: staging a
// delivery, counting and sending its blocks, replacing and the state of both.
#include "bridge/kit/Access.h"
#include "bridge/kit/Shapes.h"
#include "bridge/records/Firmware.h"

#include <brelmox/firmware.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

#include <cstdio>

namespace brelmoxj {

// A path that is checked and copied only once the session block has been made and
// filled (the enclosure staging natives): null or over 1,023 bytes is 258, and the
// session block is freed before it is thrown.
struct LatePath {
    using Java = jstring;
};

namespace shape {
template <>
struct Slot<LatePath> : Slot<Path> {
    int take(JNIEnv *, jstring) { return 0; }
    int fill(JNIEnv *env, jstring s) { return Slot<Path>::take(env, s); }
};
} // namespace shape

} // namespace brelmoxj

using namespace brelmoxj;

namespace {

constexpr int kRebootWaitNeeded = 4109;

// A replace that must first go through the reboot-wait procedure (4109) replaced
// nothing but filled the record (bit 1 of valid, ReplaceCTL): the caller gets the
// record as for 0 and tells the two apart by valid.
int microReplaceEx(const char *unit, const QVSessionInfo *s, int ctl, MicroReplaceInformation *info) {
    const int rc = QV_MicroReplaceEx(unit, s, ctl, info);
    return rc == kRebootWaitNeeded ? 0 : rc;
}

// The block count of the staged enclosure set is unsigned in the library; Java gets
// its 32 bits.
int getENCMicroDownloadCount(const char *unit, const QVSessionInfo *s, int *count) {
    unsigned int n = 0;
    const int rc = QV_GetENCMicroDownloadCount(unit, s, &n);
    *count = static_cast<int>(n);
    return rc;
}

} // namespace

// clang-format off
// Microprogram: staging, block count, download and replace
BRELMOXJ_NATIVE(MicroFileConcat, OutInt, UnitName, Session, Path, Int)
BRELMOXJ_NATIVE(MicroFileConcat2, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(MicroFileConcatEx, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE0(CancelMicroFileConcat, Nothing)
BRELMOXJ_NATIVE(GetMicroDownloadCount, OutInt, UnitName)
BRELMOXJ_NATIVE(GetMicroDownloadCountEx, OutInt, UnitName, UInt)
BRELMOXJ_NATIVE(MicroDownload, Nothing, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(MicroDownloadEx, Nothing, UnitName, Session, UInt, Int, Int, Int)
BRELMOXJ_NATIVE(MicroReplace, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1MicroReplaceEx, microReplaceEx,
                   Out<MicroReplaceInformation>, UnitName, Session, Int)
BRELMOXJ_NATIVE(CompleteMicroReplace, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE0(GetMicroFileInformation, Out<MicroFileInformation>)

// Enclosure firmware
BRELMOXJ_NATIVE(ENCMicroFileConcat, Nothing, UnitName, Session, LatePath)
BRELMOXJ_NATIVE(ENCMicroFileConcatEx, Nothing, UnitName, Session, LatePath, Int)
BRELMOXJ_NATIVE0(CancelENCMicroFileConcat, Nothing)
BRELMOXJ_NATIVE_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1GetENCMicroDownloadCount, getENCMicroDownloadCount,
                   OutInt, UnitName, Session)
BRELMOXJ_NATIVE(ENCMicroDownload, OutInt, UnitName, Session, UInt, Int)
BRELMOXJ_NATIVE(ENCMicroReplace, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE0(GetENCMicroInformation, Out<ENCMicroInformation>)
BRELMOXJ_NATIVE(GetENCMicroInformationEx, Out<ENCMicroInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetENCStatusList, Out<ENCStatusList>, UnitName, Session)
BRELMOXJ_NATIVE(GetENCDownloadOption, Out<ENCDownloadOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetENCDownloadOption, Nothing, UnitName, Session, In<ENCDownloadOption>)
// clang-format on

extern "C" {

// The staged revision as a String, from a 20-byte buffer (the library writes at most
// 8 characters and a NUL). A failure is thrown and gives null; a String that cannot
// be made gives null with the virtual machine's error pending.
JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetNewMicroRevision(JNIEnv *env,
                                                                                                jclass) {
    std::fflush(stdout);
    char revision[20] = {};
    const int rc = QV_GetNewMicroRevision(revision);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    jstring result = newText(env, revision, sizeof revision);
    if (result) std::fflush(stdout);
    return result;
}

} // extern "C"
