// The fixed-width text of the report sections. Column formats and
// placeholders are part of the file format: every placeholder has its
// value's width so that the columns stay aligned.
#include "features/performance/ReportWriters.h"

namespace {

const char kNone[] = "------";

// A percentage rounded to the nearest integer.
int percent(double value) {
    return value >= 0.0 ? static_cast<int>(static_cast<unsigned int>(value + 0.5)) : 0;
}

// One value column: the value format when its bit is in flags, else the
// placeholder format with "------".
void u32(FILE *f, unsigned int flags, unsigned int bit, const char *value,
         const char *placeholder, unsigned int v) {
    if ((flags & bit) != 0) {
        std::fprintf(f, value, v);
    } else {
        std::fprintf(f, placeholder, kNone);
    }
}

void u64(FILE *f, unsigned int flags, unsigned int bit, const char *value,
         const char *placeholder, unsigned long long v) {
    if ((flags & bit) != 0) {
        std::fprintf(f, value, v);
    } else {
        std::fprintf(f, placeholder, kNone);
    }
}

void pct(FILE *f, unsigned int flags, unsigned int bit, const char *value,
         const char *placeholder, double v) {
    if ((flags & bit) != 0) {
        std::fprintf(f, value, percent(v));
    } else {
        std::fprintf(f, placeholder, kNone);
    }
}

// ---- Column families ----

void rateColumns(FILE *f, const RateRow &r) {
    u32(f, r.flags, 0x1, " %20u", " %20s", r.io_rate);
    u32(f, r.flags, 0x2, " %20u", " %20s", r.read_rate);
    u32(f, r.flags, 0x4, " %20u", " %20s", r.write_rate);
    pct(f, r.flags, 0x8, "         %3d", "      %6s", r.read_hit_rate);
    pct(f, r.flags, 0x10, "          %3d", "       %6s", r.write_hit_rate);
    u32(f, r.flags, 0x20, " %20u", " %20s", r.trans_rate);
    u32(f, r.flags, 0x40, "   %20u", "   %20s", r.read_trans_rate);
    u32(f, r.flags, 0x80, "    %20u\n", "    %20s\n", r.write_trans_rate);
}

void countColumns(FILE *f, const CountRow &r) {
    u32(f, r.flags, 0x1, " %20u", " %20s", r.read_count);
    u32(f, r.flags, 0x2, " %20u", " %20s", r.write_count);
    u32(f, r.flags, 0x4, " %20u", " %20s", r.read_hit_count);
    u32(f, r.flags, 0x8, " %20u", " %20s", r.write_hit_count);
    u32(f, r.flags, 0x10, " %20u", " %20s", r.read_trans_size);
    u32(f, r.flags, 0x20, "  %20u\n", "  %20s\n", r.write_trans_size);
}

// Back-end and drive rows share their value fields.
template <typename Row>
void deviceRateColumns(FILE *f, const Row &r) {
    u32(f, r.flags, 0x1, " %20u", " %20s", r.io_rate);
    u32(f, r.flags, 0x2, " %20u", " %20s", r.read_rate);
    u32(f, r.flags, 0x4, " %20u", " %20s", r.write_rate);
    u32(f, r.flags, 0x20, " %20u", " %20s", r.trans_rate);
    u32(f, r.flags, 0x40, "   %20u", "   %20s", r.read_trans_rate);
    u32(f, r.flags, 0x80, "    %20u", "    %20s", r.write_trans_rate);
    u32(f, r.flags, 0x100, "     %20u\n", "     %20s\n", r.online_verify_rate);
}

template <typename Row>
void deviceCountColumns(FILE *f, const Row &r) {
    u32(f, r.flags, 0x1, " %20u", " %20s", r.read_count);
    u32(f, r.flags, 0x2, " %20u", " %20s", r.write_count);
    u32(f, r.flags, 0x10, " %20u", " %20s", r.read_trans_size);
    u32(f, r.flags, 0x20, " %20u", " %20s", r.write_trans_size);
    u32(f, r.flags, 0x40, "    %20u\n", "    %20s\n", r.online_verify_count);
}

void luExTimeColumns(FILE *f, const LuExRow &r) {
    u32(f, r.flags, 0x1, "  %20u", "  %20s", r.command_count);
    u64(f, r.flags, 0x2, "            %20llu", "            %20s", r.command_time);
    u64(f, r.flags, 0x4, "                %20llu\n", "                %20s\n",
        r.command_max_time);
}

void luExDelayColumns(FILE *f, const LuExRow &r) {
    u32(f, r.flags, 0x8, "                %20u", "                %20s", r.delay_count_upto300);
    u32(f, r.flags, 0x10, "                   %20u", "                   %20s",
        r.delay_count_upto500);
    u32(f, r.flags, 0x20, "                   %20u", "                   %20s",
        r.delay_count_upto1000);
    u32(f, r.flags, 0x40, "                 %20u\n", "                 %20s\n",
        r.delay_count_ormore1000);
}

void vuColumns(FILE *f, const VURow &r) {
    u32(f, r.flags, 0x1, "   %20u", "   %20s", r.io_rate);
    u32(f, r.flags, 0x2, "       %20u", "       %20s", r.trans_rate);
    u32(f, r.flags, 0x4, " %20u", " %20s", r.command_count);
    u32(f, r.flags, 0x8, "     %20u", "     %20s", r.trans_size);
    u64(f, r.flags, 0x10, "     %20llu", "     %20s", r.command_time);
    u64(f, r.flags, 0x20, "         %20llu\n", "         %20s\n", r.command_max_time);
}

// ---- Row prefixes ----

template <typename Row>
void portPrefix(FILE *f, const Row &r) {
    std::fprintf(f, "  %1d     %c", r.ctl, r.id);
}

template <typename Row>
void idPrefix(FILE *f, const Row &r) {
    std::fprintf(f, "  %1d %5d", r.ctl, r.id);
}

void luPrefix(FILE *f, const LuExRow &r) {
    std::fprintf(f, "  %1d %5d", r.ctl, r.lu);
}

template <typename Row>
void backendPrefix(FILE *f, const Row &r) {
    std::fprintf(f, "  %1d    %1d    %1d", r.ctl, r.index / 2, r.index % 2);
}

template <typename Row>
void drivePrefix(FILE *f, const Row &r) {
    std::fprintf(f, "  %1d   %2d  %2d", r.ctl, r.unit, r.hdu);
}

// The rows a table holds: its count, at most its capacity.
template <typename Table>
int rowsOf(const Table &table) {
    return table.count < Table::kCapacity ? table.count : Table::kCapacity;
}

// A section: nothing without rows; else the title (when there is one), the
// header (head, then tail when there is one), and each row through line.
template <typename Row, typename Line>
int section(FILE *f, int count, const Row *rows, const char *title, const char *head,
            const char *tail, Line &&line) {
    if (count <= 0) {
        return 0;
    }
    if (title != nullptr) {
        std::fputs(title, f);
    }
    std::fputs(head, f);
    if (tail != nullptr) {
        std::fputs(tail, f);
    }
    for (int i = 0; i < count; ++i) {
        line(rows[i]);
    }
    return 0;
}

const char kRateHeader[] =
    "        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS) Read Hit(%) Write Hit(%)    "
    "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S)\n";
const char kCountHeader[] =
    "Read CMD Count      Write CMD Count   Read CMD Hit Count  Write CMD Hit Count Read Trans. "
    "Size(MB) Write Trans. Size(MB)\n";

// The six kinds of LU command: table, time header and delay header.
struct LuExSection {
    ReportTable<LuExRow, kReportLUs> PerformanceReportData::*table;
    const char *timeHeader;
    const char *delayHeader;
};

const LuExSection kReadHit = {
    &PerformanceReportData::lu_read_hit,
    "CTL    LU   Read CMD Hit Count2    Read CMD Hit Time(microsec.)    Read CMD Hit Max "
    "Time(microsec.)\n",
    "CTL    LU    Read Hit Delay CMD Count(<300ms)    Read Hit Delay CMD Count(300-499ms)    "
    "Read Hit Delay CMD Count(500-999ms)    Read Hit Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteHit = {
    &PerformanceReportData::lu_write_hit,
    "CTL    LU  Write CMD Hit Count2   Write CMD Hit Time(microsec.)   Write CMD Hit Max "
    "Time(microsec.)\n",
    "CTL    LU   Write Hit Delay CMD Count(<300ms)   Write Hit Delay CMD Count(300-499ms)   "
    "Write Hit Delay CMD Count(500-999ms)   Write Hit Delay CMD Count(1000ms-)\n"};
const LuExSection kReadMiss = {
    &PerformanceReportData::lu_read_miss,
    "CTL    LU   Read CMD Miss Count   Read CMD Miss Time(microsec.)   Read CMD Miss Max "
    "Time(microsec.)\n",
    "CTL    LU   Read Miss Delay CMD Count(<300ms)   Read Miss Delay CMD Count(300-499ms)   "
    "Read Miss Delay CMD Count(500-999ms)   Read Miss Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteMiss = {
    &PerformanceReportData::lu_write_miss,
    "CTL    LU  Write CMD Miss Count  Write CMD Miss Time(microsec.)  Write CMD Miss Max "
    "Time(microsec.)\n",
    "CTL    LU  Write Miss Delay CMD Count(<300ms)  Write Miss Delay CMD Count(300-499ms)  "
    "Write Miss Delay CMD Count(500-999ms)  Write Miss Delay CMD Count(1000ms-)\n"};
const LuExSection kReadJob = {
    &PerformanceReportData::lu_read_job,
    "CTL    LU    Read CMD Job Count    Read CMD Job Time(microsec.)    Read CMD Job Max "
    "Time(microsec.)\n",
    "CTL    LU    Read Job Delay CMD Count(<300ms)    Read Job Delay CMD Count(300-499ms)    "
    "Read Job Delay CMD Count(500-999ms)    Read Job Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteJob = {
    &PerformanceReportData::lu_write_job,
    "CTL    LU   Write CMD Job Count   Write CMD Job Time(microsec.)   Write CMD Job Max "
    "Time(microsec.)\n",
    "CTL    LU   Write Job Delay CMD Count(<300ms)   Write Job Delay CMD Count(300-499ms)   "
    "Write Job Delay CMD Count(500-999ms)   Write Job Delay CMD Count(1000ms-)\n"};

int luExTimes(FILE *f, const PerformanceReportData *data, const LuExSection &s) {
    const auto &table = data->*s.table;
    return section(f, rowsOf(table), table.rows, nullptr, s.timeHeader, nullptr, [f](const LuExRow &r) {
        luPrefix(f, r);
        luExTimeColumns(f, r);
    });
}

int luExDelays(FILE *f, const PerformanceReportData *data, const LuExSection &s) {
    const auto &table = data->*s.table;
    return section(f, rowsOf(table), table.rows, nullptr, s.delayHeader, nullptr, [f](const LuExRow &r) {
        luPrefix(f, r);
        luExDelayColumns(f, r);
    });
}

void stamp(FILE *f, const QVTime &t, const char *end) {
    std::fprintf(f, "%4d/%02d/%02d %02d:%02d:%02d%s", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                 t.tm_hour, t.tm_min, t.tm_sec, end);
}

// The two cache-bus tables: three rates of each filled row.
int cachebusTable(FILE *f, const PerformanceReportData *data, const char *header,
                  double CacheBusRow::*a, double CacheBusRow::*b, double CacheBusRow::*c) {
    return section(f, rowsOf(data->cachebus), data->cachebus.rows, nullptr, header, nullptr,
                   [&](const CacheBusRow &r) {
                       if ((r.flags & 0x1) == 0) {
                           return;
                       }
                       std::fprintf(f,
                                    "  %1d                          %3d                           "
                                    "%3d                               %3d\n",
                                    r.ctl, percent(r.*a), percent(r.*b), percent(r.*c));
                   });
}

}  // namespace

