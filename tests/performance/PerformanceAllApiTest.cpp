// QV_GetPerformanceAll end to end on the snapshot path: the status words of
// both controllers' records by model and revision, the time stamp, the
// controllers left out by the mask, a failed read of one controller and the
// trace line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "sim/ArraySim.h"
#include "tests/performance/PerformanceFixture.h"
#include "tests/support/VirtualClock.h"

namespace performanceallapitest {
namespace {

using performancetest::Kind;
using performancetest::QV700Limits;
using performancetest::record;

const QV700Limits kLimits = {15, 15, 2, 2, 2, 90, 2048, 16};
const std::uint32_t kAllSections = 0x0F70007F;

class PerformanceAllApiTest : public performancetest::PerformanceTest {
  protected:
    // A registered dual array of the row's model whose pages report every
    // section collected, on a virtual wall clock at 2026-03-14 15:09:26.
    void start(const performancetest::ArrayCase &a) {
        useVirtualClock().setLocalTime(2026, 3, 14, 15, 9, 26);
        startModel(a, kLimits);
        performancetest::Pages pages = performancetest::pagesOf(a.kind, a.firstSize);
        pages.first.valid(0x7F);
        pages.cache.valid(0x7F);
        pages.counters.valid(0x7F);
        pages.vu.valid(0x7F);
        serve(pages);
        writeUnits("");  // each row registers its own array
        registerArray();
        clear();
    }
    static void expectStamped(const PerformanceAll &r) {
        EXPECT_EQ(r.mtime.tm_year, 126);
        EXPECT_EQ(r.mtime.tm_mon, 2);
        EXPECT_EQ(r.mtime.tm_mday, 14);
        EXPECT_EQ(r.mtime.tm_hour, 15);
        EXPECT_EQ(r.mtime.tm_min, 9);
        EXPECT_EQ(r.mtime.tm_sec, 26);
    }
    // True when the record is zero but for valid, err_code and mtime.
    static bool zeroButMarks(const PerformanceAll &r) {
        auto copy = record();
        *copy = r;
        copy->valid = 0;
        copy->err_code = 0;
        copy->mtime = QVTime{};
        auto zero = record();
        return std::memcmp(copy.get(), zero.get(), sizeof *zero) == 0;
    }
};

const performancetest::ArrayCase kQV700 = {"QV700", "", false, Kind::QV700, 513792};

// clang-format off
struct Case {
    performancetest::ArrayCase array;
    unsigned long mask;
    unsigned int support, getStatus, valid;
};
const Case kCases[] = {
    {{"QV600", "0659/A", false, Kind::QV600, 17904}, 0x7F, 0x300007F, 0x300007F, 0x200007F},
    {{"QV600", "065C/M", false, Kind::QV600Ex, 99840}, 0x2, 0x700007F, 0x700007F, 0x4000002},
    {{"QV600H", "065C/M", false, Kind::QV600H, 396256}, 0x5, 0x700007F, 0x700007F, 0x2000005},
    {kQV700, 0x600001, 0x0F10007F, 0x0F10007F, 0x1},
    {{"QV700H", "", true, Kind::QV700H, 1027328}, 0x3, kAllSections, kAllSections, 0x5600003},
};
// clang-format on

TEST_F(PerformanceAllApiTest, BothControllersByModelAndRevision) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(performancetest::caseLabel(c.array, static_cast<unsigned int>(c.mask)));
        start(c.array);
        auto info0 = record(0xA5);
        auto info1 = record(0xA5);
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, c.mask, info0.get(), info1.get()), 0)
            << apilog();
        for (const PerformanceAll *r : {info0.get(), info1.get()}) {
            EXPECT_EQ(r->support, c.support) << std::hex << r->support;
            EXPECT_EQ(r->get_status, c.getStatus) << std::hex << r->get_status;
            EXPECT_EQ(r->valid, c.valid) << std::hex << r->valid;
            EXPECT_EQ(r->err_code, 0);
            expectStamped(*r);
        }
        EXPECT_FALSE(reads(0).empty());
        EXPECT_FALSE(reads(1).empty());
        char trace[128];
        std::snprintf(trace, sizeof trace,
                      "CTL0: Valid = 0x%08X, Error Code = 0x00000000, CTL1: Valid = 0x%08X, "
                      "Error Code = 0x00000000",
                      c.valid, c.valid);
        EXPECT_TRUE(logged(trace)) << apilog();
    }
}

// A controller left out is zero with its time and is not asked.
TEST_F(PerformanceAllApiTest, SkipBitsLeaveControllersOut) {
    struct Skip {
        unsigned long bits;
        bool ask0, ask1;
    };
    const Skip skips[] = {
        {0x80000000ul, false, true}, {0x40000000ul, true, false}, {0xC0000000ul, false, false}};
    for (const Skip &s : skips) {
        SCOPED_TRACE(s.bits);
        start(kQV700);
        auto info0 = record(0xA5);
        auto info1 = record(0xA5);
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, s.bits | 0x1, info0.get(), info1.get()),
                  0);
        const PerformanceAll *info[2] = {info0.get(), info1.get()};
        const bool asked[2] = {s.ask0, s.ask1};
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(c);
            expectStamped(*info[c]);
            EXPECT_EQ(info[c]->err_code, 0);
            if (asked[c]) {
                EXPECT_EQ(info[c]->valid, 0x1u);
                EXPECT_FALSE(reads(c).empty());
            } else {
                EXPECT_EQ(info[c]->valid, 0u);
                EXPECT_TRUE(zeroButMarks(*info[c]));
                EXPECT_TRUE(reads(c).empty());
            }
        }
    }
}

// A check condition on controller 1's 3E/43: its record is marked with the
// code, the call returns 0 and controller 0's record is filled.
TEST_F(PerformanceAllApiTest, FailedControllerIsMarkedInItsRecord) {
    start(kQV700);
    sim_->inject(1, arraysim::Fault::checkCondition(5, 0x95, 0x36).forPage(0x3E, 0x43),
                 arraysim::kAlways);
    auto info0 = record(0xA5);
    auto info1 = record(0xA5);
    ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x7, info0.get(), info1.get()), 0);
    EXPECT_EQ(info0->valid, 0x0F000007u) << std::hex << info0->valid;
    EXPECT_EQ(info0->err_code, 0);
    EXPECT_EQ(info1->valid, QV_PFM_READ_FAILED);
    EXPECT_EQ(info1->err_code, 0x1059536);
    EXPECT_TRUE(zeroButMarks(*info1));
    expectStamped(*info0);
    expectStamped(*info1);
    EXPECT_TRUE(
        logged("CTL0: Valid = 0x0F000007, Error Code = 0x00000000, CTL1: Valid = "
               "0x10000000, Error Code = 0x01059536"))
        << apilog();
}

TEST_F(PerformanceAllApiTest, RefusalsBeforeTheReads) {
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x7, info.get(), nullptr), 258);
    EXPECT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x7, nullptr, info.get()), 258);
    EXPECT_TRUE(logged("Invalid Parameter : info0 = NULL or info1 = NULL")) << apilog();
    start(kQV700);
    auto other = record(0xA5);
    EXPECT_EQ(QV_GetPerformanceAll("nosuch", nullptr, 0x7, info.get(), other.get()), 4);
    EXPECT_FALSE(logged("CTL0: Valid"));
}

}  // namespace
}  // namespace performanceallapitest
