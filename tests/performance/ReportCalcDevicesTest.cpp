// RAID-group, back-end, drive and drive-operation calculations: the back-end
// count of each form and model, object bounds, drive order, operating rates,
// tag counts and the unload-time column.
#include <gtest/gtest.h>

#include <string>

#include "brelmox/brelmox.h"
#include "features/performance/RateArithmetic.h"
#include "features/performance/ReportCalc.h"
#include "tests/performance/ReportCalcFixture.h"

namespace reportcalcdevicestest {

using reportcalctest::counters;
using reportcalctest::QV700Limits;
using reportcalctest::smallQV700;

class ReportCalcDevicesTest : public reportcalctest::ReportCalcTest {};

struct BackendCase {
    const char *model;
    bool ex;
    // Number of back-end rows the model yields.
    int expected;
};

TEST_F(ReportCalcDevicesTest, BackendEntriesOfEachFormAndModel) {
    const BackendCase cases[] = {
        {"QV600", false, 4}, {"QV600H", false, 8}, {"QV700", false, 6}, {"QV700", true, 6}};
    for (const BackendCase &k : cases) {
        SCOPED_TRACE(std::string(k.model) + (k.ex ? " Ex" : " plain"));
        // This QV700 has 3 paths of 2 loops where smallQV700 has 2 of 2, and both forms of it
        // yield 6 rows.
        if (std::string(k.model) == "QV700")
            startQV700(k.model, QV700Limits{10, 15, 4, 3, 2, 60, 512, 16}, true);
        else
            startQV600(k.model, "065C/M");
        // The record is reused across the models, so it is zeroed before each calculation.
        clearData();
        plain_->ctl[0] = ex_->ctl[0] = 1;
        for (int i = 0; i < QV_PFM_BACKENDS; ++i) {
            // All QV_PFM_BACKENDS entries are selected in both forms, so the row count comes from
            // the model alone.
            plain_->backend[i] = spec(0).backend[i] = 1;
            pre(0).backend[i] = counters(0x73, 0, 0, 0, 0, 0, 0, 0);
            // With interval 1, back-end i reads i more and verifies 2 i more, and the rows show
            // these as rates and as the verify count.
            after(0).backend[i] = counters(0x73, static_cast<unsigned int>(i), 0, 0, 0, 0, 0,
                                           static_cast<unsigned int>(2 * i));
        }
        if (k.ex)
            performanceOutputBackendCalEx(unit(), ex_.get(), data_.get(), 1);
        else
            performanceOutputBackendCal(unit(), plain_.get(), data_.get(), 1);
        // ASSERT ends the case before rows past the count are read.
        ASSERT_EQ(k.expected, data_->backend.count);
        for (int i = 0; i < k.expected; ++i) {
            const BackendRow &r = data_->backend.rows[i];
            const BackendCountRow &s = data_->backend_stat.rows[i];
            EXPECT_EQ(i, r.index);
            EXPECT_EQ(i, s.index);
            EXPECT_EQ(0x1E7u, r.flags);  // no cache hits, with online verify
            EXPECT_EQ(static_cast<unsigned int>(i), r.read_rate);
            EXPECT_EQ(static_cast<unsigned int>(2 * i), r.online_verify_rate);
            EXPECT_EQ(0x73u, s.flags);
            EXPECT_EQ(static_cast<unsigned int>(2 * i), s.online_verify_count);
        }
    }
}

TEST_F(ReportCalcDevicesTest, RaidGroupsStopAtTheUnitsLimit) {
    // smallQV700 has 60 RAID groups, so controller 1's selections 60 and 89 fall outside it and
    // give no row.
    startQV700("QV700", smallQV700(), true);  // 60 RAID groups
    bothControllers();
    for (int j : {0, 59, 60, 89})
        spec(1).rg[j] = 1;
    spec(0).rg[5] = 1;
    pre(1).rg[59] = counters(0x3F, 10, 0, 5, 0);
    // 20 reads over 10 s, 10 of them hits, give rate 2, hit rate 50 % and hit count 10.
    after(1).rg[59] = counters(0x3F, 30, 0, 15, 0);
    performanceOutputRgCalEx(unit(), ex_.get(), data_.get(), 10);
    ASSERT_EQ(3, data_->rg.count);
    // Rows come by controller, then by group.
    const int expected[][2] = {{0, 5}, {1, 0}, {1, 59}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i][0], data_->rg.rows[i].ctl) << i;
        EXPECT_EQ(expected[i][1], data_->rg.rows[i].id) << i;
        EXPECT_EQ(expected[i][1], data_->rg_stat.rows[i].id) << i;
    }
    EXPECT_EQ(2u, data_->rg.rows[2].read_rate);
    EXPECT_DOUBLE_EQ(50.0, data_->rg.rows[2].read_hit_rate);
    EXPECT_EQ(10u, data_->rg_stat.rows[2].read_hit_count);
}

