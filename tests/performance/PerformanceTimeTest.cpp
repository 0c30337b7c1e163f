// Snapshot time stamps as calendar seconds, and the code of a failed snapshot read.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/performance/PerformanceTime.h"

namespace perftimetest {

QVTime stamp(int year, int mon, int mday, int hour, int min, int sec) {
    QVTime t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    return t;
}

// Each case checks only the difference of two getPerformanceTime results, so the epoch the
// function counts from never matters. For example, the first case runs from one hour before
// midnight to one hour after, which is 2 × 3600 = 7200 seconds. The test also expects no valid
// stamp to give -1.
TEST(PerformanceTimeTest, IntervalsCountCalendarSeconds) {
    struct Case {
        const char *what;
        QVTime from;
        QVTime to;
        long long seconds;
    };
    const std::vector<Case> cases = {
        {"across the end of a leap year", stamp(2024, 12, 31, 23, 0, 0), stamp(2025, 1, 1, 1, 0, 0),
         7200},
        {"across 29 February", stamp(2024, 2, 28, 12, 0, 0), stamp(2024, 3, 1, 12, 0, 0),
         2 * 86400},
        {"a common year", stamp(2025, 1, 1, 0, 0, 0), stamp(2026, 1, 1, 0, 0, 0), 365 * 86400},
        {"past March 2036 and 2038", stamp(2037, 12, 31, 23, 59, 0), stamp(2038, 1, 19, 3, 14, 8),
         18 * 86400 + 3 * 3600 + 15 * 60 + 8},
        {"equal stamps", stamp(2037, 5, 5, 5, 5, 5), stamp(2037, 5, 5, 5, 5, 5), 0},
        {"one second", stamp(2025, 6, 30, 23, 59, 59), stamp(2025, 7, 1, 0, 0, 0), 1},
    };
    // The case label is streamed into every expectation, so a failure names the case that broke
    // rather than only the loop.
    for (const Case &c : cases) {
        const long long from = getPerformanceTime(&c.from);
        const long long to = getPerformanceTime(&c.to);
        EXPECT_NE(-1, from) << c.what;
        EXPECT_EQ(c.seconds, to - from) << c.what;
    }
    // Day of the year and weekday as stamped do not count; the stamp is not changed.
    QVTime odd = stamp(2025, 1, 1, 1, 0, 0);
    // tm_yday and tm_wday are set to values that do not match the stamped day. The equal results
    // show the seconds come from year, month, day and time only. The last two checks show the call
    // leaves the struct it is given unchanged.
    odd.tm_yday = 200;
    odd.tm_wday = 6;
    const QVTime plain = stamp(2025, 1, 1, 1, 0, 0);
    EXPECT_EQ(getPerformanceTime(&plain), getPerformanceTime(&odd));
    EXPECT_EQ(200, odd.tm_yday);
    EXPECT_EQ(6, odd.tm_wday);
}

// getPerformanceAllErrorStatus returns err_code only while QV_PFM_READ_FAILED is set in valid,
// whatever other flags are set with it. Otherwise it returns 0, even when err_code is nonzero. An
// example is 285 with only the PORT and LU flags set.
TEST(PerformanceTimeTest, ErrorStatusOnlyOfAFailedRead) {
    std::unique_ptr<PerformanceAll> rec(new PerformanceAll());
    EXPECT_EQ(0, getPerformanceAllErrorStatus(rec.get()));
    rec->err_code = 285;
    rec->valid = QV_PFM_PORT | QV_PFM_LU;
    EXPECT_EQ(0, getPerformanceAllErrorStatus(rec.get()));
    rec->valid = QV_PFM_READ_FAILED;
    EXPECT_EQ(285, getPerformanceAllErrorStatus(rec.get()));
    rec->valid = QV_PFM_READ_FAILED | QV_PFM_PORT;
    EXPECT_EQ(285, getPerformanceAllErrorStatus(rec.get()));
}

}  // namespace perftimetest
