// Port, processor, cache, cache-partition, cache-bus and vendor-unique
// command calculations.
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/performance/RateArithmetic.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportCalcFrame.h"

namespace {

// The number of ports walked per controller, held to the size of the snapshot's port arrays. The
// port, vu_port_control, vu_port_transfer and vu_port_error tables all share it.
int portBound(const Unit *unit) {
    return boundedCount(unit->getMaxPort(), QV_PFM_PORTS);
}

// Turns a port index into its letter id: 0 gives 'A' and 2 gives 'C'.
int portLetter(int k) {
    return 'A' + k;
}

// Writes a rate row and a count row per selected port, both with id set to the port's letter. Rows
// go in controller-then-port order.
template <typename Request>
void portRates(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    const int ports = portBound(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int k = 0; k < ports; ++k) {
                if (reportSelected(sel.port[k]) &&
                    !reportcalc::appendCounterRows(data->port, data->port_stat, a.port[k],
                                                   p.port[k], interval, c,
                                                   [k](auto *row) { row->id = portLetter(k); })) {
                    // A full pair of tables ends this controller's loop; later controllers fail
                    // their first append in the same way.
                    return;
                }
            }
        });
}

// Calls fill(row, c, previous, after) for each controller whose one-byte
// selection (processor or cache) is 1, one row each.
template <typename Request, typename Table, typename Fill>
void perController(Unit *unit, const Request *info, Table &table,
                   const unsigned char *ReportSelection::*byte, Fill &&fill) {
    // byte points to a member of ReportSelection that is itself a pointer, dereferenced per
    // controller. The processor and cachebus tables use the processor byte; cache and cache_queue
    // use the cache byte.
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            if (!reportSelected(*(sel.*byte))) {
                // An unselected controller leaves no row. Returning leaves only this controller's
                // visit, and the loop goes on to the next.
                return;
            }
            auto *row = reportcalc::nextRow(table);
            if (row == nullptr) {
                return;
            }
            // fill receives a zeroed row, so any field it skips stays 0. ctl and count are set
            // after fill returns, so an early return inside fill still leaves the row counted.
            fill(row, p, a);
            row->ctl = c;
            ++table.count;
        });
}

// Writes a row for every controller with processor selected. Usage combines the monitored,
// interrupt and total operating times of both snapshots.
template <typename Request>
void processorUsage(Unit *unit, const Request *info, PerformanceReportData *data) {
    perController(unit, info, data->processor, &ReportSelection::processor,
                  [data](ProcessorRow *row, const PerformanceAll &p, const PerformanceAll &a) {
                      const ProcessorAll_Info &A = a.processor;
                      const ProcessorAll_Info &P = p.processor;
                      // Each time is rebuilt from its _h and _l words, from the after snapshot (A)
                      // and the previous one (P), before it is handed over.
                      const unsigned long long monitor =
                          getmonitortime(joinWords(A.special_job_time_h, A.special_job_time_l),
                                         joinWords(A.job_io_time_h, A.job_io_time_l),
                                         joinWords(A.io_special_time_h, A.io_special_time_l),
                                         joinWords(P.special_job_time_h, P.special_job_time_l),
                                         joinWords(P.job_io_time_h, P.job_io_time_l),
                                         joinWords(P.io_special_time_h, P.io_special_time_l));
                      const unsigned long long interrupt = getinterruptime(
                          joinWords(A.host_interrup_time_h, A.host_interrup_time_l),
                          joinWords(A.drive_interrup_time_h, A.drive_interrup_time_l),
                          joinWords(A.drr_interrup_time_h, A.drr_interrup_time_l),
                          joinWords(P.host_interrup_time_h, P.host_interrup_time_l),
                          joinWords(P.drive_interrup_time_h, P.drive_interrup_time_l),
                          joinWords(P.drr_interrup_time_h, P.drr_interrup_time_l));
                      const unsigned long long operation =
                          getalloprtime(joinWords(A.all_opr_time_h, A.all_opr_time_l),
                                        joinWords(P.all_opr_time_h, P.all_opr_time_l));
                      // Usage is shown without a validity test.
                      row->usage_rate = getusagerate(monitor, interrupt, operation);
                      // Requires bit 0x40 of the processor block's valid field in both snapshots.
                      // Otherwise hostio_stop_time and flags stay 0.
                      if (checkCommandAllInfoValid(A.valid, P.valid, 0x40)) {
                          row->hostio_stop_time = getProHostIOStopTime(
                              joinWords(A.hostio_stop_time_h, A.hostio_stop_time_l),
                              joinWords(P.hostio_stop_time_h, P.hostio_stop_time_l));
                          row->flags = 0x1;
                          // A report-wide mark that some processor row holds a stop time. This
                          // code only ever sets it.
                          data->hostio_stop_time_shown |= 0x1;
                      }
                  });
}

