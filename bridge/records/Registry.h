// The registry, discovery, array-user, home-file and time records.
#ifndef BRELMOXJ_RECORDS_REGISTRY_H
#define BRELMOXJ_RECORDS_REGISTRY_H

#include "bridge/kit/Declare.h"

#include <brelmox/admin.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

// clang-format off
// The registry record: Java class QVUnitParam, C record UnitParam (the getters build
// it, the add and change natives read it).
BRELMOXJ_RECORD_OF(QVUnitParam, ::UnitParam, AtOnce,
    BJ(Text, unit_name), BJ(Text, group_name), BJ(S8, connect_type), BJ(S8, qv_type), BJ(U8, device_type),
    BJ(S8, unit_conf), BJ(S8, alert), BJ(Text, ctl0), BJ(Text, ctl1), BJ(Text, serial))
BRELMOXJ_RECORD(DiscoverEntry, AtOnce,
    BJ(U8, connect_type), BJ(Text, ip_dev))
BRELMOXJ_RECORD(DiscoverUnit, AtOnce,
    BJ(U8, connect_type), BJ(Text, ip_dev), BJ(U8, qv_type), BJ(U8, device_type), BJ(U8, unit_conf),
    BJ(U8, ctlno), BJ(Text, serial))
BRELMOXJ_RECORD(QVUserInfo, AtOnce,
    BJ(Text, user), BJ(Text, passwd))
BRELMOXJ_RECORD(QVUserRegist, AtOnce,
    BJ(I32, num), BJ(I32, option))
BRELMOXJ_RECORD(GUIInitialize, AtOnce,
    BJ(Text, torq_path))
BRELMOXJ_RECORD(QVLabel, AtOnce,
    BJ(Text, oldlabel), BJ(Text, newlabel))
BRELMOXJ_RECORD(QVTime, AtOnce,
    BJ(I32, tm_sec), BJ(I32, tm_min), BJ(I32, tm_hour), BJ(I32, tm_mday), BJ(I32, tm_mon),
    BJ(I32, tm_year), BJ(I32, tm_wday), BJ(I32, tm_yday), BJ(I32, tm_isdst))
// clang-format on

#endif // BRELMOXJ_RECORDS_REGISTRY_H