TEST_F(ReportCalcDevicesTest, DrivesComeByUnitThenPosition) {
    startQV600("QV600", "065C/M");
    plain_->ctl[0] = 1;
    // The drives are set out of order; rows still come by unit, then by position.
    plain_->drive[2][0] = plain_->drive[0][4] = plain_->drive[0][1] = 1;
    pre(0).drive[2][0].drive_info = counters(0x73, 0, 0, 0, 0, 0, 0, 0);
    // Over interval 2, 8 writes give 4 per s, 2,048 blocks are 1 MB in total but 0 MB/s, and 3
    // verifies give 1 per s.
    after(0).drive[2][0].drive_info = counters(0x73, 0, 8, 0, 0, 0, 2048, 3);
    performanceOutputDriveCal(unit(), plain_.get(), data_.get(), 2);
    ASSERT_EQ(3, data_->drive.count);
    const int expected[][2] = {{0, 1}, {0, 4}, {2, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i][0], data_->drive.rows[i].unit) << i;
        EXPECT_EQ(expected[i][1], data_->drive.rows[i].hdu) << i;
        EXPECT_EQ(expected[i][0], data_->drive_stat.rows[i].unit) << i;
        EXPECT_EQ(expected[i][1], data_->drive_stat.rows[i].hdu) << i;
    }
    // Drive (0,1) has zeroed snapshots, so no flag is valid.
    EXPECT_EQ(0u, data_->drive.rows[0].flags);
    const DriveRow &d = data_->drive.rows[2];
    EXPECT_EQ(4u, d.write_rate);
    EXPECT_EQ(0u, d.write_trans_rate);  // 1 MB over 2 s
    EXPECT_EQ(1u, d.online_verify_rate);
    EXPECT_EQ(1u, data_->drive_stat.rows[2].write_trans_size);
    EXPECT_EQ(3u, data_->drive_stat.rows[2].online_verify_count);
}

// The not-operating time of a drive: ticks of 30 ns.
void idle(DriveAll_Info *d, unsigned long long ticks) {
    // High word first, then the low word truncated from the 64-bit count.
    d->not_opr_time_h = static_cast<unsigned int>(ticks >> 32);
    d->not_opr_time_l = static_cast<unsigned int>(ticks);
}

TEST_F(ReportCalcDevicesTest, DriveOperationRatesTagsAndUnloadTime) {
    startQV700("QV700", smallQV700(), true);
    bothControllers();
    // Controller 0: drive (0,0) without any operation data; (0,1) idle 2.5 s
    // of 10 (75 %), tags up to 0xFFFFFFF0 compared unsigned, unload time in
    // the after snapshot only; (0,2) idle longer than the interval.
    for (int h : {0, 1, 2})
        spec(0).drive_opr_rate[0][h] = 1;
    // 2,500,000,000 / 30 is 83,333,333 ticks, just under 2.5 s of 10: 25 % idle, so 75 % operating
    // after rounding.
    idle(&pre(0).drive[0][1], 1000);
    idle(&after(0).drive[0][1], 1000 + 2500000000ULL / 30);
    // Stored as a negative int; the unsigned comparison makes it the largest, above 7.
    after(0).drive[0][1].tag_count[59] = static_cast<int>(0xFFFFFFF0u);
    after(0).drive[0][1].tag_count[3] = 7;
    after(0).drive[0][1].valid = 0x7;
    // An unload time in the after snapshot only leaves unload_time 0 and the flag clear.
    after(0).drive[0][1].unload_time = 30;
    // 11 s idle from a previous reading of 0 exceeds the 10 s interval, so the rate is 0.
    idle(&after(0).drive[0][2], 11000000000ULL / 30);
    // Controller 1 is left out of this run.
    ex_->ctl[1] = 0;
    performanceOutputDriveOprCalEx(unit(), ex_.get(), data_.get(), 10);
    ASSERT_EQ(3, data_->drive_opr.count);
    const DriveOprRow *r = data_->drive_opr.rows;
    EXPECT_DOUBLE_EQ(0.0, r[0].operating_rate);
    EXPECT_EQ(0u, r[0].max_tag_count);
    EXPECT_DOUBLE_EQ(75.0, r[1].operating_rate);
    EXPECT_EQ(0xFFFFFFF0u, r[1].max_tag_count);
    EXPECT_DOUBLE_EQ(0.0, r[2].operating_rate);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0u, r[i].flags) << i;
        EXPECT_EQ(0u, r[i].unload_time) << i;
        EXPECT_EQ(i, r[i].hdu) << i;
        EXPECT_LE(r[i].operating_rate, 100.0) << i;
    }
    // No drive has an unload time in both snapshots, so the column stays hidden.
    EXPECT_EQ(0u, data_->unload_time_shown);

    // Controller 1's drive (1,3) has the unload time in both: the column appears.
    ex_->ctl[1] = 1;
    spec(1).drive_opr_rate[1][3] = 1;
    pre(1).drive[1][3].valid = 0x4;
    // 3 minus 0xFFFFFFFE wraps to 5.
    pre(1).drive[1][3].unload_time = 0xFFFFFFFEu;
    after(1).drive[1][3].valid = 0x4;
    after(1).drive[1][3].unload_time = 3;
    clearData();
    performanceOutputDriveOprCalEx(unit(), ex_.get(), data_.get(), 10);
    // Controller 0's three drives come before controller 1's one.
    ASSERT_EQ(4, data_->drive_opr.count);
    const DriveOprRow &last = data_->drive_opr.rows[3];
    EXPECT_EQ(1, last.ctl);
    EXPECT_EQ(1, last.unit);
    EXPECT_EQ(3, last.hdu);
    EXPECT_EQ(0x1u, last.flags);
    EXPECT_EQ(5u, last.unload_time);
    EXPECT_EQ(0x1u, data_->unload_time_shown);
    EXPECT_EQ(0u, data_->drive_opr.rows[1].flags);

    // The plain form reads its one selection for both controllers.
    startQV600("QV600", "065C/M");
    clearData();
    plain_->drive_opr_rate[1][3] = 1;
    performanceOutputDriveOprCal(unit(), plain_.get(), data_.get(), 10);
    ASSERT_EQ(2, data_->drive_opr.count);
    EXPECT_EQ(0u, data_->drive_opr.rows[0].flags);
    EXPECT_EQ(0x1u, data_->drive_opr.rows[1].flags);
}

}  // namespace reportcalcdevicestest