// Computes the write-pending rate from the after snapshot's used and total cache sizes; the
// previous snapshot is never read.
template <typename Request>
void cacheWritePending(Unit *unit, const Request *info, PerformanceReportData *data) {
    perController(unit, info, data->cache, &ReportSelection::cache,
                  [](CacheRow *row, const PerformanceAll &, const PerformanceAll &a) {
                      row->write_pending_rate = getcache(a.used_cache_size, a.all_cache_size);
                  });
}

// Uses the same cache selection byte as cacheWritePending, but fills the cache_queue table.
template <typename Request>
void cacheQueues(Unit *unit, const Request *info, PerformanceReportData *data) {
    perController(unit, info, data->cache_queue, &ReportSelection::cache,
                  [](CacheQueueRow *row, const PerformanceAll &, const PerformanceAll &a) {
                      // Only the after snapshot's section bit is consulted.
                      if ((a.valid & QV_PFM_CACHE_DETAIL) == 0) {
                          // A controller without the cache-detail section still gets a counted
                          // row, with every rate and flags at 0.
                          return;
                      }
                      // Each queue rate divides its own used amount by the same all_cache_size.
                      row->clean_usage_rate = getcache(a.used_cache_clean, a.all_cache_size);
                      row->middle_usage_rate = getcache(a.used_cache_middle, a.all_cache_size);
                      row->physical_usage_rate = getcache(a.used_cache_physical, a.all_cache_size);
                      // The three used amounts are summed before the ratio: clean 10, middle 20
                      // and physical 30 are passed as 60 against all_cache_size.
                      row->total_usage_rate =
                          getcache(a.used_cache_clean + a.used_cache_middle + a.used_cache_physical,
                                   a.all_cache_size);
                      row->flags = 0x1;
                  });
}

// A vendor-unique command class: KB for control commands, MB otherwise.
enum class VUUnit { KB, MB };

// Row flags differ from valid bits. Valid 0x1 sets flags 0x1|0x4 (rate and count), 0x2 sets
// 0x2|0x8 (transfer rate and size), 0x4 sets 0x10 (average time) and 0x8 sets 0x20 (longest time).
void fillVURow(const VUCommandAll_Info &a, const VUCommandAll_Info &p, unsigned int seconds,
               VUUnit unit, VURow *row) {
    if (checkCommandAllInfoValid(a.valid, p.valid, 0x1)) {
        // io_rate is taken over seconds, which is already 0 for a non-positive interval.
        // command_count is the plain difference between the snapshots.
        row->io_rate = getrate(a.command_count, p.command_count, seconds);
        row->command_count = getcommandcount(a.command_count, p.command_count);
        row->flags |= 0x1 | 0x4;
    }
    if (checkCommandAllInfoValid(a.valid, p.valid, 0x2)) {
        const unsigned int after = a.command_transfer_block_count;
        const unsigned int previous = p.command_transfer_block_count;
        // Control blocks go through the _KB variants and the others through the plain ones, for
        // both the rate and the size.
        row->trans_rate = unit == VUUnit::KB ? gettransrate_KB(after, previous, seconds)
                                             : gettransrate(after, previous, seconds);
        row->trans_size =
            unit == VUUnit::KB ? getrans_KB(after, previous) : getrans(after, previous);
        row->flags |= 0x2 | 0x8;
    }
    if (checkCommandAllInfoValid(a.valid, p.valid, 0x4)) {
        // The average time uses the command_count filled above, so it must follow that step. With
        // valid bit 0x1 clear, that count is still 0.
        row->command_time = getavetime(row->command_count,
                                       joinWords(a.command_total_time_h, a.command_total_time_l),
                                       joinWords(p.command_total_time_h, p.command_total_time_l));
        row->flags |= 0x10;
    }
    // The longest time is a level: the after snapshot's alone.
    if ((a.valid & 0x8) != 0) {
        // Only the after snapshot's bit 0x8 is needed here, unlike the three tests above.
        row->command_max_time = getmaxtime(joinWords(a.command_max_time_h, a.command_max_time_l));
        row->flags |= 0x20;
    }
}

// Both snapshots hold the vendor-unique block `section`.
bool bothHold(const PerformanceAll &p, const PerformanceAll &a, unsigned int section) {
    // Applies the same both-snapshots bit test as the counters, but to the whole snapshot's valid
    // field.
    return checkCommandAllInfoValid(a.valid, p.valid, section) != 0;
}

