// Natives of the registry, discovery, sessions, the array's own users, the library's
// password, the logs and the files of the home directory.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Registry.h"

#include "plenvor_str_diskarray_DiskArrayUtilityJNI.h"

#include <brelmox/admin.h>
#include <brelmox/foundation.h>
#include <brelmox/log.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

#include <cstdlib>
#include <cstring>

using namespace brelmoxj;

namespace {
// A unit name, key or password in a 1,024-byte buffer: a name over 1,023 bytes is
// refused (cut, it would name another unit or key).
using WideName = StringArg<kTextBuffer, 1023>;

// A String[N] of C texts, each of at most its field's bytes; a text that cannot be
// made stays null (nothing pending). 2817 thrown when the array cannot be made.
struct CText {
    const char *text;
    std::size_t bytes;
};
template <std::size_t N>
jobjectArray textsArray(JNIEnv *env, const CText (&texts)[N]) {
    jstring strings[N] = {};
    for (std::size_t i = 0; i < N; ++i) {
        strings[i] = newText(env, texts[i].text, texts[i].bytes);
        clearPending(env);
    }
    jobjectArray array = new_object_array(env, "java/lang/String", static_cast<int>(N));
    for (std::size_t i = 0; i < N; ++i) {
        if (!strings[i]) continue;
        if (array) env->SetObjectArrayElement(array, static_cast<jsize>(i), strings[i]);
        env->DeleteLocalRef(strings[i]);
    }
    if (!array) {
        errorThrow(env, BRELMOXJ_BAD_OBJECT);
        return nullptr;
    }
    std::fflush(stdout);
    return array;
}

// Flushes stdout and takes a String argument into its slot; false, with the slot's
// code thrown, when it is refused.
template <class Arg>
bool takeArgument(JNIEnv *env, shape::Slot<Arg> &slot, jstring text) {
    std::fflush(stdout);
    int rc = slot.take(env, text);
    if (rc != 0) errorThrow(env, rc);
    return rc == 0;
}

// The login-holder natives: the unit name taken, call(name, holder) made, and the two
// texts of the holder (17 bytes each) returned: {address, name}, or null when the
// address is empty (nobody else holds the login). A call's code other than 0 is thrown.
template <class Call>
jobjectArray holderCall(JNIEnv *env, jstring unit, Call call) {
    shape::Slot<WideName> name;
    if (!takeArgument(env, name, unit)) return nullptr;
    char holder[QV_LOGIN_USER_SIZE] = {};
    int rc = call(name.arg(), holder);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    if (holder[0] == 0) {
        std::fflush(stdout);
        return nullptr;
    }
    return textsArray(env, {{holder, 17}, {holder + 17, 17}});
}

// An Object[] of n records of rec built from recs; null (nothing pending) when the
// array cannot be made; elements from the first that cannot be built stay null.
template <class C>
jobjectArray recordsArray(JNIEnv *env, const C *recs, std::size_t n) {
    const Record &rec = DeclOf<C>::get();
    Local<jclass> cls(env, find_class(env, rec.cls));
    if (!cls || !mayMakeObject(env)) {
        clearPending(env);
        return nullptr;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(n), cls.get(), nullptr);
    if (!array) {
        clearPending(env);
        return nullptr;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Local<jobject> element(env, buildRecord(env, rec, recs + i));
        if (!element) break;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element.get());
        if (clearPending(env)) break;
    }
    return array;
}

// The label lists: a table of N records filled by fn; the count is bounded by N.
template <std::size_t N>
jobjectArray labels(JNIEnv *env, int (*fn)(QVLabel *, int *)) {
    std::fflush(stdout);
    QVLabel table[N];
    std::memset(table, 0, sizeof table);
    int count = 0;
    int rc = fn(table, &count);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count) > N ? N : static_cast<std::size_t>(count);
    jobjectArray array = recordsArray(env, table, n);
    if (array) std::fflush(stdout);
    return array;
}
} // namespace

