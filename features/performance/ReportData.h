// The values of one performance report: a header and one table per report
// section, filled by the calculations from each controller's previous and
// after snapshot, then printed by the section writers or copied into graph
// records. Every table has the capacity of two controllers at the largest
// per-controller counts of a snapshot. Rows 0 .. count - 1 are filled, in
// controller order and within a controller in ascending object order. A
// table marked "shares" has no count: its row i belongs to row i of the named
// table. A value whose flag bit is clear is zero.
//
// The record is about 3.8 MB: allocate it on the heap, zeroed, once per call.
//
//   std::unique_ptr<PerformanceReportData> data(new (std::nothrow) PerformanceReportData());
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTDATA_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTDATA_H

#include "brelmox/performance.h"

class Unit;

constexpr int kReportControllers = 2;
constexpr int kReportPorts = kReportControllers * QV_PFM_PORTS;
constexpr int kReportLUs = kReportControllers * QV_PFM_LUS;
constexpr int kReportRGs = kReportControllers * QV_PFM_RGS;
constexpr int kReportBackends = kReportControllers * QV_PFM_BACKENDS;
constexpr int kReportDrives = kReportControllers * QV_PFM_DRIVE_UNITS * QV_PFM_HDUS;
constexpr int kReportPartitions = kReportControllers * QV_PFM_PARTITIONS;

// Rates of a port, LU or RAID group; flags = checkValidParam (0x100 unused).
// id: port letter 'A' + index, or the LU / RAID-group number.
struct RateRow {
    unsigned int flags;
    int ctl;
    int id;
    unsigned int io_rate;           // 0x1
    unsigned int read_rate;         // 0x2
    unsigned int write_rate;        // 0x4
    double read_hit_rate;           // 0x8
    double write_hit_rate;          // 0x10
    unsigned int trans_rate;        // 0x20 MB/s
    unsigned int read_trans_rate;   // 0x40
    unsigned int write_trans_rate;  // 0x80
};

// Counts of a port, LU or RAID group; flags = checkValidParamStatis (0x40 unused).
struct CountRow {
    unsigned int flags;
    int ctl;
    int id;
    unsigned int read_count;        // 0x1
    unsigned int write_count;       // 0x2
    unsigned int read_hit_count;    // 0x4
    unsigned int write_hit_count;   // 0x8
    unsigned int read_trans_size;   // 0x10 MB
    unsigned int write_trans_size;  // 0x20
};

// One command class of one LU.
struct LuExRow {
    unsigned int flags;
    int ctl;
    int lu;
    unsigned int command_count;           // 0x1
    unsigned long long command_time;      // 0x2 average, microseconds
    unsigned long long command_max_time;  // 0x4 microseconds
    unsigned int delay_count_upto300;     // 0x8
    unsigned int delay_count_upto500;     // 0x10
    unsigned int delay_count_upto1000;    // 0x20
    unsigned int delay_count_ormore1000;  // 0x40
};

// The tag count of an LU in the after snapshot.
struct TagCountRow {
    unsigned int flags;
    int ctl;
    int lu;
    int tag_count;  // 0x1
};

// Rates of a back-end entry (path index / 2, loop index % 2); flags = checkValidParam.
struct BackendRow {
    unsigned int flags;
    int ctl;
    int index;
    unsigned int io_rate;             // 0x1
    unsigned int read_rate;           // 0x2
    unsigned int write_rate;          // 0x4
    unsigned int trans_rate;          // 0x20
    unsigned int read_trans_rate;     // 0x40
    unsigned int write_trans_rate;    // 0x80
    unsigned int online_verify_rate;  // 0x100
};

// Counts of a back-end entry; flags = checkValidParamStatis.
struct BackendCountRow {
    unsigned int flags;
    int ctl;
    int index;
    unsigned int read_count;           // 0x1
    unsigned int write_count;          // 0x2
    unsigned int read_trans_size;      // 0x10
    unsigned int write_trans_size;     // 0x20
    unsigned int online_verify_count;  // 0x40
};

// Rates of a drive: as BackendRow, identified by unit and position.
struct DriveRow {
    unsigned int flags;
    int ctl;
    int unit;
    int hdu;
    unsigned int io_rate;
    unsigned int read_rate;
    unsigned int write_rate;
    unsigned int trans_rate;
    unsigned int read_trans_rate;
    unsigned int write_trans_rate;
    unsigned int online_verify_rate;
};

// Counts of a drive: as BackendCountRow.
struct DriveCountRow {
    unsigned int flags;
    int ctl;
    int unit;
    int hdu;
    unsigned int read_count;
    unsigned int write_count;
    unsigned int read_trans_size;
    unsigned int write_trans_size;
    unsigned int online_verify_count;
};

struct ProcessorRow {
    unsigned int flags;
    int ctl;
    double usage_rate;                    // always computed
    unsigned long long hostio_stop_time;  // 0x1 microseconds
};

// No flags: the value is always computed.
struct CacheRow {
    int ctl;
    double write_pending_rate;
};

// One flag bit 0x1 for all four.
struct CacheQueueRow {
    unsigned int flags;
    int ctl;
    double clean_usage_rate;
    double middle_usage_rate;
    double physical_usage_rate;
    double total_usage_rate;
};

// One flag bit 0x1 for all four.
struct CachePartitionRow {
    unsigned int flags;
    int ctl;
    int partition;
    double write_pending_rate;
    double clean_usage_rate;
    double middle_usage_rate;
    double physical_usage_rate;
};

// Percentages of the cache-bus monitoring time; 0x1 marks a filled row.
struct CacheBusRow {
    unsigned int flags;
    int ctl;
    double host_usage_rate;
    double drive_usage_rate;
    double drr_usage_rate;
    double cpu_usage_rate;
    double dual_usage_rate;
    double total_usage_rate;
};