// Shared by the control and transfer tables. block picks which VUDataAll_Info member of each port
// is read, and vuUnit picks the size unit.
void vuPorts(Unit *unit, const PerformanceOutputInfoEx *info, int interval,
             VUCommandAll_Info VUDataAll_Info::*block, VUUnit vuUnit,
             ReportTable<VURow, kReportPorts> &table) {
    const int ports = portBound(unit);
    // Converted once, before the loop; a non-positive interval becomes 0.
    const unsigned int seconds = reportcalc::intervalSeconds(interval);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            // Without the vendor-unique port section in both snapshots, the controller adds no
            // rows, even for selected ports.
            if (!bothHold(p, a, QV_PFM_VU_PORT)) {
                return;
            }
            for (int k = 0; k < ports; ++k) {
                if (!reportSelected(sel.port[k])) {
                    continue;
                }
                // A full table ends this controller's loop; later controllers stop at the same
                // test.
                VURow *row = reportcalc::nextRow(table);
                if (row == nullptr) {
                    return;
                }
                // Passes the port's block from each snapshot, picked by block. Every selected port
                // gets a row, even if all its bits are clear.
                fillVURow(a.vu_port[k].*block, p.vu_port[k].*block, seconds, vuUnit, row);
                row->ctl = c;
                row->id = portLetter(k);
                ++table.count;
            }
        });
}

}  // namespace

// Each plain and Ex pair calls one template, which deduces the request type from info.
void performanceOutputPortCal(Unit *unit, const PerformanceOutputInfo *info,
                              PerformanceReportData *data, int interval) {
    portRates(unit, info, data, interval);
}

void performanceOutputPortCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int interval) {
    portRates(unit, info, data, interval);
}

void performanceOutputProcessorCal(Unit *unit, const PerformanceOutputInfo *info,
                                   PerformanceReportData *data) {
    processorUsage(unit, info, data);
}

void performanceOutputProcessorCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                     PerformanceReportData *data) {
    processorUsage(unit, info, data);
}

void performanceOutputCacheCal(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data) {
    cacheWritePending(unit, info, data);
}

void performanceOutputCacheCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data) {
    cacheWritePending(unit, info, data);
}

void performanceOutputCacheCal2(Unit *unit, const PerformanceOutputInfo *info,
                                PerformanceReportData *data) {
    cacheQueues(unit, info, data);
}

void performanceOutputCacheCalEx2(Unit *unit, const PerformanceOutputInfoEx *info,
                                  PerformanceReportData *data) {
    cacheQueues(unit, info, data);
}

// Writes one row per existing partition of every controller with cache selected. Only the after
// snapshot is read.
void performanceOutputCachePartitionCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                          PerformanceReportData *data) {
    // The number of partitions walked, held to the size of the snapshot's partition array.
    const int partitions = boundedCount(unit->getMaxCachePartitionCount(), QV_PFM_PARTITIONS);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &, const PerformanceAll &a) {
            // The partition table uses the cache selection byte, not a per-partition selection.
            if (!reportSelected(*sel.cache)) {
                return;
            }
            // Decided once per controller. partition_valid is still read below even when this
            // section bit is clear, and such rows keep flags 0.
            const bool filled = (a.valid & QV_PFM_CACHE_PARTITION) != 0;
            for (int j = 0; j < partitions; ++j) {
                const CachePartitionAll_Info &part = a.cachePartition[j];
                // A partition that does not exist leaves no row and no gap.
                if (part.partition_valid == 0) {
                    continue;
                }
                CachePartitionRow *row = reportcalc::nextRow(data->cache_partition);
                if (row == nullptr) {
                    return;
                }
                if (filled) {
                    // Each rate is taken against the partition's own size, not the whole cache.
                    const unsigned int size = part.partition_cache_size;
                    row->write_pending_rate = getcache(part.used_cache_size, size);
                    row->clean_usage_rate = getcache(part.used_cache_clean, size);
                    row->middle_usage_rate = getcache(part.used_cache_middle, size);
                    row->physical_usage_rate = getcache(part.used_cache_physical, size);
                    row->flags = 0x1;
                }
                row->ctl = c;
                // partition keeps the index j, so if only partitions 0 and 2 exist, the rows read
                // 0 and 2.
                row->partition = j;
                ++data->cache_partition.count;
            }
        });
}

