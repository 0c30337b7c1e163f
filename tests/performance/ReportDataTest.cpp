// The report values record and the frame its calculations share: record
// capacities, controller and selection choice of plain and Ex requests, and
// the rate and count rows of a counter block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/performance/ReportData.h"
#include "tests/performance/PerformanceFixture.h"

namespace reportdatatest {

// Fills one counter block with support fixed to 0x7F and every other field zero; `valid` decides
// which counters take part.
CommandAll_Info block(unsigned int valid, unsigned int reads, unsigned int writes,
                      unsigned int readHits, unsigned int writeHits, unsigned int readSize,
                      unsigned int writeSize, unsigned int verify) {
    CommandAll_Info b{};
    b.valid = valid;
    b.support = 0x7F;
    b.read_count = reads;
    b.write_count = writes;
    b.read_cache = readHits;
    b.write_cache = writeHits;
    b.read_size = readSize;
    b.write_size = writeSize;
    b.online_verify_count = verify;
    return b;
}

TEST(ReportDataTest, RecordHoldsTwoControllersAtFullCapacityOnTheHeap) {
    // The capacities cover two controllers: 8 ports, 8,192 LUs, 180 RAID groups, 16 back ends, 900
    // drives, 64 partitions and one processor row each.
    EXPECT_EQ(8, decltype(PerformanceReportData::port)::kCapacity);
    EXPECT_EQ(8192, decltype(PerformanceReportData::lu)::kCapacity);
    EXPECT_EQ(8192, decltype(PerformanceReportData::vu_lu)::kCapacity);
    EXPECT_EQ(180, decltype(PerformanceReportData::rg_stat)::kCapacity);
    EXPECT_EQ(16, decltype(PerformanceReportData::backend_stat)::kCapacity);
    EXPECT_EQ(900, decltype(PerformanceReportData::drive_opr)::kCapacity);
    EXPECT_EQ(64, decltype(PerformanceReportData::cache_partition)::kCapacity);
    EXPECT_EQ(2, decltype(PerformanceReportData::processor)::kCapacity);
    EXPECT_LT(sizeof(PerformanceReportData), 4u * 1024 * 1024);
    // With `new (std::nothrow)`, a failed allocation shows up as `nullptr` rather than an
    // exception; the counts start at 0.
    std::unique_ptr<PerformanceReportData> data(new (std::nothrow) PerformanceReportData());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0, data->lu.count);
    EXPECT_EQ(0u, data->unload_time_shown);
    // The selection block must stay exactly 5,100 bytes.
    EXPECT_EQ(5100u, sizeof(PerformanceOutputSpecifyInfo));
}

