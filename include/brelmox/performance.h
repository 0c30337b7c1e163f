/* Performance snapshots of an array controller: the PerformanceAll record
 * (one controller's cumulative performance counters at one moment) with its
 * element records.
 *
 * Every field is 32-bit. Counters are unsigned and wrap at 2^32: consumers
 * take after - previous modulo 2^32. A 64-bit quantity is two words, the
 * name ending in _h (high word) and _l (low word). Times are in ticks of 30
 * nanoseconds, transfer amounts in 512-byte blocks. Array sizes are fixed;
 * an element beyond the unit's limits stays zero. The QV_PFM_* bits name the
 * sections in PerformanceAll.valid, .support and .get_status. */
#ifndef BRELMOX_PERFORMANCE_H
#define BRELMOX_PERFORMANCE_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_PFM_PORT 0x00000001u            /* port */
#define QV_PFM_LU 0x00000002u              /* lu */
#define QV_PFM_CACHE 0x00000004u           /* all_cache_size, used_cache_size */
#define QV_PFM_PROCESSOR 0x00000008u       /* processor */
#define QV_PFM_BACKEND 0x00000010u         /* backend */
#define QV_PFM_DRIVE 0x00000020u           /* drive[][].drive_info */
#define QV_PFM_DRIVE_OPERATION 0x00000040u /* drive[][] operation fields */
#define QV_PFM_CACHEBUS 0x00100000u        /* cachebus (follows the processor bit) */
#define QV_PFM_VU_PORT 0x00200000u         /* vu_port (follows the port bit) */
#define QV_PFM_VU_LU 0x00400000u           /* vu_lu (follows the LU bit) */
#define QV_PFM_RG 0x01000000u              /* rg */
#define QV_PFM_CACHE_DETAIL 0x02000000u    /* used_cache_clean, _middle, _physical */
#define QV_PFM_LU_EX 0x04000000u           /* lu_ex (follows the LU bit) */
#define QV_PFM_CACHE_PARTITION 0x08000000u /* cachePartition (follows the cache bit) */
#define QV_PFM_READ_FAILED 0x10000000u     /* set alone: err_code holds the code */

#define QV_PFM_PORTS 4
#define QV_PFM_RGS 90
#define QV_PFM_LUS 4096
#define QV_PFM_PARTITIONS 32
#define QV_PFM_BACKENDS 8
#define QV_PFM_DRIVE_UNITS 30
#define QV_PFM_HDUS 15
#define QV_PFM_TAGS 60

/* Commands of a port, RAID group, LU, back end or drive (36 bytes). Per-field
 * bits of valid and support: 0x1 read_count, 0x2 write_count, 0x4
 * read_cache, 0x8 write_cache, 0x10 read_size, 0x20 write_size, 0x40
 * online_verify_count (back end and drive only). */
typedef struct CommandAll_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int read_count;
    unsigned int write_count;
    unsigned int read_cache;  /* reads that hit the cache */
    unsigned int write_cache; /* writes that hit the cache */
    unsigned int read_size;   /* blocks read */
    unsigned int write_size;  /* blocks written */
    unsigned int online_verify_count;
} CommandAll_Info;

/* One command class of one LU (44 bytes). Bits: 0x1 command_count, 0x2 total
 * time, 0x4 maximum time, 0x8-0x40 the four delay counts. */
typedef struct LuEx_CommandInfo {
    unsigned int valid;
    unsigned int support;
    unsigned int command_count;
    unsigned int command_total_time_h;
    unsigned int command_total_time_l;
    unsigned int command_max_time_h; /* a level */
    unsigned int command_max_time_l;
    unsigned int delay_command_count_upto300;    /* answered in under 300 ms */
    unsigned int delay_command_count_upto500;    /* 300-499 ms */
    unsigned int delay_command_count_upto1000;   /* 500-999 ms */
    unsigned int delay_command_count_ormore1000; /* 1000 ms or more */
} LuEx_CommandInfo;