// Writes one row per controller with the processor byte selected, the same byte the processor
// table uses.
void performanceOutputCachebusCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                    PerformanceReportData *data) {
    perController(unit, info, data->cachebus, &ReportSelection::processor,
                  [](CacheBusRow *row, const PerformanceAll &p, const PerformanceAll &a) {
                      // The row is always marked filled; its rates need the after
                      // snapshot's cache-bus section.
                      row->flags = 0x1;
                      if ((a.valid & QV_PFM_CACHEBUS) == 0) {
                          return;
                      }
                      const CacheBusAll_Info &A = a.cachebus;
                      const CacheBusAll_Info &P = p.cachebus;
                      // Each rate takes one used-time counter plus the monitoring time from both
                      // snapshots; for example, host uses host_cachebus_used_time.
                      auto rate = [&](unsigned int CacheBusAll_Info::*used) {
                          return getbususagerate(A.*used, A.cachebus_monitoring_time, P.*used,
                                                 P.cachebus_monitoring_time);
                      };
                      row->host_usage_rate = rate(&CacheBusAll_Info::host_cachebus_used_time);
                      row->drive_usage_rate = rate(&CacheBusAll_Info::drive_cachebus_used_time);
                      row->drr_usage_rate = rate(&CacheBusAll_Info::drr_cachebus_used_time);
                      row->cpu_usage_rate = rate(&CacheBusAll_Info::cpu_cachebus_used_time);
                      row->dual_usage_rate = rate(&CacheBusAll_Info::dual_cachebus_used_time);
                      // The total comes from cachebus_used_time itself, not from a sum of the five
                      // parts.
                      row->total_usage_rate = rate(&CacheBusAll_Info::cachebus_used_time);
                  });
}

void performanceOutputVUPortCalEx_Control(Unit *unit, const PerformanceOutputInfoEx *info,
                                          PerformanceReportData *data, int interval) {
    // Control commands are reported in KB.
    vuPorts(unit, info, interval, &VUDataAll_Info::control, VUUnit::KB, data->vu_port_control);
}

void performanceOutputVUPortCalEx_Transfer(Unit *unit, const PerformanceOutputInfoEx *info,
                                           PerformanceReportData *data, int interval) {
    // Data-transfer commands are reported in MB.
    vuPorts(unit, info, interval, &VUDataAll_Info::data_transfer, VUUnit::MB,
            data->vu_port_transfer);
}

// interval is unused because only the difference in error counts is shown.
void performanceOutputVUPortCalEx_Error(Unit *unit, const PerformanceOutputInfoEx *info,
                                        PerformanceReportData *data, int /*interval*/) {
    const int ports = portBound(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            // The same section gate as vuPorts: QV_PFM_VU_PORT must be set in both snapshots.
            if (!bothHold(p, a, QV_PFM_VU_PORT)) {
                return;
            }
            for (int k = 0; k < ports; ++k) {
                if (!reportSelected(sel.port[k])) {
                    continue;
                }
                VUErrorRow *row = reportcalc::nextRow(data->vu_port_error);
                if (row == nullptr) {
                    return;
                }
                const VUError_Info &A = a.vu_port[k].error;
                const VUError_Info &P = p.vu_port[k].error;
                // Requires bit 0x1 of the error block's valid field in both snapshots. Otherwise
                // the row is still counted, with the error count and flags at 0.
                if (checkCommandAllInfoValid(A.valid, P.valid, 0x1)) {
                    row->timeout_error_count =
                        getcommandcount(A.timeout_error_count, P.timeout_error_count);
                    row->flags = 0x1;
                }
                // The id is the port letter, as in the port table.
                row->ctl = c;
                row->id = portLetter(k);
                ++data->vu_port_error.count;
            }
        });
}

// Writes vendor-unique LU rows, gated by QV_PFM_VU_LU and reported in MB. The id is the LU number,
// not a letter.
void performanceOutputVULUCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int interval) {
    // This is the same cap that the LU calculations use.
    const int lus = boundedCount(unit->getMaxLU(), QV_PFM_LUS);
    const unsigned int seconds = reportcalc::intervalSeconds(interval);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            // Without the vendor-unique LU section in both snapshots, the controller adds no rows.
            if (!bothHold(p, a, QV_PFM_VU_LU)) {
                return;
            }
            for (int j = 0; j < lus; ++j) {
                if (!reportSelected(sel.lu[j])) {
                    continue;
                }
                VURow *row = reportcalc::nextRow(data->vu_lu);
                if (row == nullptr) {
                    return;
                }
                // Passes the whole VUCommandAll_Info of each LU, in MB units.
                fillVURow(a.vu_lu[j], p.vu_lu[j], seconds, VUUnit::MB, row);
                row->ctl = c;
                row->id = j;
                ++data->vu_lu.count;
            }
        });
}
