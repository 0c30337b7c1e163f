// LU calculations: row order over controllers and LUs, the selection of
// plain and Ex requests, counter blocks, the six kinds of LU command (delay
// bands in the Ex form only) and tag counts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/performance/ReportCalc.h"
#include "tests/performance/ReportCalcFixture.h"

namespace reportcalclutest {

using reportcalctest::counters;
using reportcalctest::smallQV700;

class ReportCalcLuTest : public reportcalctest::ReportCalcTest {
  protected:
    // LU j of controller c: 10 c + j more reads after than before, every
    // counter field valid.
    void countReads(std::initializer_list<int> lus) {
        for (int c = 0; c < 2; ++c) {
            for (int j : lus) {
                pre(c).lu[j] = counters(0x3F, 1000, 0);
                after(c).lu[j] = counters(0x3F, 1000 + 10 * c + j, 0);
            }
        }
    }
    // The (ctl, LU) of every lu row, checking that lu_stat pairs with it.
    std::vector<std::pair<int, int>> luRows() {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < data_->lu.count; ++i) {
            const RateRow &r = data_->lu.rows[i];
            const CountRow &s = data_->lu_stat.rows[i];
            EXPECT_EQ(r.ctl, s.ctl) << i;
            EXPECT_EQ(r.id, s.id) << i;
            // Interval 1: the rate is the difference.
            EXPECT_EQ(static_cast<unsigned int>(10 * r.ctl + r.id), r.read_rate) << i;
            EXPECT_EQ(r.read_rate, s.read_count) << i;
            out.emplace_back(r.ctl, r.id);
        }
        return out;
    }
};

using Rows = std::vector<std::pair<int, int>>;

TEST_F(ReportCalcLuTest, DualRowsComeByControllerThenLuInBothForms) {
    const Rows both = {{0, 1}, {0, 3}, {0, 7}, {1, 1}, {1, 3}, {1, 7}};
    countReads({1, 3, 7});
    bothControllers();

    startQV600("QV600", "065C/M");
    for (int j : {7, 1, 3})
        plain_->lu[j] = 1;
    performanceOutputLuCal(unit(), plain_.get(), data_.get(), 1);
    EXPECT_EQ(both, luRows());

    startQV700("QV700", smallQV700(), true);
    clearData();
    for (int c = 0; c < 2; ++c)
        for (int j : {3, 7, 1})
            spec(c).lu[j] = 1;
    performanceOutputLuCalEx(unit(), ex_.get(), data_.get(), 1);
    EXPECT_EQ(both, luRows());
}

TEST_F(ReportCalcLuTest, OnlyExactlyOneSelectsControllersAndLus) {
    countReads({1, 2, 3});
    bothControllers();

    // A single-controller array never visits controller 1.
    startSingle("QV600", "065C/M");
    plain_->lu[1] = 1;
    performanceOutputLuCal(unit(), plain_.get(), data_.get(), 1);
    EXPECT_EQ((Rows{{0, 1}}), luRows());

    // Selection byte 2 and ctl byte 2 select nothing.
    startQV600("QV600", "065C/M");
    clearData();
    plain_->lu[2] = 2;
    plain_->ctl[1] = 2;
    performanceOutputLuCal(unit(), plain_.get(), data_.get(), 1);
    EXPECT_EQ((Rows{{0, 1}}), luRows());

    // Ex: each controller has its own LU selection.
    startQV700("QV700", smallQV700(), true);
    clearData();
    spec(0).lu[3] = 1;
    spec(1).lu[2] = 2;
    performanceOutputLuCalEx(unit(), ex_.get(), data_.get(), 1);
    EXPECT_EQ((Rows{{0, 3}}), luRows());
}

