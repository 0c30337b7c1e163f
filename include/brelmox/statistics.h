/* Maintenance statistics of both controllers of an array: the
 * StatisticalInformation record and the functions that read it.
 *
 * Every scalar is a signed 32-bit int. The array reports unsigned counters of
 * 8, 16 or 32 bits; they are stored zero-extended, so a 32-bit counter of
 * 2^31 or more reads as a negative number. Every top-level member holds two
 * copies: [0] controller 0, [1] controller 1. A value the array's model does
 * not report stays 0. Tables of 30 x 15 entries are indexed
 * [drive unit][drive position (HDU)]; lu[n] by LU number. */
#ifndef BRELMOX_STATISTICS_H
#define BRELMOX_STATISTICS_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_STAT_MAX_LU 4096
#define QV_STAT_DRIVE_UNITS 30
#define QV_STAT_HDUS 15

/* Controller counters (44 bytes). */
typedef struct StatisticalController {
    int power_on;   /* power-on count */
    int reset;      /* host SCSI reset count */
    int total_time; /* accumulated time */
    int on_time;    /* power-on time */
    int total_time_rap_cnt;
    int total_time_rap_cnt_work;
    int lu_change;
    int procnt_time[4];
} StatisticalController;

/* Host read and write commands of one LU (8 bytes). */
typedef struct StatisticalHostCommand_Info {
    int read_count;
    int write_count;
} StatisticalHostCommand_Info;

typedef struct StatisticalHostCommand {
    StatisticalHostCommand_Info lu[QV_STAT_MAX_LU];
} StatisticalHostCommand;

/* Command status of one LU (36 bytes). */
typedef struct StatisticalCommandStatus_Info {
    int r_cache;   /* cache read hits */
    int w_cache;   /* cache write hits */
    int seq_r;     /* sequential reads */
    int seq_w;     /* sequential writes */
    int pre_exec;  /* prefetches */
    int w_through; /* write-through writes */
    int re_asign;  /* reassigned blocks */
    int rd_miss;
    int wr_spl;
} StatisticalCommandStatus_Info;

typedef struct StatisticalCommandStatus {
    StatisticalCommandStatus_Info lu[QV_STAT_MAX_LU];
} StatisticalCommandStatus;

/* One cache partition (16 bytes). */
typedef struct StatisticalCachePartition {
    int wrt_inhcnt;
    int wrt_outhcnt;
    int seqwr_bufcnt;
    int seg_lock_cnt;
} StatisticalCachePartition;

typedef struct StatisticalCache {
    int wrt_inhcnt;
    int wrt_outhcnt;
    int seqwr_bufcnt;
    int seg_lock_cnt;
    StatisticalCachePartition cachepartition[32];
} StatisticalCache;

typedef struct StatisticalWriteAfter_PDEVInfo {
    int gather_prc_cnt;
    int gather_max;
    int gather_min;
    int gather_cnt;
} StatisticalWriteAfter_PDEVInfo;

