// The unified-LU step of QV_GetStatisticalInformation: list form (3E/23,
// 3E/32, 3E/82) and chain form (3E/84), bounded walks, the page not
// supported, the RE500 revision gate, and the QV700 chain classes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/statistics/UnifiedStatisConverter.h"
#include "setup/MicroCheck.h"
#include "sim/QV600StatisticsImage.h"
#include "sim/StatisticsImage.h"
#include "tests/statistics/QV600Fixture.h"

namespace {

using stattest::record;
using stattest::UnitedLayout;
using stattest::UnitedPage;

// The eleven counters of an LU, in the record's order: read_count,
// write_count, r_cache, w_cache, seq_r, seq_w, pre_exec, w_through, re_asign,
// rd_miss, wr_spl.
constexpr int kCounters = 11;
// Their offsets in an LU's entry of the statistics reply; -1: not read.
const int kRE500Offsets[kCounters] = {0, 4, 12, 16, 20, 24, 28, 32, 36, -1, -1};
const int kQV600Offsets[kCounters] = {0, 4, 8, 12, 16, 20, 24, 28, -1, 36, 40};

// Counter k of LU n, controller c, as placed: large, so that a parent's sum
// passes 2^31 and 2^32.
std::uint32_t placed(int n, int c, int k) {
    return 0x70000000u + (static_cast<std::uint32_t>(n) << 8) +
           (static_cast<std::uint32_t>(k) << 4) + static_cast<std::uint32_t>(c);
}

struct Counters {
    std::uint32_t v[kCounters] = {};
};

Counters uniteOf(const StatisticalInformation &s, int c, int n) {
    const StatisticalHostCommand_Info &h = s.h_command_unite[c].lu[n];
    const StatisticalCommandStatus_Info &m = s.com_status_unite[c].lu[n];
    const int all[kCounters] = {h.read_count, h.write_count, m.r_cache,  m.w_cache,
                                m.seq_r,      m.seq_w,       m.pre_exec, m.w_through,
                                m.re_asign,   m.rd_miss,     m.wr_spl};
    Counters out;
    for (int k = 0; k < kCounters; ++k)
        out.v[k] = static_cast<std::uint32_t>(all[k]);
    return out;
}

// What LU n's unified entry must hold: its own counters (members {n}), the
// sum over its members (a parent: a member may repeat), or zero (a child).
struct Expectation {
    std::vector<std::vector<int>> members;  // per LU
    explicit Expectation(int lus) : members(static_cast<std::size_t>(lus)) {
        for (int n = 0; n < lus; ++n)
            members[static_cast<std::size_t>(n)] = {n};
    }
    Counters of(int n, int c, const int (&offsets)[kCounters]) const {
        Counters out;
        for (int m : members[static_cast<std::size_t>(n)]) {
            for (int k = 0; k < kCounters; ++k) {
                if (offsets[k] >= 0)
                    out.v[k] += placed(m, c, k);
            }
        }
        return out;
    }
};

struct Model {
    const char *name;
    const char *model;
    const char *revision;
    int lus;
    const UnitedLayout *layout;
    bool chain;
};
const Model kRE500 = {"RE500 0509/A", "RE500", "0509/A", 64, &stattest::k3E23, false};
const Model kRE500LU128 = {"RE500 3509/A", "RE500", "3509/A", 128, &stattest::k3E32, false};
const Model kQV600 = {"QV600", "QV600", "", 512, &stattest::k3E82, false};
const Model kQV600H = {"QV600H", "QV600H", "", 2048, &stattest::k3E84, true};

class UnifiedStatisticsTest : public stattest::QV600Test {
  protected:
    void start(const Model &m) {
        arraysim::ProfileOptions o;
        o.model = m.model;
        o.revision = {{m.revision, m.revision}};
        ASSERT_TRUE(startArray(o, true));
        registerArray();
    }
    bool isRE500(const Model &m) const { return std::string(m.model) == "RE500"; }
    const int (&offsets(const Model &m) const)[kCounters] {
        return isRE500(m) ? kRE500Offsets : kQV600Offsets;
    }
    // Every LU's counters of both controllers in the statistics replies.
    void serveCounters(const Model &m) {
        if (isRE500(m)) {
            arraysim::RE500StatisticsImage ctl[2] = {arraysim::RE500StatisticsImage(m.lus == 128),
                                                     arraysim::RE500StatisticsImage(m.lus == 128)};
            for (int c = 0; c < 2; ++c) {
                for (int n = 0; n < m.lus; ++n) {
                    for (int k = 0; k < kCounters; ++k) {
                        if (kRE500Offsets[k] >= 0)
                            ctl[c].u32(arraysim::RE500StatisticsImage::lu(n) +
                                           static_cast<std::size_t>(kRE500Offsets[k]),
                                       placed(n, c, k));
                    }
                }
            }
            serve(ctl[0], ctl[1]);
            return;
        }
        arraysim::QV600StatisticsImage image(m.chain ? stattest::Variant::QV600H
                                                     : stattest::Variant::QV600);
        for (int c = 0; c < 2; ++c) {
            for (int n = 0; n < m.lus; ++n) {
                for (int k = 0; k < kCounters; ++k) {
                    if (kQV600Offsets[k] >= 0)
                        image.u32(c, 0x01,
                                  16 + 96 * static_cast<std::size_t>(n) +
                                      static_cast<std::size_t>(kQV600Offsets[k]),
                                  placed(n, c, k));
                }
            }
        }
        QV600Test::serve(image);
    }
    using QV600Test::serve;
    void serve(const arraysim::RE500StatisticsImage &c0, const arraysim::RE500StatisticsImage &c1) {
        StatisticsTest::serve(c0, c1);
    }
    // Both unified copies of LUs 0 to 4,095 as expected (zero from the LU
    // count on).
    void expectUnite(const StatisticalInformation &info, const Model &m, const Expectation &e) {
        for (int c = 0; c < 2; ++c) {
            for (int n = 0; n < QV_STAT_MAX_LU; ++n) {
                const Counters want = n < m.lus ? e.of(n, c, offsets(m)) : Counters{};
                const Counters got = uniteOf(info, c, n);
                for (int k = 0; k < kCounters; ++k) {
                    if (got.v[k] != want.v[k]) {
                        ADD_FAILURE() << "copy " << c << " LU " << n << " counter " << k << ": "
                                      << std::hex << got.v[k] << " against " << want.v[k];
                        return;
                    }
                }
            }
        }
    }
};

// List form: a parent sums the LUs its entry lists (itself only when listed),
// its children read 0; a listed number at or above the LU count is skipped; a
// count of 0 gives 0; a unite byte other than 1 is no unified LU.
TEST_F(UnifiedStatisticsTest, ListFormSumsTheListedLus) {
    struct Case {
        const Model *model;
        unsigned beyond;                    // a listed LU number at or above the LU count
        int high;                           // a parent among the last LUs
        std::vector<unsigned> highMembers;  // its list
    };
    const Case cases[] = {
        {&kRE500, 200, 60, {63, 61}},
        {&kRE500LU128, 200, 100, {64, 127}},
        {&kQV600, 4100, 500, {511, 499, 500}},
    };
    for (const Case &k : cases) {
        const Model &m = *k.model;
        SCOPED_TRACE(m.name);
        start(m);
        serveCounters(m);
        UnitedPage page(*m.layout);
        Expectation e(m.lus);
        page.parent(1, 3, {1, 2, 3}).child(2).child(3);
        e.members[1] = {1, 2, 3};
        e.members[2] = e.members[3] = {};
        page.parent(4, 2, {5, 6}).child(5).child(6);
        e.members[4] = {5, 6};
        e.members[5] = e.members[6] = {};
        page.parent(7, 0, {});
        e.members[7] = {};
        page.parent(8, 3, {9, k.beyond, 10}).child(9).child(10);
        e.members[8] = {9, 10};
        e.members[9] = e.members[10] = {};
        page.other(11, 2);
        page.parent(k.high, static_cast<unsigned>(k.highMembers.size()), k.highMembers);
        e.members[static_cast<std::size_t>(k.high)].clear();
        for (unsigned lu : k.highMembers) {
            e.members[static_cast<std::size_t>(k.high)].push_back(static_cast<int>(lu));
            if (static_cast<int>(lu) != k.high) {
                page.child(static_cast<int>(lu));
                e.members[lu] = {};
            }
        }
        sim_->setPage(0, 0x3E, m.layout->subpage, page.reply());

        auto info = record(0xA5);
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
        EXPECT_EQ(unitedReads(0), (std::vector<int>{m.layout->subpage}));
        expectUnite(*info, m, e);
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Chain form (3E/84 of QV600H): the parent and the next LUs of its chain, k
// members (the parent's count); the children read 0 wherever they stand.
// The walk ends at "no next LU", at a member at or above the LU count, and
// after k members even in a cycle; k is bounded by the LU count.
TEST_F(UnifiedStatisticsTest, ChainFormFollowsTheNextLus) {
    const Model &m = kQV600H;
    start(m);
    serveCounters(m);
    UnitedPage page(*m.layout);
    Expectation e(m.lus);
    auto children = [&e](std::initializer_list<int> lus) {
        for (int lu : lus)
            e.members[static_cast<std::size_t>(lu)] = {};
    };
    // 10 -> 3 -> 12: children before and after the parent.
    page.chainParent(10, 3, 3).chainChild(3, 12).chainChild(12, 0xFFFF);
    e.members[10] = {10, 3, 12};
    children({3, 12});
    // A cycle 20 -> 21 -> 20 with k 5: five members taken.
    page.chainParent(20, 5, 21).chainChild(21, 20);
    e.members[20] = {20, 21, 20, 21, 20};
    children({21});
    // 30 -> 31 -> 5,000: ends before the LU beyond the count.
    page.chainParent(30, 4, 31).chainChild(31, 5000);
    e.members[30] = {30, 31};
    children({31});
    // Count 3 but no next LU: the parent alone.
    page.chainParent(40, 3, 0xFFFF);
    e.members[40] = {40};
    // Count 0: nothing.
    page.chainParent(50, 0, 51).chainChild(51, 0xFFFF);
    e.members[50] = {};
    children({51});
    // Count 65,535 (bounded by the LU count), chain of two.
    page.chainParent(60, 0xFFFF, 61).chainChild(61, 0xFFFF);
    e.members[60] = {60, 61};
    children({61});
    // The last LU as a parent.
    page.chainParent(2047, 2, 2046).chainChild(2046, 0xFFFF);
    e.members[2047] = {2047, 2046};
    children({2046});
    sim_->setPage(0, 0x3E, 0x84, page.reply());

    auto info = record(0xA5);
    ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    expectUnite(*info, m, e);
}

// The unified-LU page not supported (5/95/36): success, both unified copies
// zero. Any other failure of the page is the read's result.
TEST_F(UnifiedStatisticsTest, PageNotSupportedCountsAsSuccess) {
    struct Case {
        const Model *model;
        arraysim::Fault fault;
        int result;
    };
    const Case cases[] = {
        {&kRE500, arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0},
        {&kQV600, arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0},
        {&kQV600H, arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0},
        {&kQV600H, arraysim::Fault::busy(), QV_ERR_BUSY},
    };
    for (const Case &k : cases) {
        const Model &m = *k.model;
        SCOPED_TRACE(std::string(m.name) + " " + std::to_string(k.result));
        start(m);
        serveCounters(m);
        sim_->setPage(0, 0x3E, m.layout->subpage, UnitedPage(*m.layout).reply());
        arraysim::Fault f = k.fault;
        sim_->inject(0, f.forPage(0x3E, m.layout->subpage), arraysim::kAlways);
        auto info = record(0xA5);
        EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), k.result);
        EXPECT_EQ(unitedReads(0), (std::vector<int>{m.layout->subpage}));
        EXPECT_EQ(info->h_command[1].lu[m.lus - 1].read_count,
                  static_cast<int>(placed(m.lus - 1, 1, 0)));
        const StatisticalInformation zero{};
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(std::memcmp(&info->h_command_unite[c], &zero.h_command_unite[c],
                                  sizeof zero.h_command_unite[c]),
                      0);
            EXPECT_EQ(std::memcmp(&info->com_status_unite[c], &zero.com_status_unite[c],
                                  sizeof zero.com_status_unite[c]),
                      0);
        }
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// RE500: no unified-LU step before revision "0509"; from it page 3E/23, or
// 3E/32 in 128-LU mode.
TEST_F(UnifiedStatisticsTest, RE500StepFromRevision0509) {
    struct Case {
        const char *revision;
        std::vector<int> reads;
    };
    const Case cases[] = {{"0508/A", {}}, {"0509/A", {0x23}}, {"3509/A", {0x32}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.revision);
        const Model m = {k.revision,
                         "RE500",
                         k.revision,
                         k.revision[0] == '3' ? 128 : 64,
                         k.revision[0] == '3' ? &stattest::k3E32 : &stattest::k3E23,
                         false};
        start(m);
        serveCounters(m);
        sim_->setPage(0, 0x3E, m.layout->subpage, UnitedPage(*m.layout).reply());
        auto info = record(0xA5);
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
        EXPECT_EQ(unitedReads(0), k.reads);
        EXPECT_EQ(info->h_command_unite[1].lu[m.lus - 1].write_count,
                  k.reads.empty() ? 0 : static_cast<int>(placed(m.lus - 1, 1, 1)));
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The QV700 classes read page 3E/84 as chains, over LUs up to the unit's
// count bounded by the record's 4,096 (the array reports 8,192 here).
TEST_F(UnifiedStatisticsTest, QV700ClassesWalkChainsWithinTheRecord) {
    arraysim::ProfileOptions o;
    o.model = "QV700H";
    o.page33Fields.push_back({224, {0x20, 0x00}, -1});  // 8,192 LUs
    ASSERT_TRUE(startArray(o, false));
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    ASSERT_EQ(unit->getMaxLU(), 8192);

    auto info = record(0);
    for (int n : {4000, 4095, 100, 7})
        info->h_command[0].lu[n].read_count = 0x100 + n;
    // 4,000 -> 4,095 -> 100, then 100's link to 7 is cut by the count 3.
    const UnitedLayout qv700H = {0x84, 131088, 32, 28, 2, 0, 0, 30, false};
    UnitedPage page(qv700H);
    page.chainParent(4000, 3, 4095).chainChild(4095, 100).chainChild(100, 7);
    sim_->setPage(0, 0x3E, 0x84, page.reply());

    std::unique_ptr<UnifiedStatisConverterQV700H> conv(
        UnifiedStatisConverterQV700H::create(unit.get(), info.get()));
    EXPECT_EQ(conv->getLUCount(), QV_STAT_MAX_LU);
    EXPECT_EQ(conv->getExtCode(0), 0x84);
    ASSERT_EQ(unit->modeSense(conv.get(), -1), 0);
    EXPECT_EQ(info->h_command_unite[0].lu[4000].read_count,
              0x100 + 4000 + 0x100 + 4095 + 0x100 + 100);
    EXPECT_EQ(info->h_command_unite[0].lu[4095].read_count, 0);
    EXPECT_EQ(info->h_command_unite[0].lu[100].read_count, 0);
    EXPECT_EQ(info->h_command_unite[0].lu[7].read_count, 0x100 + 7);

    std::unique_ptr<UnifiedStatisConverter> plain(
        UnifiedStatisConverterQV700::create(unit.get(), info.get()));
    std::unique_ptr<UnifiedStatisConverter> small(
        UnifiedStatisConverterQV700S::create(unit.get(), info.get()));
    EXPECT_EQ(plain->getExtCode(0), 0x84);
    EXPECT_EQ(small->getExtCode(0), 0x84);
    EXPECT_EQ(small->getLUCount(), QV_STAT_MAX_LU);
}

}  // namespace
