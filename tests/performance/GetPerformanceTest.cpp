// getPerformance, the reading of both controllers' command counters: the
// per-model road, the one time stamp, a failure of the second RE500 variant,
// a single-controller array and a record not given.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "features/statistics/GetPerformance.h"
#include "sim/QV600StatisticsImage.h"
#include "sim/QV700StatisticsImage.h"
#include "tests/performance/CommandCounterFixture.h"
#include "tests/support/VirtualClock.h"

namespace {

using performancetest::commandRecord;
using performancetest::counter;

class GetPerformanceTest : public performancetest::CommandCounterTest {
  protected:
    // The QV600 command counters of LU n of both controllers.
    void serveQV600(int lus) {
        arraysim::QV600StatisticsImage image(lus == 2048
                                                 ? arraysim::QV600StatisticsImage::Variant::QV600H
                                                 : arraysim::QV600StatisticsImage::Variant::QV600);
        for (int c = 0; c < 2; ++c) {
            for (int n : {0, lus - 1}) {
                for (int k = 0; k < 4; ++k)
                    image.u32(c, 0x01, 16 + 96 * static_cast<std::size_t>(n) + 4 * k,
                              counter(n, k, c));
            }
        }
        sim_->setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
    }
    void serveQV700() {
        arraysim::QV700StatisticsImage image(arraysim::QV700StatisticsImage::Variant::QV700);
        for (int c = 0; c < 2; ++c) {
            for (int k = 0; k < 4; ++k)
                image.u32(c, 0x01, 32 + 4 * k, counter(0, k, c));
        }
        image.serve(*sim_);
    }
};

bool sameTime(const QVTime &a, const struct tm &b) {
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
           a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year &&
           a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday && a.tm_isdst == b.tm_isdst;
}

// Both controllers of every road, each record its own controller's counters
// and both stamped with the same local time of the call.
TEST_F(GetPerformanceTest, BothControllersOneTimeStamp) {
    struct Case {
        const char *model;
        const char *revision;
        int sends;  // SEND DIAGNOSTIC pages of both reads
    };
    const Case cases[] = {
        {"RE500", "0509/A", 2}, {"RE500", "3509/A", 4}, {"QV600", "", 4}, {"QV700", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        startModel(c.model, c.revision);
        const std::string model = c.model;
        if (model == "RE500")
            serveVariants();
        else if (model == "QV600")
            serveQV600(512);
        else
            serveQV700();
        auto r0 = commandRecord(0x5A);
        auto r1 = commandRecord(0x5A);
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(getPerformance(unit_.get(), r0.get(), r1.get()), 0);
        const std::time_t after = std::time(nullptr);
        expectCounters(*r0, 0, true, 0);
        expectCounters(*r1, 0, true, 1);
        if (std::string(c.revision) == "3509/A") {
            expectCounters(*r0, 127, true, 0);
            expectCounters(*r1, 64, true, 1);
        }
        EXPECT_EQ(r0->lu[c.revision == std::string("0509/A") ? 64 : 2048].read_count, 0u);
        EXPECT_EQ(std::memcmp(&r0->mtime, &r1->mtime, sizeof(QVTime)), 0);
        struct tm b = {}, a = {};
        localtime_r(&before, &b);
        localtime_r(&after, &a);
        EXPECT_TRUE(sameTime(r0->mtime, b) || sameTime(r0->mtime, a));
        EXPECT_EQ(requests(0).size(), static_cast<std::size_t>(c.sends));
    }
}

// The stamp is the local time of the process clock: a virtual wall time set
// by the test.
TEST_F(GetPerformanceTest, StampsTheClockWallTime) {
    testsupport::VirtualClock &clock = useVirtualClock();
    clock.setLocalTime(2025, 1, 2, 3, 4, 5);
    startModel("QV700", "");
    serveQV700();
    auto r0 = commandRecord(0x5A);
    auto r1 = commandRecord(0x5A);
    ASSERT_EQ(getPerformance(unit_.get(), r0.get(), r1.get()), 0);
    for (const QVTime &t : {r0->mtime, r1->mtime}) {
        // Thursday, 2 January 2025, 03:04:05 (day 1 of the year).
        EXPECT_EQ(t.tm_sec, 5);
        EXPECT_EQ(t.tm_min, 4);
        EXPECT_EQ(t.tm_hour, 3);
        EXPECT_EQ(t.tm_mday, 2);
        EXPECT_EQ(t.tm_mon, 0);
        EXPECT_EQ(t.tm_year, 125);
        EXPECT_EQ(t.tm_wday, 4);
        EXPECT_EQ(t.tm_yday, 1);
    }
}

// The variant-80 read of controller 0 fails: its code is the result, LUs
// 0-63 stay filled, no time stamp, controller 1 is not read.
TEST_F(GetPerformanceTest, VariantEightyFailureKeepsTheLowerLUs) {
    startModel("RE500", "3509/A");
    serveVariants(true);
    auto r0 = commandRecord(0x5A);
    auto r1 = commandRecord(0x5A);
    EXPECT_EQ(getPerformance(unit_.get(), r0.get(), r1.get()), 0x40000);
    expectCounters(*r0, 0, true, 0);
    expectCounters(*r0, 63, true, 0);
    expectZeroFrom(*r0, 64);  // cleared by the reading, mtime not set
    EXPECT_EQ(r1->lu[0].read_count, 0x5A5A5A5Au);
    EXPECT_EQ(requests(0),
              (std::vector<std::string>{"00 01 78 00 00 00 00 00", "00 80 78 00 00 00 00 00"}));
}

// A single-controller array: the second record is zeroed (not stamped), the
// result is controller 0's.
TEST_F(GetPerformanceTest, SingleControllerZeroesTheSecondRecord) {
    for (const char *model : {"QV600", "QV700"}) {
        SCOPED_TRACE(model);
        startModel(model, "", false);
        if (std::string(model) == "QV600")
            serveQV600(512);
        else
            serveQV700();
        auto r0 = commandRecord(0x5A);
        auto r1 = commandRecord(0x5A);
        ASSERT_EQ(getPerformance(unit_.get(), r0.get(), r1.get()), 0);
        expectCounters(*r0, 0, true, 0);
        EXPECT_NE(r0->mtime.tm_mday, 0);
        expectZeroFrom(*r1, 0);
    }
}

// A record not given is skipped: only the other controller is asked.
TEST_F(GetPerformanceTest, NullRecordIsSkipped) {
    startModel("QV600", "");
    serveQV600(512);
    auto r = commandRecord(0x5A);
    ASSERT_EQ(getPerformance(unit_.get(), nullptr, r.get()), 0);
    expectCounters(*r, 0, true, 1);
    EXPECT_EQ(requests(0),
              (std::vector<std::string>{"00 01 78 00 00 00 00 80", "00 01 78 00 00 01 00 80"}));
    clear();
    ASSERT_EQ(getPerformance(unit_.get(), r.get(), nullptr), 0);
    expectCounters(*r, 0, true, 0);
    EXPECT_EQ(requests(0),
              (std::vector<std::string>{"00 01 78 00 00 00 00 00", "00 01 78 00 00 01 00 00"}));
    EXPECT_EQ(getPerformance(unit_.get(), nullptr, nullptr), 0);
}

}  // namespace
