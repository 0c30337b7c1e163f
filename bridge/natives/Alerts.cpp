// Natives of alert e-mail and its appended texts, SNMP, the alert check and its
// interval, the external program and the alert-check account.
#include "bridge/kit/Access.h"
#include "bridge/kit/Shapes.h"
#include "bridge/records/Accounts.h"
#include "bridge/records/Alerts.h"
#include "bridge/records/Converters.h"

#include "plenvor_str_diskarray_DiskArrayUtilityJNI.h"

#include <brelmox/admin.h>

#include <cstring>

using namespace brelmoxj;

// clang-format off
BRELMOXJ_NATIVE(SetEmailInfo, Nothing, In<EmailInfo>)
BRELMOXJ_NATIVE(SetMailAppendInfo, Nothing, UnitName, Text)
BRELMOXJ_NATIVE(DelMailAppendInfo, Nothing, UnitName)
BRELMOXJ_NATIVE(LoadSnmpConfig, Out<SnmpConfigInformation>, Path, Path)
BRELMOXJ_NATIVE(SaveSnmpConfig, Nothing, Path, Path, In<SnmpConfigInformation>)
BRELMOXJ_NATIVE(SetSnmpConfigonMemory, Nothing, UnitName, Session, In<SnmpConfigInformation>)
BRELMOXJ_NATIVE(AlertCheck, OutInt, UnitName, Session, Int)
BRELMOXJ_NATIVE0(GetAlertInterval, OutInt)
BRELMOXJ_NATIVE(SetAlertInterval, Nothing, Int)
BRELMOXJ_NATIVE0(GetExProgramInfo, Out<ExProgramInfo>)
BRELMOXJ_NATIVE(SetExProgramInfo, Nothing, In<ExProgramInfo>)
BRELMOXJ_NATIVE0(ExecuteProgram, Nothing)
BRELMOXJ_NATIVE(ExecuteProgramTest, Nothing, In<ExProgramInfo>)
BRELMOXJ_NATIVE(ExecuteProgramDirect, Nothing, In<ExProgramDirect>)
BRELMOXJ_NATIVE(SetAlertCheckUser, Nothing, In<AlertCheckUser>)
BRELMOXJ_NATIVE(LoginQVAccountAlertCheck, Out<QVSessionInfo>, UnitName, Int)
BRELMOXJ_NATIVE(LogoutQVAccountAlertCheck, Nothing, UnitName, Session, In<QVAccountLogout>)
// clang-format on

// The e-mail settings as a Java object: to is a String[100] whose first tonum
// elements hold the recipients; tonum below 0 counts as 0 and above 20 as 20, so no
// row past the record is read. No flush. Null when the object or an int field
// cannot be made; texts and the recipients are not checked.
extern "C" BRELMOXJ_API jobject make_java_EmailInfo(JNIEnv *env, const EmailInfo *in) {
    if (!in) return nullptr;
    Local<jobject> obj(env, jni_new_object(env, "plenvor/str/diskarray/EmailInfo"));
    if (!obj) {
        clearPending(env);
        return nullptr;
    }
    if (jni_set_int(env, obj.get(), "on_off", in->on_off) != 0) return nullptr;
    jni_set_string(env, obj.get(), "domain", in->domain);
    jni_set_string(env, obj.get(), "smtp", in->smtp);
    jni_set_string(env, obj.get(), "from", in->from);
    if (jni_set_int(env, obj.get(), "tonum", in->tonum) != 0) return nullptr;
    const int rows = in->tonum < 0 ? 0 : in->tonum > QV_MAIL_MAX_RECIPIENTS ? QV_MAIL_MAX_RECIPIENTS : in->tonum;
    jni_set_str_array(env, obj.get(), "to", &in->to[0][0], rows, static_cast<int>(sizeof in->to[0]));
    clearPending(env);
    return obj.release();
}

namespace {
// A String into a zero-filled buffer of its modified UTF-8 length plus 10 bytes
// (not cut); nullptr with *rc set (0xFFFF) when it cannot be had.
char *wholeText(JNIEnv *env, jstring s, std::size_t *size, int *rc) {
    *size = static_cast<std::size_t>(env->GetStringUTFLength(s)) + 10;
    char *buf = static_cast<char *>(allocate(*size));
    if (!buf) {
        *rc = BRELMOXJ_NO_MEMORY;
        return nullptr;
    }
    if (copyJavaText(env, s, buf, *size) < 0) {
        clearPending(env);
        release(buf, *size);
        *rc = BRELMOXJ_NO_MEMORY;
        return nullptr;
    }
    return buf;
}

// A unit name of the e-mail natives: null is an empty name; over 64 bytes is 258.
int optionalUnit(JNIEnv *env, jstring unit, shape::Slot<UnitName> &slot) {
    if (!unit) {
        slot.buf[0] = 0;
        return 0;
    }
    return slot.take(env, unit);
}

// QV_SetSnmpConfig and QV_SnmpConfigOutput: null paths are empty; both empty is 258
// without a call; the session block is freed on every path.
void snmpFiles(JNIEnv *env, jstring unit, jobject sessionObj, jstring conf, jstring name,
               int (*fn)(const char *, QVSessionInfo *, const char *, const char *)) {
    std::fflush(stdout);
    shape::Slot<UnitName> unitName;
    int rc = unitName.take(env, unit);
    if (rc != 0) {
        errorThrow(env, rc);
        return;
    }
    shape::Slot<Session> session;
    if (!session.allocate()) {
        errorThrow(env, BRELMOXJ_NO_MEMORY);
        return;
    }
    rc = session.fill(env, sessionObj);
    shape::Slot<Path> confPath, namePath;
    confPath.buf[0] = namePath.buf[0] = 0;
    if (rc == 0 && conf) rc = confPath.take(env, conf);
    if (rc == 0 && name) rc = namePath.take(env, name);
    if (rc == 0 && confPath.buf[0] == 0 && namePath.buf[0] == 0) rc = BRELMOXJ_BAD_STRING;
    if (rc == 0) rc = fn(unitName.arg(), session.arg(), confPath.arg(), namePath.arg());
    session.release();
    if (rc != 0) errorThrow(env, rc);
    else std::fflush(stdout);
}
} // namespace

