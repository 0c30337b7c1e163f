// Rate arithmetic of the performance reports: differences that wrap, zero
// intervals and denominators, the two-decimal percentage rounding, the
// 64-bit tick scaling split and the validity flag words.
#include <gtest/gtest.h>

#include <vector>

#include "features/performance/RateArithmetic.h"

namespace ratetest {

// Largest tick count whose product with 30 still fits in 64 bits; the cases at it and one above it
// show both sides of the split, multiplying by 30 before dividing by 1000 at the limit and
// dividing by 1000 first above it, which drops the remainder below 1000 ticks.
constexpr unsigned long long kSplit = 614891469123651720ULL;  // (2^64 - 1) / 30

TEST(RateArithmeticTest, CountersWrapAndIntervalsTruncate) {
    struct Case {
        const char *what;
        unsigned int got;
        unsigned int expected;
    };
    // Every result is computed as the vector is built, and a failure names its case by the text.
    // Worked: getrate(5, 4294967290, 10) wraps to 4294967296 - 4294967290 + 5 = 11 and truncates
    // 11 / 10 to 1; two counts of 0xFFFFFFFF over 2 s sum to 0x1FFFFFFFE, which needs 64 bits
    // before halving to 0xFFFFFFFF; 4,096 gives 2 in MB and 4 in KB, so the divisors are 2,048 and
    // 1,024; 2 x 0xFFFFF800 / 2,048 is 4,194,302.
    const std::vector<Case> cases = {
        {"rate across a wrap: difference 11 over 10 s", getrate(5, 4294967290u, 10), 1},
        {"rate of interval 0", getrate(100, 0, 0), 0},
        {"command count across a wrap", getcommandcount(3, 0xFFFFFFFFu), 4},
        {"difference", getDifference(10, 4), 6},
        {"IOPS of reads and writes", getcommandrate(10, 10, 0, 0, 3), 6},
        {"IOPS sum beyond 32 bits", getcommandrate(0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 2), 0xFFFFFFFFu},
        {"IOPS of interval 0", getcommandrate(10, 10, 0, 0, 0), 0},
        {"MB/s of 4,096 blocks in 1 s", gettransrate(4096, 0, 1), 2},
        {"MB/s divides before converting", gettransrate(4096, 0, 3), 0},
        {"MB/s of interval 0", gettransrate(4096, 0, 0), 0},
        {"KB/s of 4,096 in 1 s", gettransrate_KB(4096, 0, 1), 4},
        {"KB/s of interval 0", gettransrate_KB(4096, 0, 0), 0},
        {"read and write MB/s summed in 64 bits",
         getcommandtransrate(0xFFFFF800u, 0xFFFFF800u, 0, 0, 1), 4194302},
        {"read and write MB/s of interval 0", getcommandtransrate(4096, 4096, 0, 0, 0), 0},
        {"MB of a wrapped difference", getrans(2048, 0xFFFFF800u), 2},
        {"MB truncated", getrans(2047, 0), 0},
        {"KB of 10,240", getrans_KB(10240, 0), 10},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, c.got) << c.what;
    }
}

TEST(RateArithmeticTest, PercentagesRoundToTwoDecimalsAndCap) {
    struct Case {
        const char *what;
        double got;
        double expected;
    };
    // Results round to the nearest hundredth: 1 of 3 gives 33.33, 2 of 3 gives 66.67, and 99,999
    // of 100,000 gives 99.999, then 100. The wrapped hit difference 0 - 0xFFFFFFFF is 1, and 1 of
    // 4 is 25. Usage is 100 minus (a - b) as a percent of total: (125 - 100) / 100 is 25, giving
    // 75. When a - b is above total the result is 0, and when a is below b it is 100. roundPercent
    // keeps results in 0..100 even at 1e300.
    const std::vector<Case> cases = {
        {"all hits", gethitrate(50, 0, 50, 0), 100.0},
        {"a third", gethitrate(1, 0, 3, 0), 33.33},
        {"two thirds rounds up", gethitrate(2, 0, 3, 0), 66.67},
        {"equal command readings", gethitrate(5, 0, 7, 7), 0.0},
        {"more hits than commands caps", gethitrate(10, 0, 3, 0), 100.0},
        {"hits across a wrap", gethitrate(0, 0xFFFFFFFFu, 4, 0), 25.0},
        {"cache of size 0", getcache(1, 0), 0.0},
        {"cache a quarter used", getcache(1, 4), 25.0},
        {"cache just under full rounds to 100", getcache(99999, 100000), 100.0},
        {"bus equal monitoring", getbususagerate(5, 9, 0, 9), 0.0},
        {"bus an eighth", getbususagerate(1, 8, 0, 0), 12.5},
        {"usage of total 0", getusagerate(1, 0, 0), 0.0},
        {"usage with a - b above total", getusagerate(300, 100, 100), 0.0},
        {"usage three quarters", getusagerate(125, 100, 100), 75.0},
        {"usage with a below b caps", getusagerate(100, 300, 100), 100.0},
        {"round of a negative", roundPercent(-3.0), 0.0},
        {"round far beyond 32 bits", roundPercent(1e300), 100.0},
    };
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so a rounded result such as 33.33 must
    // come out as the nearest double to its literal.
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, c.got) << c.what;
    }
}

