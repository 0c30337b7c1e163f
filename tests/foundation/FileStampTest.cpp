// When a stamp is trusted: both file times more than the margin before the
// stamp, the margin 50 ms for times with nanoseconds and two seconds for a
// time of whole seconds (a file system that keeps no finer times).
#include "core/foundation/FileStamp.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The moment ns nanoseconds after the stamp (negative: before it).
struct timespec at(long long ns) {
    const struct timespec now = {1700000000, 500000000};
    long long total = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec + ns;
    return {static_cast<time_t>(total / 1000000000LL), static_cast<long>(total % 1000000000LL)};
}

constexpr long long kMs = 1000000LL;
constexpr long long kHour = 3600LL * 1000 * kMs;

TEST(FileStampTest, TimesTrustedOnlyPastTheMarginOfTheirKind) {
    const struct timespec now = at(0);
    const struct timespec wholeSecondHourBack = {now.tv_sec - 3600, 0};
    const struct {
        const char *what;
        struct timespec mtime;
        struct timespec ctime;
        bool trusted;
    } cases[] = {
        {"both an hour back", at(-kHour), at(-kHour), true},
        {"changed 51 ms before", at(-kHour), at(-51 * kMs), true},
        {"changed 50 ms before", at(-kHour), at(-50 * kMs), false},
        {"changed 49 ms before", at(-kHour), at(-49 * kMs), false},
        {"modified 49 ms before", at(-49 * kMs), at(-kHour), false},
        {"changed after the stamp", at(-kHour), at(10 * kMs), false},
        {"modified an hour ahead", at(kHour), at(-kHour), false},
        {"whole seconds, changed 2.1 s before", wholeSecondHourBack, at(-2100 * kMs), true},
        {"whole seconds, changed 2 s before", wholeSecondHourBack, at(-2000 * kMs), false},
        {"whole seconds, changed 1.9 s before", wholeSecondHourBack, at(-1900 * kMs), false},
        {"whole seconds, changed 51 ms before", wholeSecondHourBack, at(-51 * kMs), false},
        {"whole seconds, modified 1.5 s before", {now.tv_sec - 1, 0}, at(-kHour), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileStamp::timesTrusted(c.mtime, c.ctime, now), c.trusted) << c.what;
    }
    EXPECT_EQ(FileStamp::trustMarginNs(at(-kHour)), 50 * kMs);
    EXPECT_EQ(FileStamp::trustMarginNs(wholeSecondHourBack), 2000 * kMs);
}

}  // namespace