int performanceOutputAlltime(FILE *f, const PerformanceReportData *data) {
    std::fprintf(f, "No.%d\n", data->number);
    stamp(f, data->from_time, " - ");
    stamp(f, data->to_time, "\n");
    return 0;
}

int performanceOutputAllPort(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->port), data->port.rows, "---- Port Information ----\n",
                   "CTL  Port", kRateHeader, [f](const RateRow &r) {
                       portPrefix(f, r);
                       rateColumns(f, r);
                   });
}

int performanceOutputAllStatPort(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->port), data->port_stat.rows, nullptr, "CTL  Port       ",
                   kCountHeader, [f](const CountRow &r) {
                       portPrefix(f, r);
                       countColumns(f, r);
                   });
}

int performanceOutputAllRG(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->rg), data->rg.rows, "---- RG Information ----\n", "CTL    RG",
                   kRateHeader, [f](const RateRow &r) {
                       idPrefix(f, r);
                       rateColumns(f, r);
                   });
}

int performanceOutputAllStatRG(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->rg), data->rg_stat.rows, nullptr, "CTL    RG       ",
                   kCountHeader, [f](const CountRow &r) {
                       idPrefix(f, r);
                       countColumns(f, r);
                   });
}

int performanceOutputAllLU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu), data->lu.rows, "---- LU Information ----\n", "CTL    LU",
                   kRateHeader, [f](const RateRow &r) {
                       idPrefix(f, r);
                       rateColumns(f, r);
                   });
}