TEST(RateArithmeticTest, TimesScaleTicksToMicrosecondsAndSplitAtTheLimit) {
    struct Case {
        const char *what;
        unsigned long long got;
        unsigned long long expected;
    };
    // Ticks are 30 ns and results microseconds: 33,334 x 30 = 1,000,020 ns truncates to 1,000. The
    // average 100,000 x 30 / 3 / 1,000 is 1,000. 1000 minus (2^64 - 1000) wraps to 2,000 ticks,
    // which is 60 us. getalloprtime(1, 2^64 - 1) wraps to 2. The monitor and interrupt times take
    // the first three less the last three: (10 + 20 + 30) - (1 + 2 + 3) = 54.
    const std::vector<Case> cases = {
        {"max time truncates", getmaxtime(33334), 1000},
        {"max time 0", getmaxtime(0), 0},
        {"max time at the split", getmaxtime(kSplit), kSplit * 30 / 1000},
        {"max time above the split", getmaxtime(kSplit + 1), (kSplit + 1) / 1000 * 30},
        {"average of 3 commands", getavetime(3, 100000, 0), 1000},
        {"average of count 0", getavetime(0, 100000, 0), 0},
        {"average of equal times", getavetime(3, 100000, 100000), 0},
        {"average at the split", getavetime(7, kSplit, 0), kSplit * 30 / 7 / 1000},
        {"average above the split", getavetime(7, kSplit + 1, 0), (kSplit + 1) / 1000 * 30 / 7},
        {"average across a 64-bit wrap", getavetime(1, 1000, ~0ULL - 999), 60},
        {"host I/O stop of equal times", getProHostIOStopTime(5, 5), 0},
        {"host I/O stop", getProHostIOStopTime(33434, 100), 1000},
        {"host I/O stop above the split", getProHostIOStopTime(~0ULL, 0), ~0ULL / 1000 * 30},
        {"all-operation time wraps", getalloprtime(1, ~0ULL), 2},
        {"monitor time sums three", getmonitortime(10, 20, 30, 1, 2, 3), 54},
        {"interrupt time sums three", getinterruptime(10, 20, 30, 1, 2, 3), 54},
        {"joined words", joinWords(1, 2), 0x100000002ULL},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, c.got) << c.what;
    }
}

// The rate is 100 minus the idle share of the interval, rounded to two decimals, with the later
// reading first. 33,333,334 ticks is 1.00000002 s: of 2 s that leaves 49.999999 % operating, which
// rounds to 50; of 3 s it leaves 66.67; of 1 s idle exceeds the interval and gives 0. A smaller
// later reading, idle past the scalable span, or interval 0 each give 0; equal non-zero readings
// give 100; both 0 give 0.
TEST(RateArithmeticTest, OperatingRateFromIdleTime) {
    struct Case {
        const char *what;
        double got;
        double expected;
    };
    // 1 s is 33,333,333.3 ticks of 30 ns.
    const std::vector<Case> cases = {
        {"both readings 0", getoprrate(0, 0, 10), 0.0},
        {"equal non-zero readings: never idle", getoprrate(500, 500, 10), 100.0},
        {"idle just over half of 2 s rounds to 50", getoprrate(33333334, 0, 2), 50.0},
        {"idle a third of 3 s", getoprrate(33333334, 0, 3), 66.67},
        {"idle a quarter of 4 s", getoprrate(33333333 + 100, 100, 4), 75.0},
        {"idle longer than the interval", getoprrate(33333334, 0, 1), 0.0},
        {"idle beyond the scalable span", getoprrate(kSplit + 1, 0, 0xFFFFFFFFu), 0.0},
        {"a counter reset", getoprrate(10, 1000, 10), 0.0},
        {"interval 0", getoprrate(5, 5, 0), 0.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, c.got) << c.what;
    }
}