TEST(ReportDataTest, SelectionAndSnapshotsOfPlainAndExRequests) {
    std::unique_ptr<PerformanceOutputInfo> plain(new PerformanceOutputInfo());
    std::unique_ptr<PerformanceOutputInfoEx> ex(new PerformanceOutputInfoEx());
    // These pointers are distinct markers only; they are compared, never dereferenced.
    PerformanceAll *snaps[4] = {
        reinterpret_cast<PerformanceAll *>(0x10), reinterpret_cast<PerformanceAll *>(0x20),
        reinterpret_cast<PerformanceAll *>(0x30), reinterpret_cast<PerformanceAll *>(0x40)};
    plain->preinfo0 = ex->preinfo0 = snaps[0];
    plain->afterinfo0 = ex->afterinfo0 = snaps[1];
    plain->preinfo1 = ex->preinfo1 = snaps[2];
    plain->afterinfo1 = ex->afterinfo1 = snaps[3];
    plain->lu[7] = 1;
    plain->drive_opr_rate[29][14] = 1;
    ex->specifyinfo[0].lu[3] = 1;
    ex->specifyinfo[1].lu[5] = 1;
    ex->specifyinfo[1].processor = 2;
    ex->specifyinfo[1].drive[2][4] = 1;

    // The plain request has one selection, so both controllers see `lu[7]` and
    // `drive_opr_rate[29][14]`. In both request forms, controller c's snapshots are `preinfo` c
    // and `afterinfo` c.
    for (int c = 0; c < 2; ++c) {
        const ReportSelection s = reportSelection(*plain, c);
        EXPECT_TRUE(reportSelected(s.lu[7])) << c;
        EXPECT_TRUE(reportSelected(s.drive_opr_rate[29][14])) << c;
        EXPECT_EQ(snaps[2 * c], reportSnapshots(*plain, c).previous);
        EXPECT_EQ(snaps[2 * c + 1], reportSnapshots(*plain, c).after);
        EXPECT_EQ(snaps[2 * c], reportSnapshots(*ex, c).previous);
        EXPECT_EQ(snaps[2 * c + 1], reportSnapshots(*ex, c).after);
    }
    // The Ex request gives each controller its own selection from `specifyinfo[c]`.
    const ReportSelection s0 = reportSelection(*ex, 0);
    const ReportSelection s1 = reportSelection(*ex, 1);
    EXPECT_TRUE(reportSelected(s0.lu[3]));
    EXPECT_FALSE(reportSelected(s0.lu[5]));
    EXPECT_TRUE(reportSelected(s1.lu[5]));
    EXPECT_FALSE(reportSelected(s1.lu[3]));
    EXPECT_TRUE(reportSelected(s1.drive[2][4]));
    EXPECT_EQ(2, *s1.processor);
    EXPECT_FALSE(reportSelected(*s1.processor));  // only exactly 1 selects
}

TEST(ReportDataTest, RateAndCountRowsOfACounterBlock) {
    // Every bit valid in both; 10 s; differences: reads 100, writes 50 (across
    // a wrap), read hits 25, write hits 50, read 40,960 blocks, write 20,480,
    // verify 30.
    const CommandAll_Info p = block(0x7F, 1000, 0xFFFFFFF0u, 0, 7, 0, 0, 10);
    // Writes go from 0xFFFFFFF0 to 34, which is 16 + 34 = 50 modulo 2^32.
    const CommandAll_Info a = block(0x7F, 1100, 34, 25, 57, 40960, 20480, 40);
    RateRow rate{};
    CountRow count{};
    // Over 10 s, 150 commands give 15 IOPS, 100 reads 10 and 50 writes 5. 25 read hits of 100 are
    // 25 %, and 50 write hits of 50 are 100 %.
    fillCounterRows(a, p, 10, &rate, &count);
    EXPECT_EQ(0x1FFu, rate.flags);
    EXPECT_EQ(15u, rate.io_rate);
    EXPECT_EQ(10u, rate.read_rate);
    EXPECT_EQ(5u, rate.write_rate);
    EXPECT_DOUBLE_EQ(25.0, rate.read_hit_rate);
    EXPECT_DOUBLE_EQ(100.0, rate.write_hit_rate);
    // 40,960 blocks are 20 MB and 20,480 are 10 MB, as the counts show. Over 10 s these give rates
    // of 2 and 1, and the 30 MB total gives 3.
    EXPECT_EQ(3u, rate.trans_rate);
    EXPECT_EQ(2u, rate.read_trans_rate);
    EXPECT_EQ(1u, rate.write_trans_rate);
    EXPECT_EQ(0x7Fu, count.flags);
    EXPECT_EQ(100u, count.read_count);
    EXPECT_EQ(50u, count.write_count);
    EXPECT_EQ(25u, count.read_hit_count);
    EXPECT_EQ(50u, count.write_hit_count);
    EXPECT_EQ(20u, count.read_trans_size);
    EXPECT_EQ(10u, count.write_trans_size);

    BackendRow backend{};
    BackendCountRow backendCount{};
    // The same call fills back-end rows, which add the online verify counter: 30 over 10 s is 3.
    fillCounterRows(a, p, 10, &backend, &backendCount);
    EXPECT_EQ(0x1FFu, backend.flags);
    EXPECT_EQ(15u, backend.io_rate);
    EXPECT_EQ(3u, backend.trans_rate);
    EXPECT_EQ(3u, backend.online_verify_rate);
    EXPECT_EQ(30u, backendCount.online_verify_count);
    EXPECT_EQ(20u, backendCount.read_trans_size);

    DriveRow drive{};
    DriveCountRow driveCount{};
    fillCounterRows(a, p, 10, &drive, &driveCount);
    EXPECT_EQ(3u, drive.online_verify_rate);
    EXPECT_EQ(5u, drive.write_rate);
    EXPECT_EQ(50u, driveCount.write_count);
}