int performanceOutputAllStatLU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu), data->lu_stat.rows, nullptr, "CTL    LU       ",
                   kCountHeader, [f](const CountRow &r) {
                       idPrefix(f, r);
                       countColumns(f, r);
                   });
}

int performanceOutputAllLUExRHit(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadHit);
}

int performanceOutputAllLUExWHit(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteHit);
}

int performanceOutputAllLUExRMiss(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadMiss);
}

int performanceOutputAllLUExWMiss(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteMiss);
}

int performanceOutputAllLUExRJob(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadJob);
}

int performanceOutputAllLUExWJob(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteJob);
}

int performanceOutputAllLUExRHitDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadHit);
}

int performanceOutputAllLUExWHitDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteHit);
}

int performanceOutputAllLUExRMissDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadMiss);
}

int performanceOutputAllLUExWMissDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteMiss);
}

int performanceOutputAllLUExRJobDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadJob);
}

int performanceOutputAllLUExWJobDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteJob);
}

int performanceOutputAllLUExTagCount(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu_tag), data->lu_tag.rows, nullptr, "CTL    LU   ",
                   "Tag Count\n", [f](const TagCountRow &r) {
                       std::fprintf(f, "  %1d %5d", r.ctl, r.lu);
                       if ((r.flags & 0x1) != 0) {
                           std::fprintf(f, "       %5d\n", r.tag_count);
                       } else {
                           std::fputs("         ---\n", f);
                       }
                   });
}