struct DriveOprRow {
    unsigned int flags;
    int ctl;
    int unit;
    int hdu;
    double operating_rate;       // always computed
    unsigned int max_tag_count;  // always computed
    unsigned int unload_time;    // 0x1 minutes
};

// Vendor-unique commands of a port (id: port letter) or an LU (id: number).
// Transfers in KB for vu_port_control, MB otherwise.
struct VURow {
    unsigned int flags;
    int ctl;
    int id;
    unsigned int io_rate;                 // 0x1
    unsigned int trans_rate;              // 0x2
    unsigned int command_count;           // 0x4
    unsigned int trans_size;              // 0x8
    unsigned long long command_time;      // 0x10 average, microseconds
    unsigned long long command_max_time;  // 0x20 microseconds
};

struct VUErrorRow {
    unsigned int flags;
    int ctl;
    int id;
    unsigned int timeout_error_count;  // 0x1
};

// A table with its own row count.
template <typename Row, int Capacity>
struct ReportTable {
    static constexpr int kCapacity = Capacity;
    int count;
    Row rows[Capacity];
};

// A table whose rows pair with those of another table (and its count).
template <typename Row, int Capacity>
struct SharedReportTable {
    static constexpr int kCapacity = Capacity;
    Row rows[Capacity];
};

struct PerformanceReportData {
    int number;  // the request's count
    QVTime from_time;
    QVTime to_time;
    ReportTable<RateRow, kReportPorts> port;
    SharedReportTable<CountRow, kReportPorts> port_stat;  // shares port
    ReportTable<RateRow, kReportLUs> lu;
    SharedReportTable<CountRow, kReportLUs> lu_stat;  // shares lu
    ReportTable<LuExRow, kReportLUs> lu_read_hit;
    ReportTable<LuExRow, kReportLUs> lu_write_hit;
    ReportTable<LuExRow, kReportLUs> lu_read_miss;
    ReportTable<LuExRow, kReportLUs> lu_write_miss;
    ReportTable<LuExRow, kReportLUs> lu_read_job;
    ReportTable<LuExRow, kReportLUs> lu_write_job;
    ReportTable<TagCountRow, kReportLUs> lu_tag;
    ReportTable<CacheRow, kReportControllers> cache;
    ReportTable<CacheQueueRow, kReportControllers> cache_queue;
    ReportTable<CachePartitionRow, kReportPartitions> cache_partition;
    ReportTable<RateRow, kReportRGs> rg;
    SharedReportTable<CountRow, kReportRGs> rg_stat;  // shares rg
    ReportTable<BackendRow, kReportBackends> backend;
    SharedReportTable<BackendCountRow, kReportBackends> backend_stat;  // shares backend
    ReportTable<DriveRow, kReportDrives> drive;
    SharedReportTable<DriveCountRow, kReportDrives> drive_stat;  // shares drive
    ReportTable<ProcessorRow, kReportControllers> processor;
    unsigned int hostio_stop_time_shown;  // 0x1: some processor row has hostio_stop_time
    ReportTable<CacheBusRow, kReportControllers> cachebus;
    ReportTable<DriveOprRow, kReportDrives> drive_opr;
    unsigned int unload_time_shown;  // 0x1: some drive_opr row has unload_time
    ReportTable<VURow, kReportPorts> vu_port_control;
    ReportTable<VURow, kReportPorts> vu_port_transfer;
    ReportTable<VUErrorRow, kReportPorts> vu_port_error;
    ReportTable<VURow, kReportLUs> vu_lu;
};

// The calculation frame shared by every report calculation.

// 2 on a dual-controller array, else 1: controller 1 of a single-controller
// array is never visited, whatever the request says.
int reportControllerCount(const Unit *unit);

// A selection byte (or ctl byte) takes part only when it is exactly 1.
inline bool reportSelected(unsigned char byte) {
    return byte == 1;
}

// The selection bytes of one controller: the shared selection of a plain
// request, or specifyinfo[c] of an Ex request.
struct ReportSelection {
    const unsigned char *port;                           // [QV_PFM_PORTS]
    const unsigned char *rg;                             // [QV_PFM_RGS]
    const unsigned char *lu;                             // [QV_PFM_LUS]
    const unsigned char *cache;                          // one byte
    const unsigned char *backend;                        // [QV_PFM_BACKENDS]
    const unsigned char (*drive)[QV_PFM_HDUS];           // [units][hdus]
    const unsigned char *processor;                      // one byte
    const unsigned char (*drive_opr_rate)[QV_PFM_HDUS];  // [units][hdus]
};
ReportSelection reportSelection(const PerformanceOutputInfo &info, int ctl);
ReportSelection reportSelection(const PerformanceOutputInfoEx &info, int ctl);

// The (previous, after) snapshots of controller c: preinfo0/afterinfo0 for 0,
// preinfo1/afterinfo1 for 1.
struct SnapshotPair {
    const PerformanceAll *previous;
    const PerformanceAll *after;
};
SnapshotPair reportSnapshots(const PerformanceOutputInfo &info, int ctl);
SnapshotPair reportSnapshots(const PerformanceOutputInfoEx &info, int ctl);

// The rate and count rows of a counter block, from its after (A) and previous
// (P) readings: flags from checkValidParam / checkValidParamStatis over the
// two valid words, each flagged value computed, every other value zero. ctl
// and the object's identity are the caller's.
void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     RateRow *rate, CountRow *count);
void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     BackendRow *rate, BackendCountRow *count);
void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     DriveRow *rate, DriveCountRow *count);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTDATA_H