TEST_F(ReportCalcLuTest, CounterBlocksWrapAndKeepTheirFlags) {
    startQV600("QV600", "065C/M");
    plain_->ctl[0] = 1;
    for (int j : {2, 4, 5, 6})
        plain_->lu[j] = 1;
    // LU 2 went backwards across the wrap: 21 reads.
    pre(0).lu[2] = counters(0x3F, 0xFFFFFFF0u, 0, 0xFFFFFFF0u, 0, 0, 0);
    after(0).lu[2] = counters(0x3F, 5, 0, 5, 0, 4096, 0);
    // LU 4: nothing valid; LU 5: valid after only; LU 6: sizes not valid before.
    after(0).lu[4] = counters(0, 50, 50, 50, 50, 50, 50);
    after(0).lu[5] = counters(0x3F, 50, 50, 50, 50, 50, 50);
    pre(0).lu[6] = counters(0x0F, 0, 0, 0, 0, 0, 0);
    after(0).lu[6] = counters(0x3F, 50, 50, 25, 50, 4096, 4096);
    performanceOutputLuCal(unit(), plain_.get(), data_.get(), 1);

    ASSERT_EQ(4, data_->lu.count);
    const RateRow *r = data_->lu.rows;
    const CountRow *s = data_->lu_stat.rows;
    EXPECT_EQ(0xFFu, r[0].flags);
    EXPECT_EQ(21u, r[0].read_rate);
    EXPECT_EQ(21u, r[0].io_rate);
    EXPECT_DOUBLE_EQ(100.0, r[0].read_hit_rate);
    EXPECT_EQ(2u, r[0].read_trans_rate);
    EXPECT_EQ(0x3Fu, s[0].flags);
    EXPECT_EQ(21u, s[0].read_count);
    EXPECT_EQ(21u, s[0].read_hit_count);
    EXPECT_EQ(2u, s[0].read_trans_size);
    for (int i : {1, 2}) {
        EXPECT_EQ(0u, r[i].flags) << i;
        EXPECT_EQ(0u, r[i].io_rate) << i;
        EXPECT_DOUBLE_EQ(0.0, r[i].write_hit_rate) << i;
        EXPECT_EQ(0u, s[i].flags) << i;
        EXPECT_EQ(0u, s[i].write_trans_size) << i;
    }
    EXPECT_EQ(0x1Fu, r[3].flags);
    EXPECT_EQ(100u, r[3].io_rate);
    EXPECT_DOUBLE_EQ(50.0, r[3].read_hit_rate);
    EXPECT_EQ(0u, r[3].trans_rate);
    EXPECT_EQ(0x0Fu, s[3].flags);
    EXPECT_EQ(0u, s[3].read_trans_size);
}

// One kind of command: count, total time, longest time, the four bands.
LuEx_CommandInfo command(unsigned int valid, unsigned int count, unsigned int total,
                         unsigned int longest, unsigned int band) {
    LuEx_CommandInfo k{};
    k.valid = valid;
    k.support = 0x7F;
    k.command_count = count;
    k.command_total_time_h = 0;
    k.command_total_time_l = total;
    k.command_max_time_h = 0;
    k.command_max_time_l = longest;
    k.delay_command_count_upto300 = band;
    k.delay_command_count_upto500 = 2 * band;
    k.delay_command_count_upto1000 = 3 * band;
    k.delay_command_count_ormore1000 = 4 * band;
    return k;
}