int performanceOutputAllBackend(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->backend), data->backend.rows,
                   "---- Backend Information ----\n",
                   "CTL Path Loop        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    "
                   "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online "
                   "Verify Rate(IOPS)\n",
                   nullptr, [f](const BackendRow &r) {
                       backendPrefix(f, r);
                       deviceRateColumns(f, r);
                   });
}

int performanceOutputAllStatBackend(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->backend), data->backend_stat.rows, nullptr,
                   "CTL Path Loop       Read CMD Count      Write CMD Count     Read Trans. Size    "
                   "Write Trans. Size Online Verify CMD Count\n",
                   nullptr, [f](const BackendCountRow &r) {
                       backendPrefix(f, r);
                       deviceCountColumns(f, r);
                   });
}

int performanceOutputAllDrive(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->drive), data->drive.rows, "---- Drive Information ----\n",
                   "CTL Unit HDU        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    "
                   "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online "
                   "Verify Rate(IOPS)\n",
                   nullptr, [f](const DriveRow &r) {
                       drivePrefix(f, r);
                       deviceRateColumns(f, r);
                   });
}

int performanceOutputAllStatDrive(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->drive), data->drive_stat.rows, nullptr,
                   "CTL Unit HDU       Read CMD Count      Write CMD Count     Read Trans. Size    "
                   "Write Trans. Size Online Verify CMD Count\n",
                   nullptr, [f](const DriveCountRow &r) {
                       drivePrefix(f, r);
                       deviceCountColumns(f, r);
                   });
}

int performanceOutputAllDriveOpr(FILE *f, const PerformanceReportData *data) {
    const bool unload = (data->unload_time_shown & 0x1) != 0;
    return section(f, rowsOf(data->drive_opr), data->drive_opr.rows,
                   "---- Drive Operate Information ----\n",
                   "CTL Unit HDU Operating Rate(%)  Tag Count",
                   unload ? "  Unload Time(min.)\n" : "\n", [f, unload](const DriveOprRow &r) {
                       drivePrefix(f, r);
                       std::fprintf(f, "               %3d        %3d", percent(r.operating_rate),
                                    static_cast<int>(r.max_tag_count));
                       if (unload) {
                           if ((r.flags & 0x1) != 0) {
                               std::fprintf(f, "         %10u", r.unload_time);
                           } else {
                               std::fputs("              -----", f);
                           }
                       }
                       std::fputs("\n", f);
                   });
}

int performanceOutputAllCache(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->cache), data->cache.rows, "---- Cache Information ----\n",
                   "CTL Write Pending Rate(%)\n", nullptr, [f](const CacheRow &r) {
                       std::fprintf(f, "  %1d                   %3d\n", r.ctl,
                                    percent(r.write_pending_rate));
                   });
}

int performanceOutputAllCache2(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->cache_queue), data->cache_queue.rows, nullptr,
        "CTL Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage Rate(%) "
        "Total Queue Usage Rate(%)\n",
        nullptr, [f](const CacheQueueRow &r) {
            if ((r.flags & 0x1) != 0) {
                std::fprintf(f,
                             "  %1d                       %3d                        %3d          "
                             "                %3d                       %3d\n",
                             r.ctl, percent(r.clean_usage_rate), percent(r.middle_usage_rate),
                             percent(r.physical_usage_rate), percent(r.total_usage_rate));
            } else {
                std::fprintf(f,
                             "  %1d                       ---                        ---          "
                             "                ---                       ---\n",
                             r.ctl);
            }
        });
}

