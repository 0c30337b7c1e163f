/*
 * Turns a snapshot stamp into calendar seconds by running mktime on a copy, so the caller's stamp
 * is never normalised in place, and picks the error code out of a performance record whose read
 * failed.
 */
#include "features/performance/PerformanceTime.h"

#include <ctime>

long long getPerformanceTime(const QVTime *t) {
    std::tm copy{};
    copy.tm_sec = t->tm_sec;
    copy.tm_min = t->tm_min;
    copy.tm_hour = t->tm_hour;
    copy.tm_mday = t->tm_mday;
    copy.tm_mon = t->tm_mon;
    copy.tm_year = t->tm_year;
    copy.tm_wday = t->tm_wday;
    copy.tm_yday = t->tm_yday;
    copy.tm_isdst = t->tm_isdst;
    return static_cast<long long>(std::mktime(&copy));
}

int getPerformanceAllErrorStatus(const PerformanceAll *rec) {
    return (rec->valid & QV_PFM_READ_FAILED) != 0 ? rec->err_code : 0;
}
