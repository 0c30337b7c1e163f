// QV_GetPerformance end to end: both controllers' counters with one time
// stamp, the single-controller unit, a failed read and the unit refusals.
#include <gtest/gtest.h>

#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "sim/ArraySim.h"
#include "tests/performance/CommandCounterFixture.h"
#include "tests/support/VirtualClock.h"

namespace getperformanceapitest {
namespace {

using performancetest::commandRecord;

class GetPerformanceApiTest : public performancetest::CommandCounterTest {
  protected:
    void start(bool dual = true) {
        // The virtual wall time is 2 May 2026, 08:07:06. The stamp then reads tm_year 126 and
        // tm_mon 4.
        useVirtualClock().setLocalTime(2026, 5, 2, 8, 7, 6);
        // Revision 3509/A reads both RE500 variants, so LUs 0 to 127 are filled.
        startModel("RE500", "3509/A", dual);
        writeUnits("");
        registerArray();
        serveVariants();
        clear();
    }
};

TEST_F(GetPerformanceApiTest, BothControllersStamped) {
    start();
    // The 0xA5 fill exposes any field the call leaves unwritten.
    auto ctl0 = commandRecord(0xA5);
    auto ctl1 = commandRecord(0xA5);
    ASSERT_EQ(QV_GetPerformance("array1", nullptr, ctl0.get(), ctl1.get()), 0) << apilog();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const StatisticalCommand &r = c == 0 ? *ctl0 : *ctl1;
        // LUs 0 and 63 come from the 01 reply and 64 and 127 from the 80 reply, each with its
        // controller's numbers.
        for (int n : {0, 63, 64, 127})
            expectCounters(r, n, true, c);
        EXPECT_EQ(r.mtime.tm_year, 126);
        EXPECT_EQ(r.mtime.tm_mon, 4);
        EXPECT_EQ(r.mtime.tm_mday, 2);
        EXPECT_EQ(r.mtime.tm_hour, 8);
        EXPECT_EQ(r.mtime.tm_min, 7);
        EXPECT_EQ(r.mtime.tm_sec, 6);
    }
}

TEST_F(GetPerformanceApiTest, SingleControllerZeroesTheSecondRecord) {
    start(false);
    auto ctl0 = commandRecord(0xA5);
    auto ctl1 = commandRecord(0xA5);
    ASSERT_EQ(QV_GetPerformance("array1", nullptr, ctl0.get(), ctl1.get()), 0);
    expectCounters(*ctl0, 5, true, 0);
    expectZeroFrom(*ctl1, 0);
}

// A failed read of controller 0 is the result; controller 1 is not read.
TEST_F(GetPerformanceApiTest, FailedReadIsTheResult) {
    start();
    // Every SEND DIAGNOSTIC on every controller fails with a check condition, so controller 0's
    // read fails first.
    sim_->inject(-1, arraysim::Fault::checkCondition(5, 0x24, 0x00).forOpcode(0x1D),
                 arraysim::kAlways);
    auto ctl0 = commandRecord(0);
    auto ctl1 = commandRecord(0xA5);
    EXPECT_EQ(QV_GetPerformance("array1", nullptr, ctl0.get(), ctl1.get()), 0x1052400);
    // Controller 1's record keeps its fill, which shows it was never read.
    EXPECT_EQ(ctl1->lu[0].read_count, 0xA5A5A5A5u);
    // An unregistered name is refused with 4.
    EXPECT_EQ(QV_GetPerformance("nosuch", nullptr, ctl0.get(), ctl1.get()), 4);
}

}  // namespace
}  // namespace getperformanceapitest