typedef struct StatisticalWriteAfter {
    int raid0_stripe_cnt;
    int raid0_stripe_job[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
    int raid5_stripe_cnt;
    int raid5_stripe_job[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
    int stripe_job_rmw[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
    int stripe_job_partial[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
    StatisticalWriteAfter_PDEVInfo pdev[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
} StatisticalWriteAfter;

typedef struct StatisticalDriveRestoration {
    int inter_cnt;  /* interleave */
    int back_cnt;   /* background */
    int system_cnt; /* system copy */
} StatisticalDriveRestoration;

typedef struct StatisticalCacheMemory {
    int battery;
    int threshold;
    int correct_err[32];
    int segment[32][18];
} StatisticalCacheMemory;

/* Error counts of one drive (76 bytes): hard, media, read/write, drive,
 * CR-hard and SCSI errors, each recovered (_rec) and unrecovered (_urec). */
typedef struct StatisticalDrive_Info {
    int d_had_rec;
    int d_had_urec;
    int d_med_rec;
    int d_med_urec;
    int d_rw_rec;
    int d_rw_urec;
    int d_drive_rec;
    int d_drive_urec;
    int d_crhd_rec;
    int d_crhd_urec;
    int d_scsi_rec;
    int d_scsi_urec;
    int ov_correct_err;   /* on-line correctable errors */
    int ov_uncorrect_err; /* on-line uncorrectable errors */
    int ov_restor_cnt;    /* on-line restorations */
    int drv_port_err[2];
    int link_failre[2];
} StatisticalDrive_Info;

typedef struct StatisticalDrive {
    int err_rtry;
    StatisticalDrive_Info drive[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
} StatisticalDrive;

typedef struct StatisticalHostSpc_Info {
    int retry;
    int err_threshold;
    int err_count;
} StatisticalHostSpc_Info;

typedef struct StatisticalHostSpc {
    StatisticalHostSpc_Info port[4];
} StatisticalHostSpc;

typedef struct StatisticalDriveSpc {
    int retry;
    int err_threshold;
    int err_count[6];
} StatisticalDriveSpc;

typedef struct StatisticalDriveFpc_Info {
    int normal_fpc_err;
    int alternate_fpc_err;
    int normal_link_err;
    int alternate_link_err;
    int normal_link_fail;
    int alternate_link_fail;
} StatisticalDriveFpc_Info;

typedef struct StatisticalDriveFpc {
    StatisticalDriveFpc_Info fpc[4];
} StatisticalDriveFpc;

typedef struct StatisticalDriveDma_Error {
    int dma_error;
    int drr_error;
    int bus_error;
    int la_error;
} StatisticalDriveDma_Error;

typedef struct StatisticalDriveDma {
    int dma_retry;
    int dma_path_retry;
    int drr_retry;
    StatisticalDriveDma_Error error[6];
} StatisticalDriveDma;

typedef struct StatisticalHostDma {
    int err_rtry;
    int dma_errcnt;
    int bus_errcnt;
    int la_errcnt;
} StatisticalHostDma;

/* Controller body. */
typedef struct StatisticalHontai {
    int pctl_err;
    int pci_err;
    int mpu_err;
    int dctl_err;
    int bridge_err;
    int ps;
    int fan;
    int upst;
    int ac_inbox;
    int backup_power;
    int auto_reset;
    int auto_reboot;
    int ectl_err;
} StatisticalHontai;

/* Peripherals. */
typedef struct StatisticalShuuhen {
    int panel;
    int fdd;
    int rs232c;
    int lan;
} StatisticalShuuhen;

typedef struct StatisticalDual {
    int other_correct;
    int other_dual;
    int self_dual;
} StatisticalDual;

/* Fibre-channel counters of one host port (276 bytes). */
typedef struct StatisticalFibre_Info {
    int tbl_id;
    int ube;
    int der;
    int per;
    int dpe;
    int see;
    int rma;
    int rta;
    int sta;
    int mdpe;
    int ope;
    int ipe;
    int flt;
    int os;
    int ls;
    int drs;
    int lpe;
    int lpb;
    int ols;
    int lst;
    int lpf;
    int ba;
    int lf;
    int ce;
    int ew;
    int lup;
    int ldn;
    int loss_of_sig;
    int bad_rx_char;
    int loss_of_sync;
    int link_fail;
    int rx_eofa;
    int dis_frm;
    int bad_crc;
    int proto_err;
    int sest_lru;
    int dis_frm_cnt;
    int pes;
    int rfpe;
    int wfpe;
    int pesc;
    int peid;
    int peod;
    int ape;
    int sbce;
    int rbce;
    int dte;
    int mie;
    int ssdr;
    int rsce;
    int usc;
    int scd;
    int softrst;
    int ill_frame;
    int rstp;
    int logo;
    int implogo;
    int tprlo;
    int abts;
    int trs;
    int cts;
    int ats;
    int frsv;
    int trs_spread;
    int rstlip_syori;
    int lur;
    int lur_spread;
    int tprlo_spread;
    int clearaca;
} StatisticalFibre_Info;

typedef struct StatisticalFibre {
    StatisticalFibre_Info Install[4];
    StatisticalFibre_Info Pson[4];
} StatisticalFibre;

typedef struct StatisticalUnit {
    int battery;
    int ps;
    int fan;
    int upst;
    int backup_power;
} StatisticalUnit;

typedef struct StatisticalDriveError_LimitInfo {
    int limit_had_rec;
    int limit_had_urec;
    int limit_med_rec;
    int limit_med_urec;
    int limit_rw_rec;
    int limit_rw_urec;
    int limit_drive_rec;
    int limit_drive_urec;
    int limit_crhd_rec;
    int limit_crhd_urec;
    int limit_scsi_rec;
    int limit_scsi_urec;
    int limit_ov_corerr;
    int limit_ov_ucorerr;
    int limit_drive_port;
} StatisticalDriveError_LimitInfo;

/* Error-limit counters of one drive (84 bytes). */
typedef struct StatisticalDriveError_Info {
    int drv_on_time;
    int had_rec_limit;
    int had_urec_limit;
    int med_rec_limit;
    int med_urec_limit;
    int rw_rec_limit;
    int rw_urec_limit;
    int drive_rec_limit;
    int drive_urec_limit;
    int crhd_rec_limit;
    int crhd_urec_limit;
    int scsi_rec_limit;
    int scsi_urec_limit;
    int ov_corerr_limit;
    int ov_ucorerr_limit;
    int drive_port_limit1[2];
    int drive_port_limit2[2];
    int drive_port_limit3[2];
} StatisticalDriveError_Info;

typedef struct StatisticalDriveError {
    StatisticalDriveError_LimitInfo limit;
    StatisticalDriveError_Info drive[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
} StatisticalDriveError;

/* The maintenance statistics of both controllers (905,104 bytes). */
typedef struct StatisticalInformation {
    StatisticalController controller[2];          /* offset 0 */
    StatisticalHostCommand h_command[2];          /* offset 88 */
    StatisticalHostCommand h_command_unite[2];    /* offset 65,624: unified LUs */
    StatisticalCommandStatus com_status[2];       /* offset 131,160 */
    StatisticalCommandStatus com_status_unite[2]; /* offset 426,072: unified LUs */
    StatisticalCache cache[2];                    /* offset 720,984 */
    StatisticalWriteAfter writeafter[2];          /* offset 722,040 */
    StatisticalDriveRestoration drive_rest[2];    /* offset 750,856 */
    StatisticalCacheMemory cache_mem[2];          /* offset 750,880 */
    StatisticalDrive drive[2];                    /* offset 755,760 */
    StatisticalHostSpc h_spc[2];                  /* offset 824,168 */
    StatisticalDriveSpc d_spc[2];                 /* offset 824,264 */
    StatisticalDriveFpc d_fpc[2];                 /* offset 824,328 */
    StatisticalDriveDma d_dma[2];                 /* offset 824,520 */
    StatisticalHostDma h_dma[2];                  /* offset 824,736 */
    StatisticalHontai hontai[2];                  /* offset 824,768 */
    StatisticalShuuhen shuuhen[2];                /* offset 824,872 */
    StatisticalDual dual[2];                      /* offset 824,904 */
    StatisticalFibre fibre[2];                    /* offset 824,928 */
    StatisticalUnit unit[2];                      /* offset 829,344 */
    StatisticalDriveError drive_err[2];           /* offset 829,384 */
} StatisticalInformation;

/* Reads the maintenance statistics of both controllers of the registered array
 * name into *info. The low eight bits of request go into every statistics
 * request sent to an RE500 or QV600-family array; a QV700-family array is
 * not sent it. *info is zeroed once the unit is resolved (also
 * when the controller selection fails) and filled controller 0 first; a read
 * that fails part way returns its code and keeps what was stored before.
 * 0; 258 a NULL info or name; 4 not registered; 279 a model whose statistics
 * are not read; the controller selection's, the array's or the transport's
 * code. */
QV_API int QV_GetStatisticalInformation(const char *name, const QVSessionInfo *session,
                                        int request, StatisticalInformation *info);

/* Logs its call and returns 0; reads nothing and contacts no array. */
QV_API int QV_GetIntegrationStatisInfo(const char *name, const QVSessionInfo *session, void *info);

QV_END_DECLS

#endif /* BRELMOX_STATISTICS_H */
