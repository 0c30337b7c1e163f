// The process clock: the system clocks by default, a virtual clock while a
// test installs one (sleeps return at once and move virtual time).
#include "core/foundation/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/foundation/SysUtil.h"
#include "tests/support/VirtualClock.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// Calendar fields, with the year counted from 0 and months from 1.
struct LocalTime {
    int year, month, day, hour, minute, second;
};

// Reads clockWallNow, which follows the virtual clock while one is installed, and converts it with
// r_localtime.
LocalTime localNow() {
    const std::time_t t = clockWallNow();
    struct tm out = {};
    r_localtime(&t, &out);
    return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

void expectLocal(const LocalTime &got, const LocalTime &want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
}

// The virtual clock is installed for the inner block only. Each sleep returns its argument and
// moves the monotonic clock by exactly that amount. Wall time follows: 210 s takes 03:04:05 to
// 03:07:35. 1500 ms shows as 03:07:36 because the half second is not shown, and the next 500 ms
// completes it to 03:07:37. 86400 s moves one day.
TEST(ProcessClockTest, VirtualSleepsMoveBothClocksAtOnce) {
    const steady_clock::time_point realStart = steady_clock::now();
    {
        testsupport::VirtualClock clock;
        clock.setLocalTime(2025, 1, 2, 3, 4, 5);
        expectLocal(localNow(), {2025, 1, 2, 3, 4, 5});

        struct Step {
            int (*sleep)(int);
            int amount;
            milliseconds moved;
            LocalTime wall;
        };
        const Step steps[] = {
            {csleep, 210, seconds(210), {2025, 1, 2, 3, 7, 35}},
            {csleep_ms, 1500, milliseconds(1500), {2025, 1, 2, 3, 7, 36}},
            {csleep, 0, milliseconds(0), {2025, 1, 2, 3, 7, 36}},
            {csleep_ms, 500, milliseconds(500), {2025, 1, 2, 3, 7, 37}},
            {csleep, 86400, seconds(86400), {2025, 1, 3, 3, 7, 37}},
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.amount);
            const steady_clock::time_point before = clockMonotonicNow();
            EXPECT_EQ(s.sleep(s.amount), s.amount);
            EXPECT_EQ(clockMonotonicNow() - before, s.moved);
            expectLocal(localNow(), s.wall);
        }
        // elapsed() is the sum of every virtual sleep in milliseconds; the zero-second sleep adds
        // nothing.
        EXPECT_EQ(clock.elapsed(), milliseconds(210000 + 1500 + 500 + 86400000));
    }
    // A day of virtual sleeps took no real time to speak of.
    EXPECT_LT(steady_clock::now() - realStart, seconds(1));
}

// Once the virtual clock is destroyed, sleeps really wait and both clocks read the system again.
// The wall clock may be at most one second ahead of time().
TEST(ProcessClockTest, SystemClocksWithoutTheSeam) {
    {
        testsupport::VirtualClock clock;  // installed and removed again
    }
    const steady_clock::time_point before = steady_clock::now();
    EXPECT_EQ(csleep_ms(50), 50);
    EXPECT_GE(steady_clock::now() - before, milliseconds(50));
    EXPECT_GE(clockMonotonicNow() - before, milliseconds(50));
    const std::time_t t = std::time(nullptr);
    EXPECT_LE(clockWallNow() - t, 1);
    EXPECT_GE(clockWallNow(), t);
}

}  // namespace
