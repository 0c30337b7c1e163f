// Port, processor, cache, cache-partition, cache-bus and vendor-unique
// command calculations, and every table at the largest limits a unit can
// report.
#include <gtest/gtest.h>

#include <cstring>

#include "brelmox/brelmox.h"
#include "features/performance/ReportCalc.h"
#include "tests/performance/ReportCalcFixture.h"

namespace reportcalcportstest {

using reportcalctest::counters;
using reportcalctest::QV700Limits;
using reportcalctest::smallQV700;

// Takes the shared calculation fixture unchanged. The tests below use its accessors `pre`, `after`
// and `spec`, the requests `plain_` and `ex_`, and the result record `data_`.
class ReportCalcPortsTest : public reportcalctest::ReportCalcTest {};

TEST_F(ReportCalcPortsTest, PortsAreLetteredUpToTheUnitsPorts) {
    // Runs once per port limit, 4 and then 2. Every one of the `QV_PFM_PORTS` slots below is
    // selected and filled, so the row count has to follow the unit's limit rather than the slots.
    for (int ports : {4, 2}) {
        SCOPED_TRACE(ports);
        startQV700("QV700", smallQV700(ports), true);
        clearData();
        // Only controller 0 is requested, so the rows are that controller's ports alone.
        ex_->ctl[0] = 1;
        for (int k = 0; k < QV_PFM_PORTS; ++k) {
            spec(0).port[k] = 1;
            pre(0).port[k] = counters(0x3F, 0, 0);
            // Port k gets k + 1 more writes after than before. With an interval of 1, each row's
            // write rate and write count both equal k + 1, e.g. 3 for port C.
            after(0).port[k] = counters(0x3F, 0, static_cast<unsigned int>(k + 1));
        }
        performanceOutputPortCalEx(unit(), ex_.get(), data_.get(), 1);
        // Rows stop at the unit's port count; the slots beyond it are selected and filled but
        // produce no row.
        ASSERT_EQ(ports, data_->port.count);
        for (int k = 0; k < ports; ++k) {
            EXPECT_EQ('A' + k, data_->port.rows[k].id);
            EXPECT_EQ('A' + k, data_->port_stat.rows[k].id);
            EXPECT_EQ(static_cast<unsigned int>(k + 1), data_->port.rows[k].write_rate);
            EXPECT_EQ(static_cast<unsigned int>(k + 1), data_->port_stat.rows[k].write_count);
        }
    }
    // The plain form: one selection for both controllers; a port with no
    // valid bits still has its rows.
    startQV600("QV600H", "065C/M");
    clearData();
    // Both controllers are requested. In the plain form one port byte serves both, so port index 3
    // gives one row per controller.
    bothControllers();
    plain_->port[3] = 1;
    // Zeroing controller 1's blocks clears their valid bits. Its row still appears, with flags 0.
    std::memset(&pre(1).port[3], 0, sizeof(CommandAll_Info));
    std::memset(&after(1).port[3], 0, sizeof(CommandAll_Info));
    performanceOutputPortCal(unit(), plain_.get(), data_.get(), 1);
    ASSERT_EQ(2, data_->port.count);
    EXPECT_EQ('D', data_->port.rows[1].id);
    EXPECT_EQ(1, data_->port.rows[1].ctl);
    EXPECT_EQ(0u, data_->port.rows[1].flags);
    // 4 is the k + 1 difference the loop above left on port index 3 of controller 0.
    EXPECT_EQ(4u, data_->port.rows[0].write_rate);
}

// The eight processor times of a snapshot, each the low word of its counter.
void times(ProcessorAll_Info *p, unsigned int valid, unsigned int all, unsigned int monitor,
           unsigned int interrupt, unsigned int hostStop) {
    // Each time argument is copied into every field of its group, so each group contributes three
    // times its argument.
    p->valid = valid;
    p->all_opr_time_l = all;
    p->special_job_time_l = monitor;
    p->job_io_time_l = monitor;
    p->io_special_time_l = monitor;
    p->host_interrup_time_l = interrupt;
    p->drive_interrup_time_l = interrupt;
    p->drr_interrup_time_l = interrupt;
    // The high word is 1 in every snapshot made here, so it cancels in a difference and only the
    // low word moves the stop time.
    p->hostio_stop_time_h = 1;
    p->hostio_stop_time_l = hostStop;
}

TEST_F(ReportCalcPortsTest, ProcessorUsageAndHostIoStopTime) {
    startQV600("QV600", "065C/M");
    bothControllers();
    plain_->processor = 1;
    // Both controllers: monitor 3 x 100, interrupt 3 x 50, operation 1,000:
    // (1 - 150 / 1,000) x 100 = 85, with no valid bit at all on controller 0.
    times(&pre(0).processor, 0, 0, 0, 0, 0);
    // Controller 0 goes from all zeros to 1,000, 100 and 50. Its usage is still computed although
    // neither snapshot has a valid bit.
    times(&after(0).processor, 0, 1000, 100, 50, 1000);
    // Controller 1's differences are the same 1,000, 100 and 50, so its usage is also 85. Its
    // previous snapshot holds only the 0x40 bit, which is what lets its stop time show.
    times(&pre(1).processor, 0x40, 500, 10, 10, 0);
    times(&after(1).processor, 0x7F, 1500, 110, 60, 1000);
    performanceOutputProcessorCal(unit(), plain_.get(), data_.get());
    ASSERT_EQ(2, data_->processor.count);
    const ProcessorRow *r = data_->processor.rows;
    EXPECT_DOUBLE_EQ(85.0, r[0].usage_rate);
    EXPECT_DOUBLE_EQ(85.0, r[1].usage_rate);
    EXPECT_EQ(0u, r[0].flags);
    // Without the bit in both snapshots, the stop time stays 0 even though its low words differ by
    // 1,000.
    EXPECT_EQ(0u, r[0].hostio_stop_time);
    EXPECT_EQ(0x1u, r[1].flags);
    EXPECT_EQ(30u, r[1].hostio_stop_time);  // 1,000 ticks
    // The record-wide mark follows the rows: 0x1 here, where row 1 shows a stop time, and 0 below,
    // where no row does.
    EXPECT_EQ(0x1u, data_->hostio_stop_time_shown);

    // The bit in the after snapshot only shows nothing.
    clearData();
    // Leaves the bit only in controller 1's after snapshot (0x7F).
    pre(1).processor.valid = 0;
    performanceOutputProcessorCal(unit(), plain_.get(), data_.get());
    EXPECT_EQ(0u, data_->processor.rows[1].flags);
    EXPECT_EQ(0u, data_->hostio_stop_time_shown);

    // A processor byte other than 1 selects no controller.
    clearData();
    // Only a byte of exactly 1 selects; 2 gives no row for either controller.
    plain_->processor = 2;
    performanceOutputProcessorCal(unit(), plain_.get(), data_.get());
    EXPECT_EQ(0, data_->processor.count);
}

TEST_F(ReportCalcPortsTest, CacheWritePendingAndQueues) {
    startQV600("QV600", "065C/M");
    bothControllers();
    // The plain request's single cache byte covers both controllers.
    plain_->cache = 1;
    // Controller 0: no cache size; queues valid only before. Controller 1:
    // 1,995 of 8,000 pending (24.9375 rounds to 24.94).
    after(0).used_cache_size = 50;
    // Controller 0 has no `all_cache_size` set, and its write-pending rate comes out 0 rather than
    // a division by zero.
    after(0).used_cache_clean = 10;
    // The detail bit only in the previous snapshot leaves controller 0's queue row present, but
    // with flags 0 and zero rates.
    pre(0).valid = QV_PFM_CACHE_DETAIL;
    // Its queues 800, 1,200 and 400.
    after(1).all_cache_size = 8000;
    after(1).used_cache_size = 1995;
    after(1).used_cache_clean = 800;
    after(1).used_cache_middle = 1200;
    after(1).used_cache_physical = 400;
    // Each queue rate is its count over 8,000: 800 is 10 %, 1,200 is 15 %, 400 is 5 %. The total
    // is their sum, 30 %.
    after(1).valid = QV_PFM_CACHE | QV_PFM_CACHE_DETAIL;
    performanceOutputCacheCal(unit(), plain_.get(), data_.get());
    // The first call fills the cache table and the second the queue table, so both must run before
    // either table is checked.
    performanceOutputCacheCal2(unit(), plain_.get(), data_.get());
    ASSERT_EQ(2, data_->cache.count);
    EXPECT_EQ(0, data_->cache.rows[0].ctl);
    EXPECT_DOUBLE_EQ(0.0, data_->cache.rows[0].write_pending_rate);
    EXPECT_EQ(1, data_->cache.rows[1].ctl);
    EXPECT_DOUBLE_EQ(24.94, data_->cache.rows[1].write_pending_rate);
    ASSERT_EQ(2, data_->cache_queue.count);
    const CacheQueueRow &q0 = data_->cache_queue.rows[0];
    EXPECT_EQ(0u, q0.flags);
    EXPECT_DOUBLE_EQ(0.0, q0.clean_usage_rate);
    const CacheQueueRow &q1 = data_->cache_queue.rows[1];
    EXPECT_EQ(0x1u, q1.flags);
    EXPECT_EQ(1, q1.ctl);
    EXPECT_DOUBLE_EQ(10.0, q1.clean_usage_rate);
    EXPECT_DOUBLE_EQ(15.0, q1.middle_usage_rate);
    EXPECT_DOUBLE_EQ(5.0, q1.physical_usage_rate);
    EXPECT_DOUBLE_EQ(30.0, q1.total_usage_rate);

    // Ex: each controller's own cache byte.
    startQV700("QV700", smallQV700(), true);
    clearData();
    // Only controller 1's own cache byte is set, so each table gets exactly one row, for
    // controller 1.
    spec(1).cache = 1;
    performanceOutputCacheCalEx(unit(), ex_.get(), data_.get());
    performanceOutputCacheCalEx2(unit(), ex_.get(), data_.get());
    ASSERT_EQ(1, data_->cache.count);
    EXPECT_EQ(1, data_->cache.rows[0].ctl);
    ASSERT_EQ(1, data_->cache_queue.count);
    EXPECT_DOUBLE_EQ(30.0, data_->cache_queue.rows[0].total_usage_rate);
}

TEST_F(ReportCalcPortsTest, PartitionsThatDoNotExistLeaveNoGap) {
    startQV700("QV700", smallQV700(), true);  // 16 partitions
    ex_->ctl[0] = 1;
    spec(0).cache = 1;
    // Partition 16 lies past the unit's partitions 0 to 15, so it is filled but must give no row.
    for (int j : {0, 2, 15, 16}) {
        CachePartitionAll_Info &part = after(0).cachePartition[j];
        part.partition_valid = 1;
        part.partition_cache_size = 1000;
        // Used size 100 + j over 1,000 gives a write-pending rate of (100 + j) / 10, e.g. 11.5 for
        // partition 15. The queues 200, 300 and 1,000 give 20, 30 and 100 %.
        part.used_cache_size = 100 + j;
        part.used_cache_clean = 200;
        part.used_cache_middle = 300;
        part.used_cache_physical = 1000;
    }
    // A size without `partition_valid` does not make partition 1 exist. Rows 0, 1 and 2 therefore
    // hold partitions 0, 2 and 15, with no gap.
    after(0).cachePartition[1].partition_cache_size = 1000;  // partition 1 invalid
    after(0).valid = QV_PFM_CACHE | QV_PFM_CACHE_PARTITION;
    performanceOutputCachePartitionCalEx(unit(), ex_.get(), data_.get());
    ASSERT_EQ(3, data_->cache_partition.count);
    const int numbers[] = {0, 2, 15};
    for (int i = 0; i < 3; ++i) {
        const CachePartitionRow &r = data_->cache_partition.rows[i];
        EXPECT_EQ(numbers[i], r.partition) << i;
        EXPECT_EQ(0x1u, r.flags) << i;
        EXPECT_DOUBLE_EQ((100 + numbers[i]) / 10.0, r.write_pending_rate) << i;
        EXPECT_DOUBLE_EQ(20.0, r.clean_usage_rate) << i;
        EXPECT_DOUBLE_EQ(30.0, r.middle_usage_rate) << i;
        EXPECT_DOUBLE_EQ(100.0, r.physical_usage_rate) << i;
    }
    // Without the partition section in the after snapshot: the same rows, zero.
    clearData();
    after(0).valid = QV_PFM_CACHE;
    // The previous snapshot's bit alone is not enough for values. Existence still comes from
    // `partition_valid`, so the row count stays 3.
    pre(0).valid = QV_PFM_CACHE | QV_PFM_CACHE_PARTITION;
    performanceOutputCachePartitionCalEx(unit(), ex_.get(), data_.get());
    ASSERT_EQ(3, data_->cache_partition.count);
    EXPECT_EQ(0u, data_->cache_partition.rows[1].flags);
    EXPECT_EQ(2, data_->cache_partition.rows[1].partition);
    EXPECT_DOUBLE_EQ(0.0, data_->cache_partition.rows[1].write_pending_rate);
}

TEST_F(ReportCalcPortsTest, CacheBusRowsFollowTheProcessorSelection) {
    startQV700("QV700", smallQV700(), true);
    bothControllers();
    // The processor bytes select cache-bus rows; the cache bytes are cleared to show they play no
    // part.
    spec(0).processor = spec(1).processor = 1;
    spec(0).cache = spec(1).cache = 0;
    // Controller 0 lacks the cache-bus section after (but has it before).
    pre(0).valid = QV_PFM_PROCESSOR | QV_PFM_CACHEBUS;
    // Controller 0 still gets a row with flags 0x1, but its rates stay 0.
    after(0).cachebus.cachebus_monitoring_time = 500;
    after(0).cachebus.host_cachebus_used_time = 100;
    // Controller 1: 1,000 of monitoring time; the previous bit is not tested.
    CacheBusAll_Info &a = after(1).cachebus;
    CacheBusAll_Info &p = pre(1).cachebus;
    p.cachebus_monitoring_time = 0xFFFFFF00u;  // wraps
    // 744 less 0xFFFFFF00 is 256 + 744 = 1,000 modulo 2^32, so the monitoring time is 1,000.
    a.cachebus_monitoring_time = 1000 - 0x100;
    a.host_cachebus_used_time = 100;
    a.drive_cachebus_used_time = 200;
    a.drr_cachebus_used_time = 5;
    a.cpu_cachebus_used_time = 1;
    // Each part is its difference over 1,000: 100 is 10 %, 200 is 20 %, 5 is 0.5 %, 1 is 0.1 %,
    // 994 is 99.4 %.
    a.dual_cachebus_used_time = 994;
    // The total comes from its own counter, 1,300 - 300 = 1,000, i.e. 100 %. It does not come from
    // the sum of the parts, which is 1,300.
    a.cachebus_used_time = 1300;
    p.cachebus_used_time = 300;
    after(1).valid = QV_PFM_PROCESSOR | QV_PFM_CACHEBUS;
    performanceOutputCachebusCalEx(unit(), ex_.get(), data_.get());
    ASSERT_EQ(2, data_->cachebus.count);
    const CacheBusRow &r0 = data_->cachebus.rows[0];
    EXPECT_EQ(0x1u, r0.flags);
    EXPECT_EQ(0, r0.ctl);
    EXPECT_DOUBLE_EQ(0.0, r0.host_usage_rate);
    EXPECT_DOUBLE_EQ(0.0, r0.total_usage_rate);
    const CacheBusRow &r1 = data_->cachebus.rows[1];
    EXPECT_EQ(0x1u, r1.flags);
    EXPECT_EQ(1, r1.ctl);
    EXPECT_DOUBLE_EQ(10.0, r1.host_usage_rate);
    EXPECT_DOUBLE_EQ(20.0, r1.drive_usage_rate);
    EXPECT_DOUBLE_EQ(0.5, r1.drr_usage_rate);
    EXPECT_DOUBLE_EQ(0.1, r1.cpu_usage_rate);
    EXPECT_DOUBLE_EQ(99.4, r1.dual_usage_rate);
    EXPECT_DOUBLE_EQ(100.0, r1.total_usage_rate);

    // The cache byte does not select the cache bus.
    clearData();
    spec(0).processor = spec(1).processor = 0;
    spec(0).cache = spec(1).cache = 1;
    performanceOutputCachebusCalEx(unit(), ex_.get(), data_.get());
    EXPECT_EQ(0, data_->cachebus.count);
}

// One vendor-unique command class.
VUCommandAll_Info vu(unsigned int valid, unsigned int count, unsigned int blocks,
                     unsigned int total, unsigned int longest) {
    // Builds one class block with support fixed to 0xF; every field not set here starts at zero.
    VUCommandAll_Info v{};
    v.valid = valid;
    v.support = 0xF;
    v.command_count = count;
    v.command_transfer_block_count = blocks;
    v.command_total_time_l = total;
    v.command_max_time_l = longest;
    return v;
}

TEST_F(ReportCalcPortsTest, VendorUniqueRowsNeedTheirBlockInBothSnapshots) {
    startQV700("QV700", smallQV700(), true);
    bothControllers();
    for (int c = 0; c < 2; ++c) {
        // Each controller selects port index 1 (letter B) and LU 4.
        spec(c).port[1] = spec(c).lu[4] = 1;
        for (PerformanceAll *s : {&pre(c), &after(c)}) {
            s->valid = QV_PFM_PORT | QV_PFM_LU | QV_PFM_VU_PORT | QV_PFM_VU_LU;
            // The error block has its own valid field, separate from the block bits in `s->valid`.
            s->vu_port[1].error.valid = 0x1;
        }
        // 10 commands, 8,192 blocks, 10,000 ticks in total over 2 s.
        pre(c).vu_port[1].control = vu(0xF, 5, 0, 0, 0);
        // Control and data-transfer blocks are alike: 10 commands, 8,192 blocks, 10,000 ticks in
        // total and a longest of 3,000 ticks.
        after(c).vu_port[1].control = vu(0xF, 15, 8192, 10000, 3000);
        pre(c).vu_port[1].data_transfer = vu(0xF, 5, 0, 0, 0);
        after(c).vu_port[1].data_transfer = vu(0xF, 15, 8192, 10000, 3000);
        pre(c).vu_lu[4] = vu(0x3, 0, 0, 0, 0);
        after(c).vu_lu[4] = vu(0xF, 10, 8192, 10000, 3000);
        pre(c).vu_port[1].error.timeout_error_count = 1;
        // A difference of 3 timeouts.
        after(c).vu_port[1].error.timeout_error_count = 4;
    }
    // Controller 1: the VU port block in the after snapshot only; its LU
    // error bit only before.
    pre(1).valid &= ~QV_PFM_VU_PORT;
    // Clears controller 0's previous error bit, so its error row shows flags 0 and a count of 0.
    pre(0).vu_port[1].error.valid = 0;
    // Every rate divides by 2 s, so 10 commands give 5 IOPS.
    const int interval = 2;
    performanceOutputVUPortCalEx_Control(unit(), ex_.get(), data_.get(), interval);
    performanceOutputVUPortCalEx_Transfer(unit(), ex_.get(), data_.get(), interval);
    performanceOutputVUPortCalEx_Error(unit(), ex_.get(), data_.get(), interval);
    performanceOutputVULUCalEx(unit(), ex_.get(), data_.get(), interval);

    // Only controller 0 has the VU port block in both snapshots, so each port table has one row.
    ASSERT_EQ(1, data_->vu_port_control.count);
    const VURow &control = data_->vu_port_control.rows[0];
    EXPECT_EQ(0x3Fu, control.flags);
    EXPECT_EQ(0, control.ctl);
    EXPECT_EQ('B', control.id);
    EXPECT_EQ(5u, control.io_rate);
    EXPECT_EQ(10u, control.command_count);
    EXPECT_EQ(8u, control.trans_size);  // 8,192 / 1,024: KB
    // 8 KB over 2 s.
    EXPECT_EQ(4u, control.trans_rate);
    // 10,000 ticks over 10 commands is 1,000 ticks each, shown as 30; the longest, 3,000 ticks, is
    // 90.
    EXPECT_EQ(30u, control.command_time);
    EXPECT_EQ(90u, control.command_max_time);

    ASSERT_EQ(1, data_->vu_port_transfer.count);
    const VURow &transfer = data_->vu_port_transfer.rows[0];
    EXPECT_EQ(0x3Fu, transfer.flags);
    EXPECT_EQ(4u, transfer.trans_size);  // 8,192 blocks: 4 MB
    // 4 MB over 2 s.
    EXPECT_EQ(2u, transfer.trans_rate);

    ASSERT_EQ(1, data_->vu_port_error.count);
    EXPECT_EQ(0u, data_->vu_port_error.rows[0].flags);
    EXPECT_EQ(0u, data_->vu_port_error.rows[0].timeout_error_count);
    EXPECT_EQ('B', data_->vu_port_error.rows[0].id);

    // The LU block is in both snapshots of both controllers; the times are
    // not valid before: no average, but the after snapshot's longest time.
    ASSERT_EQ(2, data_->vu_lu.count);
    for (int c = 0; c < 2; ++c) {
        const VURow &lu = data_->vu_lu.rows[c];
        EXPECT_EQ(c, lu.ctl);
        EXPECT_EQ(4, lu.id);
        EXPECT_EQ(0x2Fu, lu.flags);
        EXPECT_EQ(10u, lu.command_count);
        EXPECT_EQ(4u, lu.trans_size);
        EXPECT_EQ(0u, lu.command_time);
        EXPECT_EQ(90u, lu.command_max_time);
    }

    // Error rows carry their own bit.
    clearData();
    // With the bit back in both snapshots, the row shows flags 0x1 and 4 - 1 = 3 timeouts.
    pre(0).vu_port[1].error.valid = 0x1;
    performanceOutputVUPortCalEx_Error(unit(), ex_.get(), data_.get(), interval);
    ASSERT_EQ(1, data_->vu_port_error.count);
    EXPECT_EQ(0x1u, data_->vu_port_error.rows[0].flags);
    EXPECT_EQ(3u, data_->vu_port_error.rows[0].timeout_error_count);
}

TEST_F(ReportCalcPortsTest, EveryTableStopsAtTheSnapshotsCapacity) {
    // Limits beyond what a snapshot holds: 31 units of 16 drives, 5 ports,
    // 4 paths x 4 loops, 100 RAID groups, 5,000 LUs, 40 partitions.
    startQV700("QV700", QV700Limits{31, 16, 5, 4, 4, 100, 5000, 40}, true);
    bothControllers();
    for (int c = 0; c < 2; ++c) {
        // Filling every byte with 1 selects every object of every section, including the processor
        // and cache bytes, which select only at exactly 1.
        std::memset(&spec(c), 1, sizeof(PerformanceOutputSpecifyInfo));
        for (PerformanceAll *s : {&pre(c), &after(c)}) {
            s->valid = 0x0F70007F;
            // Every partition is marked as existing and every LU extension block as valid in both
            // snapshots.
            for (CachePartitionAll_Info &part : s->cachePartition)
                part.partition_valid = 1;
            for (LuEx_Info &lu : s->lu_ex)
                lu.valid = 0x7F;
        }
    }
    const PerformanceOutputInfoEx *r = ex_.get();
    PerformanceReportData *d = data_.get();
    performanceOutputPortCalEx(unit(), r, d, 1);
    performanceOutputLuCalEx(unit(), r, d, 1);
    performanceOutputLuExCalEx(unit(), r, d, 1);
    performanceOutputLuExCalEx2(unit(), r, d, 1);
    performanceOutputLuExCalEx3(unit(), r, d, 1);
    performanceOutputLuExCalEx4(unit(), r, d, 1);
    performanceOutputLuExCalEx5(unit(), r, d, 1);
    performanceOutputLuExCalEx6(unit(), r, d, 1);
    performanceOutputLuExCalEx7(unit(), r, d);
    performanceOutputRgCalEx(unit(), r, d, 1);
    performanceOutputBackendCalEx(unit(), r, d, 1);
    performanceOutputDriveCalEx(unit(), r, d, 1);
    performanceOutputDriveOprCalEx(unit(), r, d, 1);
    performanceOutputProcessorCalEx(unit(), r, d);
    performanceOutputCacheCalEx(unit(), r, d);
    performanceOutputCacheCalEx2(unit(), r, d);
    performanceOutputCachePartitionCalEx(unit(), r, d);
    performanceOutputCachebusCalEx(unit(), r, d);
    performanceOutputVUPortCalEx_Control(unit(), r, d, 1);
    performanceOutputVUPortCalEx_Transfer(unit(), r, d, 1);
    performanceOutputVUPortCalEx_Error(unit(), r, d, 1);
    performanceOutputVULUCalEx(unit(), r, d, 1);

    // Per controller, the tables hold 4 ports, 4,096 LUs, 90 RAID groups, 8 back ends, 450 drives
    // (30 units of 15) and 32 partitions, as the last rows below confirm. Two controllers double
    // each.
    EXPECT_EQ(8, d->port.count);
    EXPECT_EQ(8192, d->lu.count);
    for (const auto *t : {&d->lu_read_hit, &d->lu_write_hit, &d->lu_read_miss, &d->lu_write_miss,
                          &d->lu_read_job, &d->lu_write_job})
        EXPECT_EQ(8192, t->count);
    EXPECT_EQ(8192, d->lu_tag.count);
    EXPECT_EQ(180, d->rg.count);
    EXPECT_EQ(16, d->backend.count);
    EXPECT_EQ(900, d->drive.count);
    EXPECT_EQ(900, d->drive_opr.count);
    EXPECT_EQ(2, d->processor.count);
    EXPECT_EQ(2, d->cache.count);
    EXPECT_EQ(2, d->cache_queue.count);
    EXPECT_EQ(64, d->cache_partition.count);
    EXPECT_EQ(2, d->cachebus.count);
    EXPECT_EQ(8, d->vu_port_control.count);
    EXPECT_EQ(8, d->vu_port_transfer.count);
    EXPECT_EQ(8, d->vu_port_error.count);
    EXPECT_EQ(8192, d->vu_lu.count);
    // The last rows are controller 1's last objects.
    EXPECT_EQ(4095, d->lu.rows[8191].id);
    // Controller 1's rows follow controller 0's, so row 8,191 is its LU 4,095.
    EXPECT_EQ(1, d->lu.rows[8191].ctl);
    EXPECT_EQ(4095, d->lu_stat.rows[8191].id);
    EXPECT_EQ(89, d->rg_stat.rows[179].id);
    EXPECT_EQ(7, d->backend_stat.rows[15].index);
    EXPECT_EQ(29, d->drive_stat.rows[899].unit);
    EXPECT_EQ(14, d->drive_stat.rows[899].hdu);
    EXPECT_EQ(31, d->cache_partition.rows[63].partition);
    // 'D' is the fourth port, the last of controller 1's 4.
    EXPECT_EQ('D', d->vu_port_error.rows[7].id);
}

}  // namespace reportcalcportstest
