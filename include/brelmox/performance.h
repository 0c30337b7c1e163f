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

/* ---- Graph data ----
 * Per sample, the previous and after snapshot of each controller go in; one
 * graph record per controller comes out, holding per object the rates and
 * percentages of the text report. The records are in host byte order and
 * natural alignment; a sample file stores them big-endian. Every element
 * begins with valid: 0 means no value, and all its other fields are 0. */

/* All four snapshots are required, on a single-controller unit too. */
typedef struct PerformanceOutputGraphInfo {
    PerformanceAll *preinfo0;
    PerformanceAll *afterinfo0;
    PerformanceAll *preinfo1;
    PerformanceAll *afterinfo1;
} PerformanceOutputGraphInfo;

/* Rates of a port, LU, RAID group, back end or drive (48 bytes). Bits of
 * valid: 0x1 iorate .. 0x100 onverirate in field order. Ports, LUs and RAID
 * groups never carry onverirate, back ends and drives never the hit rates. */
typedef struct PerformanceCollectGraphBase {
    unsigned int valid;
    unsigned int iorate;         /* commands per second */
    unsigned int readrate;
    unsigned int writerate;
    double readhit;              /* percent of reads, two decimals */
    double writehit;
    unsigned int transrate;      /* MB per second */
    unsigned int readtransrate;
    unsigned int writetransrate;
    unsigned int onverirate;     /* online verify commands per second */
} PerformanceCollectGraphBase;

typedef struct PerformanceCollectGraphPort {
    PerformanceCollectGraphBase base;
} PerformanceCollectGraphPort;
typedef struct PerformanceCollectGraphLU {
    PerformanceCollectGraphBase base;
} PerformanceCollectGraphLU;
typedef struct PerformanceCollectGraphRG {
    PerformanceCollectGraphBase base;
} PerformanceCollectGraphRG;
typedef struct PerformanceCollectGraphBackend {
    PerformanceCollectGraphBase base;
} PerformanceCollectGraphBackend;
typedef struct PerformanceCollectGraphDrive {
    PerformanceCollectGraphBase base;
} PerformanceCollectGraphDrive;

/* Write-pending rate in percent (16 bytes); valid 1. */
typedef struct PerformanceCollectGraphCache {
    unsigned int valid;
    unsigned int reserved;
    double cachewritependingrate;
} PerformanceCollectGraphCache;

/* Processor usage in percent (16 bytes); valid 1. */
typedef struct PerformanceCollectGraphProcessor {
    unsigned int valid;
    unsigned int reserved;
    double used_rate;
} PerformanceCollectGraphProcessor;

/* Drive operating rate and largest tag count (24 bytes); valid 3. */
typedef struct PerformanceCollectGraphDriveOpr {
    unsigned int valid;
    unsigned int reserved;
    double operate_rate;
    unsigned int tag_count;
    unsigned int reserved2;
} PerformanceCollectGraphDriveOpr;

/* Cache queue usage in percent (40 bytes); valid 15. */
typedef struct PerformanceCollectGraphCache2 {
    unsigned int valid;
    unsigned int reserved;
    double cachecleanusagerate;
    double cachemiddleusagegrate;
    double cachephysicalusagerate;
    double cachetotalusagerate;
} PerformanceCollectGraphCache2;

/* An LU's tag count in the after snapshot (8 bytes); valid 1. */
typedef struct PerformanceCollectGraphLUEx {
    unsigned int valid;
    int tag_count;
} PerformanceCollectGraphLUEx;

/* A cache partition's write-pending rate and queue usage (48 bytes); valid
 * 15, so cachetotalusagerate stays 0. */
typedef struct PerformanceCollectGraphCachePartition {
    unsigned int valid;
    unsigned int reserved;
    double cachewritependingrate;
    double cachecleanusagerate;
    double cachemiddleusagegrate;
    double cachephysicalusagerate;
    double cachetotalusagerate;
} PerformanceCollectGraphCachePartition;

/* One class of vendor-unique commands (28 bytes). Bits of valid: 0x1
 * command_iorate, 0x2 command_transrate, 0x4 the average time, 0x8 the
 * longest time (microseconds, upper and lower 32 bits). */
