// QV_GetUnitTime, QV_SetUnitTime and QV_SetUnitTimeNow: the array's real-time
// clock through page 3E/13 (WZRealTimeClockConverterEx on QV700, the RE500
// converter on RE500 and QV600).
#include <ctime>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/SysUtil.h"
#include "features/admin/RealTimeClockConverter.h"
#include "setup/ApiFrame.h"

namespace {

constexpr int kQV600 = 3;

// The clock's page exchange on a started unit: a mode sense (read) or a mode
// select (write) through the model's converter.
int exchangeClock(Unit *unit, QVTime *time, bool write) {
    const int checkOnly = write ? 0 : 1;
    if (unit->getQVType() > kQV600) {
        std::unique_ptr<WZRealTimeClockConverterEx> conv(
            WZRealTimeClockConverterEx::create(time, checkOnly));
        return write ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    }
    WZRealTimeClockConverterRE500 conv(time, checkOnly);
    return write ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1);
}

// Resolve the unit, attach the session, choose a controller, then exchange
// the record that record() gives once the controller is chosen.
template <class Record>
int runClock(const char *unitName, QVSessionInfo *session, bool write, Record record) {
    ApiUnit unit;
    const int rc = unit.openAndInitialize(unitName, session);
    if (rc != 0)
        return rc;
    return exchangeClock(unit.get(), record(), write);
}

// Each field within what the clock holds; the day is not checked against
// the month.
bool clockFieldsInRange(const QVTime &t) {
    return t.tm_year >= 0 && t.tm_mon >= 0 && t.tm_mon <= 11 && t.tm_mday >= 1 && t.tm_mday <= 31 &&
           t.tm_hour >= 0 && t.tm_hour <= 23 && t.tm_min >= 0 && t.tm_min <= 59 && t.tm_sec >= 0 &&
           t.tm_sec <= 60;
}

}  // namespace

int QV_GetUnitTime(const char *unit_name, QVSessionInfo *session, QVTime *time) {
    return apiCall("QV_GetUnitTime", {apiWord(unit_name), apiWord(session), apiWord(time)}, [&] {
        if (time == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        return runClock(unit_name, session, false, [&] { return time; });
    });
}

int QV_SetUnitTime(const char *unit_name, QVSessionInfo *session, QVTime *time) {
    return apiCall("QV_SetUnitTime", {apiWord(unit_name), apiWord(session), apiWord(time)}, [&] {
        if (time == nullptr || !clockFieldsInRange(*time))
            return QV_ERR_INVALID_PARAMETER;
        time->tm_year %= 100;
        return runClock(unit_name, session, true, [&] { return time; });
    });
}

int QV_SetUnitTimeNow(const char *unit_name, QVSessionInfo *session) {
    return apiCall("QV_SetUnitTimeNow", {apiWord(unit_name), apiWord(session)}, [&] {
        // The host's local time, taken once the controller is chosen.
        QVTime t = {};
        return runClock(unit_name, session, true, [&] {
            const std::time_t now = std::time(nullptr);
            struct tm local = {};
            r_localtime(&now, &local);
            t = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday, local.tm_mon,
                 local.tm_year, local.tm_wday, local.tm_yday, local.tm_isdst};
            return &t;
        });
    });
}
