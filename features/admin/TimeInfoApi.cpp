// QV_GetTimeZoneList, QV_GetTimeInfo and QV_SetTimeInfo: the time zone and
// NTP servers of a QV700 array through TimezoneNTPInfoConverter.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/TimezoneNTPInfoConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The unit steps the three functions share: resolve, attach the session,
// choose a controller, then the time-zone gate (279 other models, 257 a
// QV700 without the function), each with its message.
int startTimeUnit(ApiUnit &unit, const char *unitName, QVSessionInfo *session) {
    int rc = unit.open(unitName, session);
    if (rc == 0) {
        rc = unit.initialize();
    }
    if (rc == 0) {
        rc = revCheck_TimeZone(unit.get(), true);
    }
    return rc;
}

// A read into list and info (one of them the function's own zeroed record).
int readTime(const char *unitName, QVSessionInfo *session, TimeZoneList *list, TimeInfo *info) {
    ApiUnit unit;
    int rc = startTimeUnit(unit, unitName, session);
    if (rc != 0) {
        return rc;
    }
    std::unique_ptr<TimezoneNTPInfoConverter> conv(
        TimezoneNTPInfoConverter::create(unit.get(), list, info));
    return unit->modeSense(conv.get(), -1);
}

}  // namespace

int QV_GetTimeZoneList(const char *unit_name, QVSessionInfo *session, TimeZoneList *list) {
    return apiCall(
        "QV_GetTimeZoneList", {apiWord(unit_name), apiWord(session), apiWord(list)}, [&] {
            if (list == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            TimeInfo info = {};
            return readTime(unit_name, session, list, &info);
        });
}

int QV_GetTimeInfo(const char *unit_name, QVSessionInfo *session, TimeInfo *info) {
    return apiCall("QV_GetTimeInfo", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        std::unique_ptr<TimeZoneList> list(new TimeZoneList());
        return readTime(unit_name, session, list.get(), info);
    });
}

int QV_SetTimeInfo(const char *unit_name, QVSessionInfo *session, TimeInfo *info) {
    return apiCall("QV_SetTimeInfo", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        int rc = checkTimeInfoParam(info);
        if (rc != 0) {
            return rc;
        }
        ApiUnit unit;
        rc = startTimeUnit(unit, unit_name, session);
        if (rc != 0) {
            return rc;
        }
        // An array with a NAS port does not let server 1 be cleared.
        if (unit->getNNCConnect() && info->ntpinfo[0].set_valid == 1 &&
            info->ntpinfo[0].ntpserver[0] == '\0') {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "A setup of the NTP server 1 cannot be canceled");
        }
        std::unique_ptr<TimeZoneList> list(new TimeZoneList());
        std::unique_ptr<TimezoneNTPInfoConverter> conv(
            TimezoneNTPInfoConverter::create(unit.get(), list.get(), info));
        return unit->modeSelect(conv.get(), -1);
    });
}