typedef struct PerformanceCollectGraphVUBase {
    unsigned int valid;
    unsigned int command_iorate;
    unsigned int command_transrate;
    unsigned int command_time_h;
    unsigned int command_time_l;
    unsigned int command_max_time_h;
    unsigned int command_max_time_l;
} PerformanceCollectGraphVUBase;

/* Control commands (KB per second) and data transfers (MB per second) of a
 * port (56 bytes). */
typedef struct PerformanceCollectGraphVUPort {
    PerformanceCollectGraphVUBase control;
    PerformanceCollectGraphVUBase data_transfer;
} PerformanceCollectGraphVUPort;

/* Data transfers of an LU (28 bytes); only bits 0x1 and 0x2. */
typedef struct PerformanceCollectGraphVULU {
    PerformanceCollectGraphVUBase data_transfer;
} PerformanceCollectGraphVULU;

/* One controller's values of one sample (383,264 bytes). mtime holds the
 * previous and the after snapshot's time. drive and driveopr are [drive
 * unit][drive in unit]; ports by index (A = 0), back ends by index (path =
 * index / 2, loop = index % 2). */
typedef struct PerformanceCollectGraph {
    QVTime mtime[2];
    PerformanceCollectGraphPort port[QV_PFM_PORTS];
    PerformanceCollectGraphLU lu[QV_PFM_LUS];
    PerformanceCollectGraphCache cache;
    PerformanceCollectGraphBackend backend[QV_PFM_BACKENDS];
    PerformanceCollectGraphDrive drive[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    PerformanceCollectGraphProcessor processor;
    PerformanceCollectGraphDriveOpr driveopr[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    PerformanceCollectGraphRG rg[QV_PFM_RGS];
    PerformanceCollectGraphCache2 cache2;
    PerformanceCollectGraphLUEx luex[QV_PFM_LUS];
    PerformanceCollectGraphCachePartition cachepartition[QV_PFM_PARTITIONS];
    PerformanceCollectGraphVUPort vu_port[QV_PFM_PORTS];
    PerformanceCollectGraphVULU vu_lu[QV_PFM_LUS];
} PerformanceCollectGraph;

/* The two records of a sample, index = controller; both required. */
typedef struct PerformanceCollectGraphInfo {
    PerformanceCollectGraph *graphinfo[2];
} PerformanceCollectGraphInfo;

/* The graph records of one sample: every object valid in both snapshots of
 * each sampled controller, with the text report's values. QV600 family
 * from revision "x6x7/A" (257 below) and the QV700 family (279 other
 * models); 258 for a missing pointer, a failed snapshot read or no common
 * valid bits; 285 for snapshots that cannot support the request. After any
 * failure both records are all zero. */
QV_API int QV_PerformanceOutputGraphInfo(const char *unit_name, QVSessionInfo *session,
                                         PerformanceOutputGraphInfo *outputgraphinfo,
                                         PerformanceCollectGraphInfo *collectgraphinfo);

/* ---- Performance sample store ----
 * A store is a directory "MonData" holding "monitoring.dat" (what was
 * sampled, on which array), "logicalconfig.dat" (the array's RAID-group and
 * LU list) and one ".mon" file per sample (both graph records). */

/* A time of the store (24 bytes): year with four digits, month 1-12. */
typedef struct PerformanceTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
} PerformanceTime;

/* The management record of a store (220 bytes). */
typedef struct PerformanceMngInfo {
    char torqver[16];                    /* the API revision */
    char unitname[65];                   /* the registered unit name */
    char microver[9];                    /* microprogram revision */
    char serialno[9];                    /* serial number */
    int qv_type;                         /* model generation (3 QV600, 4 QV700 family) */
    int device_type;                     /* variant within the generation */
    unsigned int portMaxCount;           /* host ports per controller, at most 4 */
    unsigned int rgMaxCount;             /* at most 90 */
    unsigned int luMaxCount;             /* at most 4,096 */
    unsigned int cacheMaxCount;          /* at most 4 */
    unsigned int processorMaxCount;      /* at most 1 */
    unsigned int hdd_hdu_count;          /* drive slots per unit, at most 15 */
    unsigned int hdd_unit_count;         /* drive units, at most 30 */
    unsigned int backendMaxCount;        /* back-end paths, at most 8 */
    unsigned int cachepartitionMaxCount; /* at most 32 */
    int ctlcond;                         /* 0 single controller, else dual */
    int ctl0;                            /* 1: controller 0 valid */
    int ctl1;                            /* 1: controller 1 valid */
    unsigned int intervaltime;           /* sampling interval, stored as given */
    unsigned int cfg;                    /* switches: 0x01 port, 0x02 RAID group and LU, 0x04
                                            cache, 0x08 processor, 0x10 back end, 0x20 drive,
                                            0x40 drive operation */
    char structver[5];                   /* sample format: "3.00", "2.01", "2.00", "1.00" */
    PerformanceTime fromtime;            /* the oldest sample; zero while empty */
    PerformanceTime totime;              /* the newest sample */
} PerformanceMngInfo;

/* The items of one controller to export, one bit mask per category (52
 * bytes); each set bit selects one item (a file) of the category. */
typedef struct PerformanceCSVOutputOpt {
    unsigned int port;           /* 0x01-0x80: I/O, read, write, hit rates, transfer rates */
    unsigned int rg;             /* the same for RAID groups */
    unsigned int lu;             /* the same for LUs */
    unsigned int cache;          /* 0x01 write-pending rate */
    unsigned int cache2;         /* 0x01-0x08 clean, middle, physical, total usage */
    unsigned int backend;        /* 0x01-0x04, 0x20-0x100 (no hit rates) */
    unsigned int drive;          /* as backend */
    unsigned int processor;      /* 0x01 usage */
    unsigned int drive_opr_rate; /* 0x01 operating rate, 0x02 tag count */
    unsigned int luex;           /* 0x01 tag count */
    unsigned int cachepartition; /* 0x01-0x10 write pending, clean, middle, physical, total */
    unsigned int vu_port;        /* 0x1000-0x80000 control and data command values */
    unsigned int vu_lu;          /* 0x10000, 0x20000 data command I/O and transfer rates */
} PerformanceCSVOutputOpt;

/* A CSV export of stored samples: the time range selects a run of samples,
 * the data numbers (from 1) the samples of the run to write. */
typedef struct PerformanceCSVInfo {
    PerformanceTime fromtime;
    PerformanceTime totime;
    unsigned int fromDataNum;
    unsigned int toDataNum;
    PerformanceCSVOutputOpt opt[2]; /* index = controller */
    const char *dirname;            /* where the files go; NULL or "": the working directory */
} PerformanceCSVInfo;

/* ---- Performance store API ----
 * dir names the directory holding the store "MonData" (NULL: the home
 * directory). Results: 0, 258 for a missing argument, the store codes
 * 1361-1382, 265, 4105, 0xFFFF for exhausted memory. */

/* Empties the store, writes its management file from info and the unit's
 * RAID-group/LU list; sets torqver, structver, fromtime and totime. */
QV_API int QV_PerformanceDataInitialize(QVSessionInfo *session, const char *dir,
                                        PerformanceMngInfo *info);
/* Stores both graph records of graphInfo as one sample. */
QV_API int QV_PerformanceDataOutput(const char *dir, PerformanceCollectGraphInfo *graphInfo);
/* The management file of the store into mngInfo; 1366 for a store never
 * initialised. */
QV_API int QV_PerformanceInputMngFile(const char *dir, PerformanceMngInfo *mngInfo);
/* The number of samples csvInfo's time range selects into targetFileNum
 * (1 after a failure); 1372 for From after To or an empty store. */
QV_API int QV_GetPerformanceCSVNum(const char *dir, const PerformanceCSVInfo *csvInfo,
                                   unsigned int *targetFileNum);
/* Writes the samples fromDataNum to toDataNum of the selection as CSV files
 * (one per controller, category and item) into csvInfo->dirname: data
 * number 1 creates the files with their headers, later ones append rows.
 * 1380 for invalid data numbers, 1372-1376 and the list codes 1377, 1381,
 * 1382. Files written before an error stay. */
QV_API int QV_PerformanceOutputCSV(const char *dir, const PerformanceCSVInfo *csvInfo);
/* "PerformanceTextFileMax" of "pfmconf.inf" (20,000 to 99,999; default
 * 20,000); 268 without a home directory. */
QV_API int QV_GetPfmFileMaxCount(unsigned int *count);

QV_API int QV_GetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long *cfg);
QV_API int QV_SetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long cfg);

QV_END_DECLS

#endif /* BRELMOX_PERFORMANCE_H */