// clang-format off
BRELMOXJ_NATIVE(GetUnitParam, Out<UnitParam>, UnitName)
BRELMOXJ_NATIVE(UnitAdd, Nothing, In<UnitParam>)
BRELMOXJ_NATIVE(UnitAddByIP, Nothing, In<UnitParam>)
BRELMOXJ_NATIVE(UnitChange, Nothing, WideName, In<UnitParam>)
BRELMOXJ_NATIVE(UnitChangeByIP, Nothing, WideName, In<UnitParam>)
BRELMOXJ_NATIVE(UnitDelete, Nothing, UnitName)
BRELMOXJ_NATIVE(DiscoverUnitInformation, Out<DiscoverUnit>, In<DiscoverEntry>)
BRELMOXJ_NATIVE(DiscoverUnitInformationEx, Out<DiscoverUnit>, In<DiscoverEntry>)
BRELMOXJ_NATIVE(KeepSession, Nothing, UnitName, Session)
BRELMOXJ_NATIVE(LogoutQVUnit, Nothing, WideName, Int)
BRELMOXJ_NATIVE(CheckLogin, OutInt, WideName, Int)
BRELMOXJ_NATIVE(GetUserInformation, Out<QVUserRegist>, WideName, Int)
BRELMOXJ_NATIVE(RegistUser, Nothing, WideName, Int, In<QVUserInfo>)
BRELMOXJ_NATIVE(ChangeUser, Nothing, WideName, Int, In<QVUserInfo>, In<QVUserInfo>)
BRELMOXJ_NATIVE(DeleteUser, Nothing, WideName, Int, In<QVUserInfo>)
BRELMOXJ_NATIVE(DeleteAllUser, Nothing, WideName, Int)
BRELMOXJ_NATIVE(ResetLogin, Nothing, WideName, Int)
BRELMOXJ_NATIVE(PasswdChange, Nothing, WideName) // a longer password is refused, not cut
BRELMOXJ_NATIVE(AppLogPut, Nothing, Text)
BRELMOXJ_NATIVE(ErrLogPut, Nothing, Text)
BRELMOXJ_NATIVE0(ErrLogDelete, Nothing)
BRELMOXJ_NATIVE0(EnvironmentCheck, Nothing)
BRELMOXJ_NATIVE0(VelkorCheck, Nothing)
BRELMOXJ_NATIVE(JavaVersionCheck, Nothing, Text)
BRELMOXJ_NATIVE(GUIInitialize, Nothing, In<GUIInitialize>)
BRELMOXJ_NATIVE(ExistFile, OutInt, Path)
// clang-format on