class ReportCalcLuKindsTest : public ReportCalcLuTest {
  protected:
    // LU 2: read hits in full; write hits with only the after snapshot's
    // longest time; read misses missing from the previous snapshot; write
    // misses with no new command; jobs with no field valid; tag count 9.
    // LU 3: no kind in either snapshot.
    void SetUp() override {
        ReportCalcLuTest::SetUp();
        LuEx_Info &p = pre(0).lu_ex[2];
        LuEx_Info &a = after(0).lu_ex[2];
        p.valid = 0x7F & ~0x4u;
        a.valid = 0x7F;
        // 1,000,000 ticks over 100 commands: 300 us each; 2,000 ticks: 60 us.
        p.read_hit = command(0x7F, 10, 500, 0, 1);
        a.read_hit = command(0x7F, 110, 1000500, 2000, 6);
        p.write_hit = command(0, 0, 0, 0, 0);
        a.write_hit = command(0x4, 50, 900, 2000, 9);
        p.read_miss = command(0x7F, 0, 0, 0, 0);
        a.read_miss = command(0x7F, 8, 800, 80, 8);
        p.write_miss = command(0x7, 40, 100, 0, 0);
        a.write_miss = command(0x7, 40, 7000, 0, 0);
        a.tag_count = 9;
        p.tag_count = 4;
        after(0).lu_ex[3].tag_count = 5;
    }
    void runPlain() {
        plain_->ctl[0] = 1;
        plain_->lu[2] = plain_->lu[3] = 1;
        performanceOutputLuCal(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal2(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal3(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal4(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal5(unit(), plain_.get(), data_.get(), 1);
        performanceOutputLuExCal6(unit(), plain_.get(), data_.get(), 1);
    }
    void runEx() {
        ex_->ctl[0] = 1;
        spec(0).lu[2] = spec(0).lu[3] = 1;
        performanceOutputLuCalEx(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx2(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx3(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx4(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx5(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx6(unit(), ex_.get(), data_.get(), 1);
        performanceOutputLuExCalEx7(unit(), ex_.get(), data_.get());
    }
    // The tables common to both forms.
    void expectKinds(unsigned int bands) {
        EXPECT_EQ(2, data_->lu.count);
        // A kind missing from either snapshot leaves the LU out of that table only.
        EXPECT_EQ(0, data_->lu_read_miss.count);
        ASSERT_EQ(1, data_->lu_read_hit.count);
        const LuExRow &rh = data_->lu_read_hit.rows[0];
        EXPECT_EQ(0, rh.ctl);
        EXPECT_EQ(2, rh.lu);
        EXPECT_EQ(0x7u | bands, rh.flags);
        EXPECT_EQ(100u, rh.command_count);
        EXPECT_EQ(300u, rh.command_time);
        EXPECT_EQ(60u, rh.command_max_time);
        const unsigned int upto300 = bands != 0 ? 5 : 0;
        EXPECT_EQ(upto300, rh.delay_count_upto300);
        EXPECT_EQ(2 * upto300, rh.delay_count_upto500);
        EXPECT_EQ(3 * upto300, rh.delay_count_upto1000);
        EXPECT_EQ(4 * upto300, rh.delay_count_ormore1000);

        // The longest time needs only the after snapshot.
        ASSERT_EQ(1, data_->lu_write_hit.count);
        const LuExRow &wh = data_->lu_write_hit.rows[0];
        EXPECT_EQ(0x4u, wh.flags);
        EXPECT_EQ(0u, wh.command_count);
        EXPECT_EQ(0u, wh.command_time);
        EXPECT_EQ(60u, wh.command_max_time);
        EXPECT_EQ(0u, wh.delay_count_upto300);

        // No new command: time 0 with its flag set.
        ASSERT_EQ(1, data_->lu_write_miss.count);
        const LuExRow &wm = data_->lu_write_miss.rows[0];
        EXPECT_EQ(0x7u, wm.flags);
        EXPECT_EQ(0u, wm.command_count);
        EXPECT_EQ(0u, wm.command_time);

        for (const auto *table : {&data_->lu_read_job, &data_->lu_write_job}) {
            ASSERT_EQ(1, table->count);
            EXPECT_EQ(0u, table->rows[0].flags);
            EXPECT_EQ(2, table->rows[0].lu);
        }
    }
};

TEST_F(ReportCalcLuKindsTest, ExFormFillsKindsBandsAndTags) {
    startQV700("QV700", smallQV700(), true);
    runEx();
    expectKinds(0x78);
    ASSERT_EQ(2, data_->lu_tag.count);
    EXPECT_EQ(0x1u, data_->lu_tag.rows[0].flags);
    EXPECT_EQ(2, data_->lu_tag.rows[0].lu);
    EXPECT_EQ(9, data_->lu_tag.rows[0].tag_count);
    EXPECT_EQ(0u, data_->lu_tag.rows[1].flags);
    EXPECT_EQ(3, data_->lu_tag.rows[1].lu);
    EXPECT_EQ(0, data_->lu_tag.rows[1].tag_count);
}

TEST_F(ReportCalcLuKindsTest, PlainFormLeavesBandsAndTagsOut) {
    startQV600("QV600", "065C/M");
    runPlain();
    expectKinds(0);
    EXPECT_EQ(0, data_->lu_tag.count);
}

}  // namespace reportcalclutest