/* Extended command statistics of one LU (276 bytes). Bits: 0x1 read_hit to
 * 0x20 write_job in field order, 0x40 tag_count. */
typedef struct LuEx_Info {
    unsigned int valid;
    unsigned int support;
    LuEx_CommandInfo read_hit;
    LuEx_CommandInfo write_hit;
    LuEx_CommandInfo read_miss;
    LuEx_CommandInfo write_miss;
    LuEx_CommandInfo read_job;
    LuEx_CommandInfo write_job;
    unsigned int tag_count; /* host command tag count (a level) */
} LuEx_Info;

/* Cache use of one cache partition (32 bytes); bits 0x1-0x20 in field order. */
typedef struct CachePartitionAll_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int partition_valid; /* the partition exists */
    unsigned int partition_cache_size;
    unsigned int used_cache_size;
    unsigned int used_cache_clean;
    unsigned int used_cache_middle;
    unsigned int used_cache_physical;
} CachePartitionAll_Info;

/* Cache-bus monitoring and busy times (36 bytes); bits 0x1-0x40 in field order. */
typedef struct CacheBusAll_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int cachebus_monitoring_time;
    unsigned int cachebus_used_time;
    unsigned int host_cachebus_used_time;
    unsigned int drive_cachebus_used_time;
    unsigned int drr_cachebus_used_time;
    unsigned int cpu_cachebus_used_time;
    unsigned int dual_cachebus_used_time;
} CacheBusAll_Info;

/* One drive (296 bytes): its commands, then the operation part with bits 0x1
 * not-operating time, 0x2 tag counts, 0x4 unload time. */
typedef struct DriveAll_Info {
    CommandAll_Info drive_info;
    unsigned int valid;
    unsigned int support;
    unsigned int not_opr_time_h; /* idle time */
    unsigned int not_opr_time_l;
    int tag_count[QV_PFM_TAGS]; /* command-tag counts (levels) */
    unsigned int unload_time;   /* cumulative minutes */
} DriveAll_Info;

/* Processor times (72 bytes); bits 0x1-0x40 per pair in field order. */
typedef struct ProcessorAll_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int all_opr_time_h;
    unsigned int all_opr_time_l;
    unsigned int special_job_time_h;
    unsigned int special_job_time_l;
    unsigned int job_io_time_h;
    unsigned int job_io_time_l;
    unsigned int io_special_time_h;
    unsigned int io_special_time_l;
    unsigned int host_interrup_time_h;
    unsigned int host_interrup_time_l;
    unsigned int drive_interrup_time_h;
    unsigned int drive_interrup_time_l;
    unsigned int drr_interrup_time_h;
    unsigned int drr_interrup_time_l;
    unsigned int hostio_stop_time_h;
    unsigned int hostio_stop_time_l;
} ProcessorAll_Info;

/* One class of vendor-unique commands (32 bytes); bits 0x1 count, 0x2
 * transfer amount, 0x4 total time, 0x8 maximum time. */
typedef struct VUCommandAll_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int command_count;
    unsigned int command_transfer_block_count;
    unsigned int command_total_time_h;
    unsigned int command_total_time_l;
    unsigned int command_max_time_h;
    unsigned int command_max_time_l;
} VUCommandAll_Info;

/* Vendor-unique command errors of a port (12 bytes); bit 0x1 the count. */
typedef struct VUError_Info {
    unsigned int valid;
    unsigned int support;
    unsigned int timeout_error_count;
} VUError_Info;

/* Vendor-unique command statistics of one host port (76 bytes). */
typedef struct VUDataAll_Info {
    VUCommandAll_Info control;
    VUCommandAll_Info data_transfer;
    VUError_Info error;
} VUDataAll_Info;