// Hand-written natives: their results are not one record, or they depart from the
// shapes as stated at each.
extern "C" {

// No flush; -1 with the exception thrown.
JNIEXPORT jint JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetUnitCount(JNIEnv *env, jclass) {
    int count = 0;
    int rc = QV_GetUnitCount(&count);
    if (rc != 0) {
        errorThrow(env, rc);
        return -1;
    }
    return count;
}

// capacity records; null without an exception when the table cannot be allocated (a
// negative capacity is such a table); -1 thrown when the array cannot be made.
JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetUnitParamTable(JNIEnv *env,
                                                                                                   jclass,
                                                                                                   jint capacity) {
    if (capacity < 0) return nullptr;
    const std::size_t n = static_cast<std::size_t>(capacity);
    const std::size_t bytes = n * sizeof(UnitParam);
    auto *table = static_cast<UnitParam *>(allocate(bytes));
    if (!table) return nullptr;
    int rc = QV_GetUnitParamTable(capacity, table);
    jobjectArray array = nullptr;
    if (rc == 0) {
        array = recordsArray(env, table, n);
        if (!array) rc = -1;
    }
    std::fflush(stdout);
    release(table, bytes);
    if (rc != 0) errorThrow(env, rc);
    return array;
}

// The user record is read whole (else 2817, no call) and wiped after the call.
JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1LoginQVUnit(JNIEnv *env, jclass,
                                                                                             jstring unit, jint ctl,
                                                                                             jobject user) {
    return holderCall(env, unit, [&](auto *name, char *holder) {
        QVUserInfo info;
        std::memset(&info, 0, sizeof info);
        Reading reading;
        int rc = BRELMOXJ_BAD_OBJECT;
        if (readRecord(env, DeclOf<QVUserInfo>::get(), user, &info, reading) == 0 && !reading.gap)
            rc = QV_LoginQVUnit(name, ctl, &info, holder);
        wipe(&info, sizeof info);
        return rc;
    });
}

JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetLoginUser(JNIEnv *env, jclass,
                                                                                              jstring unit, jint ctl) {
    return holderCall(env, unit, [&](auto *name, char *holder) { return QV_GetLoginUser(name, ctl, holder); });
}

// 0 or -1 returned without an exception; other codes thrown. The password is copied
// into a buffer wiped before return (one over 1,023 bytes is 258, as for the change);
// 2817 is returned (the VM's error pending) when its characters cannot be had.
JNIEXPORT jint JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1PasswdCheck(JNIEnv *env, jclass,
                                                                                     jstring password) {
    std::fflush(stdout);
    if (!password || env->GetStringUTFLength(password) > static_cast<jsize>(kTextBuffer - 1)) {
        errorThrow(env, BRELMOXJ_BAD_STRING);
        return -1;
    }
    char buf[kTextBuffer];
    if (copyJavaText(env, password, buf, sizeof buf) < 0) {
        wipe(buf, sizeof buf);
        return BRELMOXJ_BAD_OBJECT;
    }
    int rc = QV_PasswdCheck(buf);
    wipe(buf, sizeof buf);
    if (rc != 0 && rc != -1) errorThrow(env, rc);
    else std::fflush(stdout);
    return rc;
}

// The text the library hands back is freed on every path, with 0xFFFF too.
JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetFileText(JNIEnv *env, jclass,
                                                                                        jstring file) {
    shape::Slot<Path> name;
    if (!takeArgument(env, name, file)) return nullptr;
    char *text = nullptr;
    int rc = QV_GetFileText(name.arg(), &text);
    jstring result = nullptr;
    if (rc == 0 && text) result = newText(env, text, std::strlen(text)); // null: the VM's error pending
    std::free(text);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    if (result) std::fflush(stdout);
    return result;
}

// A negative length reaches the library (its 258) with no buffer.
JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetFileLine(JNIEnv *env, jclass,
                                                                                        jstring file, jint length) {
    shape::Slot<Path> name;
    if (!takeArgument(env, name, file)) return nullptr;
    const std::size_t bytes = length < 0 ? 0 : static_cast<std::size_t>(length) + 1;
    char *line = nullptr;
    if (length >= 0 && !(line = static_cast<char *>(allocate(bytes)))) {
        std::fflush(stdout);
        errorThrow(env, BRELMOXJ_NO_MEMORY);
        return nullptr;
    }
    int rc = QV_GetFileLine(name.arg(), length, line);
    jstring result = nullptr;
    if (rc == 0) {
        result = line ? newText(env, line, bytes) : nullptr;
        if (!result) rc = failed(env);
    }
    if (line) release(line, bytes);
    std::fflush(stdout);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    return result;
}

// The value in a 1,024-byte buffer (the library takes lengths 1 to 256).
JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1ModifyInfo(JNIEnv *env, jclass,
                                                                                       jstring key, jint length) {
    shape::Slot<WideName> name;
    if (!takeArgument(env, name, key)) return nullptr;
    char value[kTextBuffer] = {};
    int rc = QV_ModifyInfo(name.arg(), length, value);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    jstring result = newText(env, value, sizeof value);
    if (!result) {
        errorThrow(env, BRELMOXJ_BAD_OBJECT);
        return nullptr;
    }
    std::fflush(stdout);
    return result;
}

JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetLabelList(JNIEnv *env, jclass) {
    return labels<20>(env, QV_GetLabelList);
}

JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetLabelList2(JNIEnv *env, jclass) {
    return labels<64>(env, QV_GetLabelList2);
}

JNIEXPORT jintArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1BlockToByte(JNIEnv *env, jclass,
                                                                                          jint kind, jint high,
                                                                                          jint low) {
    std::fflush(stdout);
    int unit = 0;
    unsigned int whole = 0, tenths = 0;
    int rc = QV_BlockToByte(kind, static_cast<unsigned int>(high), static_cast<unsigned int>(low), &unit, &whole,
                            &tenths);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    jintArray array = mayMakeObject(env) ? env->NewIntArray(3) : nullptr;
    if (array) {
        const jint values[3] = {unit, static_cast<jint>(whole), static_cast<jint>(tenths)};
        env->SetIntArrayRegion(array, 0, 3, values);
    }
    if (!array || env->ExceptionCheck()) {
        if (array) env->DeleteLocalRef(array);
        errorThrow(env, BRELMOXJ_BAD_OBJECT);
        return nullptr;
    }
    std::fflush(stdout);
    return array;
}

JNIEXPORT jobjectArray JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1APIRevision(JNIEnv *env, jclass) {
    std::fflush(stdout);
    char rev[24] = {}, irev[24] = {}, notice[56] = {};
    int rc = QV_APIRevision(rev, irev, notice);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    return textsArray(env, {{rev, sizeof rev}, {irev, sizeof irev}, {notice, sizeof notice}});
}

} // extern "C"