TEST(ReportDataTest, ClearBitsLeaveTheirValuesZero) {
    // Read hits valid only after, write size only previous, verify in neither.
    const CommandAll_Info p = block(0x1B, 0, 0, 0, 0, 0, 0, 0);
    // Count flags keep the bits valid in both snapshots: 0x1B & 0x2F is 0x0B.
    const CommandAll_Info a = block(0x2F, 100, 100, 100, 100, 4096, 4096, 100);
    RateRow rate;
    CountRow count;
    // Filling the rows with 0xA5 first shows that every field the call does not compute is still
    // written, here to 0.
    std::memset(&rate, 0xA5, sizeof rate);
    std::memset(&count, 0xA5, sizeof count);
    fillCounterRows(a, p, 1, &rate, &count);
    EXPECT_EQ(0x17u, rate.flags);  // io, read, write, write hit
    // Reads and writes are valid in both, so 200 commands in 1 s give 200 IOPS.
    EXPECT_EQ(200u, rate.io_rate);
    EXPECT_DOUBLE_EQ(0.0, rate.read_hit_rate);
    EXPECT_DOUBLE_EQ(100.0, rate.write_hit_rate);
    EXPECT_EQ(0u, rate.trans_rate);
    EXPECT_EQ(0u, rate.read_trans_rate);
    EXPECT_EQ(0u, rate.write_trans_rate);
    EXPECT_EQ(0x0Bu, count.flags);
    EXPECT_EQ(0u, count.read_hit_count);
    EXPECT_EQ(100u, count.write_hit_count);
    EXPECT_EQ(0u, count.read_trans_size);
    EXPECT_EQ(0u, count.write_trans_size);

    BackendRow backend;
    BackendCountRow backendCount;
    std::memset(&backend, 0xA5, sizeof backend);
    std::memset(&backendCount, 0xA5, sizeof backendCount);
    // No bit in either snapshot, so every value and both flag words are 0, though the after block
    // holds nines.
    fillCounterRows(block(0, 9, 9, 9, 9, 9, 9, 9), block(0, 0, 0, 0, 0, 0, 0, 0), 1, &backend,
                    &backendCount);
    EXPECT_EQ(0u, backend.flags);
    EXPECT_EQ(0u, backend.io_rate);
    EXPECT_EQ(0u, backend.online_verify_rate);
    EXPECT_EQ(0u, backendCount.flags);
    EXPECT_EQ(0u, backendCount.online_verify_count);
    EXPECT_EQ(0u, backendCount.read_count);
}

class ReportControllersTest : public testsupport::SimArrayTest {};

TEST_F(ReportControllersTest, SingleControllerArraysVisitControllerZeroOnly) {
    ASSERT_TRUE(startArray(std::string("QV600"), false));
    // The controller count follows `startArray`'s second argument: 1 without the second
    // controller, 2 with it.
    EXPECT_EQ(1, reportControllerCount(arrayUnit().get()));
    ASSERT_TRUE(startArray(std::string("QV600"), true));
    EXPECT_EQ(2, reportControllerCount(arrayUnit().get()));
}

}  // namespace reportdatatest