extern "C" {

// The record on the native's stack; no flush; a null from the builder is returned
// as it is.
JNIEXPORT jobject JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetEmailInfo(JNIEnv *env, jclass) {
    EmailInfo info;
    std::memset(&info, 0, sizeof info);
    int rc = QV_GetEmailInfo(&info);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    return make_java_EmailInfo(env, &info);
}

// Subject and body are passed whole (buffers of their length plus 10 bytes).
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SendEmail(JNIEnv *env, jclass, jstring unit,
                                                                                   jstring subject, jstring body) {
    std::fflush(stdout);
    if (!subject) {
        errorThrow(env, BRELMOXJ_BAD_STRING);
        return;
    }
    // The unit name in 1,024 bytes, cut to 1,023.
    shape::Slot<Text> unitName;
    unitName.buf[0] = 0;
    if (unit) unitName.take(env, unit);
    std::size_t subjectSize = 0, bodySize = 0;
    int rc = 0;
    char *subjectBuf = wholeText(env, subject, &subjectSize, &rc);
    if (!subjectBuf) {
        errorThrow(env, rc);
        return;
    }
    if (!body) {
        release(subjectBuf, subjectSize);
        errorThrow(env, BRELMOXJ_BAD_STRING);
        return;
    }
    char *bodyBuf = wholeText(env, body, &bodySize, &rc);
    if (!bodyBuf) {
        release(subjectBuf, subjectSize);
        errorThrow(env, rc);
        return;
    }
    rc = QV_SendEmail(unitName.arg(), subjectBuf, bodyBuf);
    release(subjectBuf, subjectSize);
    release(bodyBuf, bodySize);
    if (rc != 0) errorThrow(env, rc);
    else std::fflush(stdout);
}

// Subject cut to 1,023 bytes, body to 2,047; the record is refused (2817) unless read whole.
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SendEmailTest(JNIEnv *env, jclass,
                                                                                       jstring unit, jobject infoObj,
                                                                                       jstring subject, jstring body) {
    std::fflush(stdout);
    if (!subject) {
        errorThrow(env, BRELMOXJ_BAD_STRING);
        return;
    }
    shape::Slot<UnitName> unitName;
    int rc = optionalUnit(env, unit, unitName);
    if (rc != 0) {
        errorThrow(env, rc);
        return;
    }
    shape::Slot<Text> subjectBuf;
    subjectBuf.take(env, subject);
    if (!body) {
        errorThrow(env, BRELMOXJ_BAD_STRING);
        return;
    }
    shape::Slot<LongText> bodyBuf;
    bodyBuf.take(env, body);
    shape::Slot<In<EmailInfo>> info;
    if (!info.allocate()) {
        errorThrow(env, BRELMOXJ_NO_MEMORY);
        return;
    }
    rc = info.fill(env, infoObj);
    if (rc == 0) rc = QV_SendEmailTest(unitName.arg(), info.arg(), subjectBuf.arg(), bodyBuf.arg());
    info.release();
    if (rc != 0) errorThrow(env, rc);
    else std::fflush(stdout);
}

JNIEXPORT jstring JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetMailAppendInfo(JNIEnv *env, jclass,
                                                                                              jstring unit) {
    std::fflush(stdout);
    shape::Slot<UnitName> unitName;
    int rc = unitName.take(env, unit);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    char text[65] = {};
    rc = QV_GetMailAppendInfo(unitName.arg(), text);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    jstring result = newText(env, text, sizeof text);
    if (!result) {
        errorThrow(env, BRELMOXJ_BAD_OBJECT);
        return nullptr;
    }
    std::fflush(stdout);
    return result;
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SetSnmpConfig(JNIEnv *env, jclass,
                                                                                       jstring unit, jobject session,
                                                                                       jstring conf, jstring name) {
    snmpFiles(env, unit, session, conf, name, QV_SetSnmpConfig);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SnmpConfigOutput(JNIEnv *env, jclass,
                                                                                          jstring unit, jobject session,
                                                                                          jstring conf, jstring name) {
    snmpFiles(env, unit, session, conf, name, QV_SnmpConfigOutput);
}

// The password is cleared before the object is built: the returned passwd is "".
JNIEXPORT jobject JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetAlertCheckUser(JNIEnv *env, jclass) {
    std::fflush(stdout);
    shape::Output<Out<AlertCheckUser>> out;
    if (!out.allocate()) {
        errorThrow(env, BRELMOXJ_NO_MEMORY);
        return nullptr;
    }
    int rc = QV_GetAlertCheckUser(out.rec);
    wipe(out.rec->passwd, sizeof out.rec->passwd);
    if (rc != 0) {
        out.release();
        errorThrow(env, rc);
        return nullptr;
    }
    jobject result = out.build(env);
    out.release();
    if (result) std::fflush(stdout);
    return result;
}

} // extern "C"
