// QV_GetPerformanceAll on the RE500 and the older QV600 revisions: the LU
// section only, from the per-LU command counters, with the counters of
// unified child LUs folded into their parent (list form 3E/23, chain form
// 3E/84), and the failures of the unified-LU read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "sim/ArraySim.h"
#include "sim/QV600StatisticsImage.h"
#include "tests/performance/CommandCounterFixture.h"
#include "tests/performance/PerformanceFixture.h"
#include "tests/statistics/QV600Fixture.h"

namespace performanceoldpathtest {
namespace {

using performancetest::counter;
using performancetest::record;

class PerformanceOldPathTest : public performancetest::CommandCounterTest {
  protected:
    // A registered array of the model on revision; its counters served for
    // LUs 0 to 63 (RE500: every LU of the mode).
    void start(const std::string &model, const std::string &revision, bool dual = true) {
        startModel(model, revision, dual);
        writeUnits("");
        registerArray();
        if (model == "RE500") {
            serveVariants();
        } else {
            arraysim::QV600StatisticsImage image(
                model == "QV600H" ? arraysim::QV600StatisticsImage::Variant::QV600H
                                  : arraysim::QV600StatisticsImage::Variant::QV600);
            for (int c = 0; c < 2; ++c) {
                for (int n = 0; n < 64; ++n) {
                    for (int k = 0; k < 4; ++k)
                        image.u32(c, 0x01, 16 + 96 * static_cast<std::size_t>(n) + 4 * k,
                                  counter(n, k, c));
                }
            }
            sim_->setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
        }
        clear();
    }
    // The unified-LU page refused as not supported: no unified LUs.
    void noUnifiedLUs() {
        sim_->inject(-1, arraysim::Fault::checkCondition(5, 0x95, 0x36).forPage(0x3E),
                     arraysim::kAlways);
    }
    // LU n's counters: its own (members {n}), the sum of several (wrapping),
    // or zero (no members).
    static void expectLU(const PerformanceAll &r, int ctl, int n,
                         std::initializer_list<int> members) {
        SCOPED_TRACE("controller " + std::to_string(ctl) + " LU " + std::to_string(n));
        std::uint32_t sum[4] = {};
        for (int m : members) {
            for (int k = 0; k < 4; ++k)
                sum[k] += counter(m, k, ctl);
        }
        EXPECT_EQ(r.lu[n].read_count, sum[0]);
        EXPECT_EQ(r.lu[n].write_count, sum[1]);
        EXPECT_EQ(r.lu[n].read_cache, sum[2]);
        EXPECT_EQ(r.lu[n].write_cache, sum[3]);
        EXPECT_EQ(r.lu[n].read_size, 0u);
        EXPECT_EQ(r.lu[n].valid, 15u);
        EXPECT_EQ(r.lu[n].support, 15u);
    }
    static bool luZeroFrom(const PerformanceAll &r, int from) {
        const CommandAll_Info zero = {};
        for (int n = from; n < QV_PFM_LUS; ++n) {
            if (std::memcmp(&r.lu[n], &zero, sizeof zero) != 0)
                return false;
        }
        return true;
    }
    // Every section but the status words, lu, mtime and err_code zero.
    static bool otherSectionsZero(const PerformanceAll &r) {
        auto copy = record();
        *copy = r;
        copy->valid = copy->support = copy->get_status = 0;
        std::memset(copy->lu, 0, sizeof copy->lu);
        copy->mtime = QVTime{};
        copy->err_code = 0;
        auto zero = record();
        return std::memcmp(copy.get(), zero.get(), sizeof *zero) == 0;
    }
};

// The counters of every LU of the unit, the status words 2, nothing else.
TEST_F(PerformanceOldPathTest, CountersOnlyByModel) {
    struct Case {
        const char *model;
        const char *revision;
        int lus;    // LUs with counters
        int range;  // the unit's LU count
    };
    const Case cases[] = {
        {"RE500", "0509/A", 64, 64}, {"RE500", "3509/A", 128, 128}, {"QV600", "0603/D", 64, 512}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        start(c.model, c.revision);
        noUnifiedLUs();
        auto info0 = record(0xA5);
        auto info1 = record(0xA5);
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x7F, info0.get(), info1.get()), 0)
            << apilog();
        const PerformanceAll *info[2] = {info0.get(), info1.get()};
        for (int ctl = 0; ctl < 2; ++ctl) {
            const PerformanceAll &r = *info[ctl];
            EXPECT_EQ(r.support, 2u);
            EXPECT_EQ(r.get_status, 2u);
            EXPECT_EQ(r.valid, 2u);
            EXPECT_EQ(r.err_code, 0);
            for (int n : {0, 5, c.lus - 1})
                expectLU(r, ctl, n, {n});
            EXPECT_TRUE(luZeroFrom(r, c.range));
            EXPECT_TRUE(otherSectionsZero(r));
            EXPECT_NE(r.mtime.tm_year, 0);
        }
        EXPECT_TRUE(
            logged("CTL0: Valid = 0x00000002, Error Code = 0x00000000, CTL1: Valid = "
                   "0x00000002, Error Code = 0x00000000"))
            << apilog();
    }
}

