// Natives of the controller LAN, user LAN, maintenance LAN, LAN ports, transfer
// control, time zones, NTP and the array clock.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Network.h"
#include "bridge/records/Registry.h"

#include "plenvor_str_diskarray_DiskArrayUtilityJNI.h"

#include <brelmox/admin.h>
#include <brelmox/unit.h>

#include <cstring>

using namespace brelmoxj;

// clang-format off
BRELMOXJ_NATIVE(GetLANInformation, Out<LANInformation>, UnitName, Session, Int)
BRELMOXJ_NATIVE(SetLANInformation, Nothing, UnitName, Session, Int, In<LANInformation>, Int)
BRELMOXJ_NATIVE(GetLANInformationEx, Out<LANInformationEx>, UnitName)
BRELMOXJ_NATIVE(SetLANInformationEx, Nothing, UnitName, In<LANInformationEx>)
BRELMOXJ_NATIVE(GetQVUserLANInformation, Out<QVUserLANInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetQVUserLANInformation, Nothing, UnitName, Session, In<QVUserLANInformation>)
BRELMOXJ_NATIVE(GetLANPortNumber, Out<LANPortNumber>, UnitName, Session)
BRELMOXJ_NATIVE(SetLANPortNumber, Nothing, UnitName, Session, Int, In<LANPortNumber>)
BRELMOXJ_NATIVE(GetMainteLanInfo, Out<MainteLanInfo>, UnitName, Session)
BRELMOXJ_NATIVE(SetMainteIPAddress, Nothing, UnitName, Session, In<MainteIPAddress>)
BRELMOXJ_NATIVE(GetMainteLanAvailableList, Out<MainteLanAvailableList>, UnitName, Session)
BRELMOXJ_NATIVE(GetSyncControl, Out<SyncControl>, UnitName, Int)
BRELMOXJ_NATIVE(SetSyncControl, Nothing, UnitName, Int, In<SyncControl>, Int)
BRELMOXJ_NATIVE(GetTimeZoneList, Out<TimeZoneList>, UnitName, Session)
BRELMOXJ_NATIVE(GetTimeInfo, Out<TimeInfo>, UnitName, Session)
BRELMOXJ_NATIVE(SetTimeInfo, Nothing, UnitName, Session, In<TimeInfo>)
// clang-format on

// The clock natives depart from the shapes: no flush, the time record on the
// native's stack. The session block is allocated (zero-filled) and freed on every path.
namespace {
// The unit name, then the session block; 0 or the code to throw.
struct ClockCall {
    shape::Slot<UnitName> name;
    shape::Slot<Session> session;
    int begin(JNIEnv *env, jstring unit, jobject sessionObj) {
        if (int rc = name.take(env, unit)) return rc;
        if (!session.allocate()) return BRELMOXJ_NO_MEMORY;
        return session.fill(env, sessionObj);
    }
    ClockCall() = default;
    ClockCall(const ClockCall &) = delete;
    ClockCall &operator=(const ClockCall &) = delete;
    ~ClockCall() { session.release(); }
};
} // namespace

extern "C" {

// A null from the time builder is returned as it is (nothing thrown).
JNIEXPORT jobject JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1GetUnitTime(JNIEnv *env, jclass,
                                                                                        jstring unit, jobject session) {
    ClockCall c;
    int rc = c.begin(env, unit, session);
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    QVTime time;
    std::memset(&time, 0, sizeof time);
    rc = QV_GetUnitTime(c.name.arg(), c.session.arg(), &time);
    c.session.release();
    if (rc != 0) {
        errorThrow(env, rc);
        return nullptr;
    }
    return buildRecord(env, DeclOf<QVTime>::get(), &time);
}

// The time builder's own result (-1 null time, 2817 unreadable field) is thrown
// without reaching the library.
JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SetUnitTime(JNIEnv *env, jclass, jstring unit,
                                                                                     jobject session, jobject timeObj) {
    ClockCall c;
    int rc = c.begin(env, unit, session);
    if (rc != 0) {
        errorThrow(env, rc);
        return;
    }
    QVTime time;
    std::memset(&time, 0, sizeof time);
    Reading reading;
    rc = readRecord(env, DeclOf<QVTime>::get(), timeObj, &time, reading);
    if (rc == 0) rc = QV_SetUnitTime(c.name.arg(), c.session.arg(), &time);
    c.session.release();
    if (rc != 0) errorThrow(env, rc);
}

JNIEXPORT void JNICALL Java_plenvor_str_diskarray_DiskArrayUtilityJNI_QV_1SetUnitTimeNow(JNIEnv *env, jclass,
                                                                                        jstring unit, jobject session) {
    ClockCall c;
    int rc = c.begin(env, unit, session);
    if (rc == 0) rc = QV_SetUnitTimeNow(c.name.arg(), c.session.arg());
    c.session.release();
    if (rc != 0) errorThrow(env, rc);
}

} // extern "C"