int performanceOutputAllCachePartition(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->cache_partition), data->cache_partition.rows, nullptr,
                   "CTL Partition Write Pending Rate(%)\n", nullptr,
                   [f](const CachePartitionRow &r) {
                       if ((r.flags & 0x1) != 0) {
                           std::fprintf(f, "  %1d        %2d                   %3d\n", r.ctl,
                                        r.partition, percent(r.write_pending_rate));
                       } else {
                           std::fprintf(f, "  %1d        %2d                   ---\n", r.ctl,
                                        r.partition);
                       }
                   });
}

int performanceOutputAllCachePartition2(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->cache_partition), data->cache_partition.rows, nullptr,
        "CTL Partition Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage "
        "Rate(%)\n",
        nullptr, [f](const CachePartitionRow &r) {
            if ((r.flags & 0x1) != 0) {
                std::fprintf(f,
                             "  %1d        %2d                       %3d                        "
                             "%3d                          %3d\n",
                             r.ctl, r.partition, percent(r.clean_usage_rate),
                             percent(r.middle_usage_rate), percent(r.physical_usage_rate));
            } else {
                std::fprintf(f,
                             "  %1d        %2d                       ---                        "
                             "---                          ---\n",
                             r.ctl, r.partition);
            }
        });
}

int performanceOutputAllProcessor(FILE *f, const PerformanceReportData *data) {
    const bool stop = (data->hostio_stop_time_shown & 0x1) != 0;
    return section(f, rowsOf(data->processor), data->processor.rows,
                   "---- Processor Information ----\n", "CTL Usage(%)",
                   stop ? "  Host I/O Stop Time(microsec.)\n" : "\n",
                   [f, stop](const ProcessorRow &r) {
                       std::fprintf(f, "  %1d      %3d", r.ctl, percent(r.usage_rate));
                       if (stop) {
                           if ((r.flags & 0x1) != 0) {
                               std::fprintf(f, "           %20llu", r.hostio_stop_time);
                           } else {
                               std::fputs("                          -----", f);
                           }
                       }
                       std::fputs("\n", f);
                   });
}

int performanceOutputAllCachebus(FILE *f, const PerformanceReportData *data) {
    return cachebusTable(f, data,
                         "CTL Host-Cache Bus Usage Rate(%) Drive-Cache Bus Usage Rate(%) "
                         "Processor-Cache Bus Usage Rate(%)\n",
                         &CacheBusRow::host_usage_rate, &CacheBusRow::drive_usage_rate,
                         &CacheBusRow::cpu_usage_rate);
}

int performanceOutputAllCachebus2(FILE *f, const PerformanceReportData *data) {
    return cachebusTable(f, data,
                         "CTL Cache(DRR) Bus Usage Rate(%)        Dual Bus Usage Rate(%)           "
                         "Total Bus Usage Rate(%)\n",
                         &CacheBusRow::drr_usage_rate, &CacheBusRow::dual_usage_rate,
                         &CacheBusRow::total_usage_rate);
}

int performanceOutputAllVUPort_Control(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_control), data->vu_port_control.rows, nullptr,
                   "CTL  Port  ",
                   "CTL CMD IO Rate(IOPS)  CTL CMD Trans. Rate(KB/S)        CTL CMD Count  CTL "
                   "CMD Trans. Size(KB)  CTL CMD Time(microsec.)  CTL CMD Max Time(microsec.)\n",
                   [f](const VURow &r) {
                       portPrefix(f, r);
                       vuColumns(f, r);
                   });
}

int performanceOutputAllVUPort_Transfer(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_transfer), data->vu_port_transfer.rows, nullptr,
                   "CTL  Port ",
                   "Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count Data "
                   "CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n",
                   [f](const VURow &r) {
                       portPrefix(f, r);
                       vuColumns(f, r);
                   });
}

int performanceOutputAllVUPort_Error(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_error), data->vu_port_error.rows, nullptr,
                   "CTL  Port    ", "Timeout Error Count\n", [f](const VUErrorRow &r) {
                       portPrefix(f, r);
                       u32(f, r.flags, 0x1, "   %20u\n", "   %20s\n", r.timeout_error_count);
                   });
}

int performanceOutputAllVULU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_lu), data->vu_lu.rows, nullptr, "CTL    LU ",
                   "Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count Data "
                   "CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n",
                   [f](const VURow &r) {
                       idPrefix(f, r);
                       vuColumns(f, r);
                   });
}