// Without the LU bit nothing is read; a single-controller unit gives
// controller 1 the code 259 in its record.
TEST_F(PerformanceOldPathTest, MaskAndSingleController) {
    start("RE500", "0509/A");
    auto info0 = record(0xA5);
    auto info1 = record(0xA5);
    ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x1, info0.get(), info1.get()), 0);
    EXPECT_EQ(info0->valid, 0u);
    EXPECT_EQ(info0->support, 2u);
    EXPECT_TRUE(luZeroFrom(*info0, 0));
    EXPECT_TRUE(commands(0, 0x1D).empty());

    start("RE500", "0509/A", false);
    noUnifiedLUs();
    ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x2, info0.get(), info1.get()), 0);
    EXPECT_EQ(info0->valid, 2u);
    expectLU(*info0, 0, 3, {3});
    EXPECT_EQ(info1->valid, QV_PFM_READ_FAILED);
    EXPECT_EQ(info1->err_code, 259);
    EXPECT_TRUE(luZeroFrom(*info1, 0));
}

// Parent 5 with children 6 and 7 in both forms; a child beyond the LU range
// and a cyclic chain stay inside the record.
TEST_F(PerformanceOldPathTest, UnifiedChildrenFoldIntoTheParent) {
    {
        SCOPED_TRACE("list form");
        start("RE500", "0509/A");
        stattest::UnitedPage page(stattest::k3E23);
        page.parent(5, 3, {5, 6, 7}).child(6).child(7);
        page.parent(10, 3, {10, 200, 11}).child(11);
        sim_->setPage(0, 0x3E, 0x23, page.reply());
        auto info0 = record();
        auto info1 = record();
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x2, info0.get(), info1.get()), 0);
        const PerformanceAll *info[2] = {info0.get(), info1.get()};
        for (int ctl = 0; ctl < 2; ++ctl) {
            EXPECT_EQ(info[ctl]->valid, 2u);
            expectLU(*info[ctl], ctl, 5, {5, 6, 7});
            expectLU(*info[ctl], ctl, 6, {});
            expectLU(*info[ctl], ctl, 7, {});
            expectLU(*info[ctl], ctl, 4, {4});
            expectLU(*info[ctl], ctl, 8, {8});
            expectLU(*info[ctl], ctl, 10, {10, 11});
            expectLU(*info[ctl], ctl, 11, {});
        }
    }
    {
        SCOPED_TRACE("chain form");
        start("QV600H", "0604/A");
        stattest::UnitedPage page(stattest::k3E84);
        page.chainParent(5, 3, 6).chainChild(6, 7).chainChild(7, 0xFFFF);
        page.chainParent(20, 5, 21).chainChild(21, 20);  // a cycle
        page.chainParent(30, 4, 31).chainChild(31, 5000);
        sim_->setPage(0, 0x3E, 0x84, page.reply());
        auto info0 = record();
        auto info1 = record();
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x2, info0.get(), info1.get()), 0)
            << apilog();
        const PerformanceAll *info[2] = {info0.get(), info1.get()};
        for (int ctl = 0; ctl < 2; ++ctl) {
            EXPECT_EQ(info[ctl]->valid, 2u);
            expectLU(*info[ctl], ctl, 5, {5, 6, 7});
            expectLU(*info[ctl], ctl, 6, {});
            expectLU(*info[ctl], ctl, 7, {});
            expectLU(*info[ctl], ctl, 8, {8});
            expectLU(*info[ctl], ctl, 20, {20, 21});
            expectLU(*info[ctl], ctl, 21, {});
            expectLU(*info[ctl], ctl, 30, {30, 31});
            expectLU(*info[ctl], ctl, 31, {});
        }
    }
}

// Another failure of the unified-LU read marks each controller asked for;
// the copied counters stay.
TEST_F(PerformanceOldPathTest, UnifiedReadFailureMarksTheAskedControllers) {
    start("RE500", "0509/A");
    sim_->inject(-1, arraysim::Fault::checkCondition(5, 0x24, 0x00).forPage(0x3E, 0x23),
                 arraysim::kAlways);
    auto info0 = record();
    auto info1 = record();
    ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x40000002ul, info0.get(), info1.get()), 0);
    EXPECT_EQ(info0->valid, QV_PFM_READ_FAILED);
    EXPECT_EQ(info0->err_code, 0x1052400);
    expectLU(*info0, 0, 6, {6});
    EXPECT_EQ(info1->valid, 0u);
    EXPECT_EQ(info1->err_code, 0);
}

}  // namespace
}  // namespace performanceoldpathtest