// Whole KB and tenths come from a 64-bit block count split high:low, at two blocks per KB. 3
// blocks give 1.5, and (1 << 32) + 1 blocks give 2,147,483,648.5. 2^40 KB saturates to 0xFFFFFFFF
// with tenths 9.
TEST(RateArithmeticTest, BlockToKbyteSplitsWholeAndTenths) {
    struct Case {
        unsigned int high;
        unsigned int low;
        unsigned int whole;
        unsigned int tenths;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},
        {0, 3, 1, 5},
        {0, 2097152, 1048576, 0},
        {1, 1, 2147483648u, 5},
        {0x200, 0, 0xFFFFFFFFu, 9},  // 2^41 blocks: 2^40 KB, beyond 32 bits
    };
    for (const Case &c : cases) {
        // 77 shows that the third output is never written.
        unsigned int unused = 77;
        // Starting at 1 shows that a zero result is stored, not skipped.
        unsigned int whole = 1;
        unsigned int tenths = 1;
        EXPECT_EQ(0, blockToKbyte(c.high, c.low, &unused, &whole, &tenths));
        EXPECT_EQ(c.whole, whole) << c.high << ":" << c.low;
        EXPECT_EQ(c.tenths, tenths) << c.high << ":" << c.low;
        EXPECT_EQ(77u, unused);
    }
}

// The counts are int but compared unsigned, so -1 reads as 0xFFFFFFFF and beats 9; an all-zero
// array gives 0.
TEST(RateArithmeticTest, LargestTagCountComparesUnsigned) {
    int tags[QV_PFM_TAGS] = {};
    EXPECT_EQ(0u, getmaxtagcount(tags));
    tags[0] = 3;
    tags[QV_PFM_TAGS - 1] = 9;
    tags[30] = 4;
    EXPECT_EQ(9u, getmaxtagcount(tags));
    tags[12] = -1;
    EXPECT_EQ(0xFFFFFFFFu, getmaxtagcount(tags));
}

TEST(RateArithmeticTest, ValidityFlagWords) {
    struct Case {
        unsigned int after;
        unsigned int previous;
        unsigned int rate;
        unsigned int count;
    };
    // In every row the count word is the bits valid in both snapshots, masked to the low seven, so
    // 0xFFFFFF80 with 0xFFFFFFFF gives 0. The rate word moves each common bit to a rate bit of its
    // own and adds a bit only when a pair is common, as 0x03 gives 0x007 and 0x30 gives 0x0E0.
    const std::vector<Case> cases = {
        {0x7F, 0x7F, 0x1FF, 0x7F},
        {0x00, 0x7F, 0x000, 0x00},
        {0x01, 0x01, 0x002, 0x01},
        {0x02, 0x02, 0x004, 0x02},
        {0x03, 0x03, 0x007, 0x03},
        {0x05, 0x05, 0x00A, 0x05},
        {0x0A, 0x0A, 0x014, 0x0A},
        {0x0F, 0x0F, 0x01F, 0x0F},
        {0x10, 0x10, 0x040, 0x10},
        {0x20, 0x20, 0x080, 0x20},
        {0x30, 0x30, 0x0E0, 0x30},
        {0x40, 0x40, 0x100, 0x40},
        {0x05, 0x01, 0x002, 0x01},  // read hits valid only after: no hit rate
        {0x3F, 0x1F, 0x05F, 0x1F},  // write size only after: no total transfer
        {0xFFFFFF80u, 0xFFFFFFFFu, 0x000, 0x00},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.rate, checkValidParam(c.after, c.previous)) << c.after << "/" << c.previous;
        EXPECT_EQ(c.count, checkValidParamStatis(c.after, c.previous))
            << c.after << "/" << c.previous;
    }
    // 1 for 0x3 and 0x3 under 0x7 and for all zeros; 0 when the second word lacks the 0x2 that the
    // third has.
    EXPECT_EQ(1, checkCommandAllInfoValid(0x7, 0x3, 0x3));
    EXPECT_EQ(0, checkCommandAllInfoValid(0x7, 0x1, 0x3));
    EXPECT_EQ(1, checkCommandAllInfoValid(0, 0, 0));
}

}  // namespace ratetest