/* One controller's snapshot (1,547,404 bytes). valid = selection mask &
 * support & get_status; a section is filled only when its bit is in valid.
 * A controller not asked for is all zero with mtime; a failed read is all
 * zero with valid QV_PFM_READ_FAILED, err_code and mtime. */
typedef struct PerformanceAll {
    unsigned int valid;
    unsigned int support;    /* what the model and revision can deliver */
    unsigned int get_status; /* what the array collects, plus derived bits */
    CommandAll_Info port[QV_PFM_PORTS];
    CommandAll_Info rg[QV_PFM_RGS];
    CommandAll_Info lu[QV_PFM_LUS];
    LuEx_Info lu_ex[QV_PFM_LUS];
    unsigned int all_cache_size;
    unsigned int used_cache_size;
    unsigned int used_cache_clean;
    unsigned int used_cache_middle;
    unsigned int used_cache_physical;
    CachePartitionAll_Info cachePartition[QV_PFM_PARTITIONS];
    CacheBusAll_Info cachebus;
    CommandAll_Info backend[QV_PFM_BACKENDS]; /* path x loops + loop, filled in order */
    DriveAll_Info drive[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    ProcessorAll_Info processor;
    VUDataAll_Info vu_port[QV_PFM_PORTS];
    VUCommandAll_Info vu_lu[QV_PFM_LUS];
    QVTime mtime; /* local time of the snapshot */
    int err_code; /* 0, or the code of the failed read */
} PerformanceAll;

/* The four command counters of one LU (16 bytes): host read and write
 * commands, and the reads and writes that hit the cache. */
typedef struct StatisticalCommand_Info {
    unsigned int read_count;
    unsigned int write_count;
    unsigned int read_cache;
    unsigned int write_cache;
} StatisticalCommand_Info;

/* One controller's command counters (65,572 bytes): LUs at or beyond the
 * unit's LU count stay zero; mtime is the local time of the reading. */
typedef struct StatisticalCommand {
    StatisticalCommand_Info lu[QV_PFM_LUS];
    QVTime mtime;
} StatisticalCommand;

/* Report requests. Every selection entry is one byte: 0 not selected, 1
 * selected, any other value invalid. Drive entries are [drive unit][drive in
 * unit]. */

/* The selection of one controller (5,100 bytes). */
typedef struct PerformanceOutputSpecifyInfo {
    unsigned char port[QV_PFM_PORTS];
    unsigned char rg[QV_PFM_RGS];
    unsigned char lu[QV_PFM_LUS];
    unsigned char cache;
    unsigned char backend[QV_PFM_BACKENDS];
    unsigned char drive[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    unsigned char processor;
    unsigned char drive_opr_rate[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
} PerformanceOutputSpecifyInfo;

/* A report request of the models up to the QV600 family: one selection for
 * both controllers. filename is the report file, count the record number,
 * mode 0 a new file or 1 append; file_fmt_mode is carried, not read. */
typedef struct PerformanceOutputInfo {
    unsigned char ctl[2]; /* controllers 0 and 1 requested */
    PerformanceAll *preinfo0;
    PerformanceAll *afterinfo0;
    PerformanceAll *preinfo1;
    PerformanceAll *afterinfo1;
    unsigned char port[QV_PFM_PORTS];
    unsigned char rg[QV_PFM_RGS];
    unsigned char lu[QV_PFM_LUS];
    unsigned char cache;
    unsigned char backend[QV_PFM_BACKENDS];
    unsigned char drive[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    unsigned char processor;
    unsigned char drive_opr_rate[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    char *filename;
    int count;
    int mode;
    int file_fmt_mode;
} PerformanceOutputInfo;

/* A report request of the QV700 family: one selection per controller. */
typedef struct PerformanceOutputInfoEx {
    unsigned char ctl[2];
    PerformanceAll *preinfo0;
    PerformanceAll *afterinfo0;
    PerformanceAll *preinfo1;
    PerformanceAll *afterinfo1;
    PerformanceOutputSpecifyInfo specifyinfo[2]; /* index = controller */
    char *filename;
    int count;
    int mode;
    int file_fmt_mode;
} PerformanceOutputInfoEx;

/* ---- Performance collection API ----
 * Results: 0, 258 for a bad argument, 4 for a name not registered, 279 for a
 * model without performance statistics, 257 for a revision without them, or
 * the code of the array dialogue. */

/* The collection switch of the array (page 3E/41): one bit per collection
 * kind, QV_PFM_PORT .. QV_PFM_DRIVE_OPERATION. QV600 and QV700 families only.
 * Below QV600 revision "x6x7/A" the processor, back-end, drive and
 * drive-operation bits (0x78) may not be switched on (258). */
/* One snapshot per controller into info0 and info1 (both zeroed first).
 * mask selects the sections (QV_PFM_* bits); 0x80000000 leaves controller 0
 * out and 0x40000000 controller 1. A controller whose read fails has valid
 * QV_PFM_READ_FAILED and err_code; the call still returns 0. */
QV_API int QV_GetPerformanceAll(const char *unit_name, QVSessionInfo *session, unsigned long mask,
                                PerformanceAll *info0, PerformanceAll *info1);

/* The per-LU command counters of controller 0 into ctl0 and controller 1
 * into ctl1 (a NULL record is skipped; on a single-controller unit ctl1 is
 * zeroed), each stamped with the one local time of the call. The first
 * failed read is the result. */
QV_API int QV_GetPerformance(const char *unit_name, QVSessionInfo *session,
                             StatisticalCommand *ctl0, StatisticalCommand *ctl1);

/* The differences of two readings of each controller as CSV: one line per
 * LU, then a totals line (no line end after it). Every record is needed, on
 * a single-controller unit too (its controller 1 is not written). */
QV_API int QV_PerformanceOutput(const char *unit_name, QVSessionInfo *session, const char *filename,
                                const StatisticalCommand *preinfo0,
                                const StatisticalCommand *afterinfo0,
                                const StatisticalCommand *preinfo1,
                                const StatisticalCommand *afterinfo1);
/* The same differences as a text report "No.<count>" of the LUs whose byte
 * in lu (4,096 bytes) is 1; mode 0 creates the file, mode 1 appends to an
 * existing one. */
QV_API int QV_PerformanceOutputLU(const char *unit_name, QVSessionInfo *session,
                                  const char *filename, const StatisticalCommand *preinfo0,
                                  const StatisticalCommand *afterinfo0,
                                  const StatisticalCommand *preinfo1,
                                  const StatisticalCommand *afterinfo1, int count,
                                  const unsigned char *lu, int mode);

/* ---- Performance text reports ----
 * One record ("No.<count>", the time range, then the selected sections) of
 * a text report from two snapshots per controller. mode 0 creates the file
 * (an earlier file of the name comes back unless the new one is complete);
 * mode 1 appends "\n" and the record to an existing file, or creates a
 * missing one. Results: 0, 258 for a bad request, 285 for snapshots that
 * cannot support it, 279 for a model of the other entry point, 284 when the
 * file cannot be opened, 265 for a write error. */
/* Models up to the QV600 family: one selection for the controllers of ctl. */
QV_API int QV_PerformanceOutputAll(const char *unit_name, PerformanceOutputInfo *info);
/* The QV700 family: one selection per controller. ctl is overwritten: a
 * controller takes part when its selection names anything. */
QV_API int QV_PerformanceOutputAllEx(const char *unit_name, QVSessionInfo *session,
                                     PerformanceOutputInfoEx *outinfo);
/* A record "No.<count>" with time and " skipped."; mode 0 or 1 as above. */
QV_API int QV_PerformanceOutputSkip(const char *filename, int count, int mode, QVTime time);

QV_API int QV_GetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long *cfg);
QV_API int QV_SetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long cfg);

QV_END_DECLS

#endif /* BRELMOX_PERFORMANCE_H */
