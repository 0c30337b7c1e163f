/* Array status: the unit condition and the unit information of an array. */
#ifndef BRELMOX_STATUS_H
#define BRELMOX_STATUS_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* One cache slot (8 bytes). */
typedef struct CacheStatus {
    int option;    /* offset 0: module code: 3 128 MB, 4 256 MB, 5 512 MB, 6 1,024 MB, 8 2,048 MB */
    int condition; /* offset 4: 0 normal, 1 detached, 3 not installed */
} CacheStatus;

/* One extension slot of a NAS node (16 bytes). */
typedef struct NNCExtensionSlotStatus {
    int valid_index;          /* offset 0: 0x01 card_state, 0x02 card_type, 0x04 connector_state */
    unsigned char card_state; /* offset 4: 0 no card, 2 normal, 3 alarm, 4 equipment code 0xFF */
    unsigned char card_type;  /* offset 5: 1 1000BASE-T, 2 1000BASE-SX, 3 fibre channel, 4 PCIe */
    char connector_state[8];  /* offset 6: parts-status codes */
} NNCExtensionSlotStatus;

/* The parts of one NAS node (92 bytes). */
typedef struct NNCPartsStatus {
    int valid_index;        /* offset 0: 0x01 dimm, 0x02 ps, 0x04 fan, 0x08 connector,
                               0x10 nnc_type, 0x20 ext_slot, 0x40 nnc_base */
    char dimm[4];           /* offset 4 */
    char ps[2];             /* offset 8 */
    char fan[3];            /* offset 10 */
    char connector[8];      /* offset 13 */
    unsigned char nnc_type; /* offset 21: 1 or 3 (3: the node type with extension slots) */
    NNCExtensionSlotStatus ext_slot[4]; /* offset 24 */
    unsigned char nnc_base;             /* offset 88 */
} NNCPartsStatus;

/* The parts status of one array as one controller reports it (1,536 bytes).
 * Parts-status codes: 0 not installed, 2 normal, 3 alarm, 0xFF not reported. */
typedef struct UnitCondition {
    char micro[9];             /* offset 0: revision of the reporting controller */
    char micro_pair[9];        /* offset 9: revision of the partner controller */
    int max_slot;              /* offset 20: cache slots per controller */
    CacheStatus cache[32];     /* offset 24: cache slots of the reporting controller */
    CacheStatus cache2[32];    /* offset 280: the partner's slots as the reporter sees them */
    char ps[62];               /* offset 536: power supplies, unit x parts-per-unit + part */
    char fan[93];              /* offset 598: fans, same indexing */
    char ac[2];                /* offset 691: AC inputs */
    char batt[4];              /* offset 693: batteries: 2 normal, 3 alarm */
    char batt_bk[2];           /* offset 697: battery backup circuits */
    char optionBoard_2port[2]; /* offset 699: option-board kind per controller (QV700) */
    char ctl0_port[4];         /* offset 701: host ports of controller 0: 2 mounted, 0 not */
    char ctl1_port[4];         /* offset 705: host ports of controller 1 */
    char ctl0_port_type[4];    /* offset 709: 1 fibre channel, 2 NAS, 3 iSCSI (QV700) */
    char ctl1_port_type[4];    /* offset 713 */
    char connector[2][4][2];   /* offset 717: host connectors [controller][port][connector] */
    signed char device_type;   /* offset 733: 0 base, 1 H, 2 S, 4 AT/XS */
    signed char device_type_QV600_sub_code; /* offset 734: QV600 sub device type */
    char ctl0_flush[7];                     /* offset 735: flash program revision of controller 0 */
    char ctl1_flush[7];                     /* offset 742: flash program revision of controller 1 */
    char ctl0_ip[16];                       /* offset 749: dotted IPv4 texts */
    char ctl1_ip[16];                       /* offset 765 */
    char ctl0_subnet[16];                   /* offset 781 */
    char ctl1_subnet[16];                   /* offset 797 */
    char ctl0_gateway[16];                  /* offset 813 */
    char ctl1_gateway[16];                  /* offset 829 */
    unsigned char controller_condition;     /* offset 845: bits 7-5 the partner's state */
    char enclosure[62];                     /* offset 846: unit x 2 + ENC */
    char loop[8];                           /* offset 908: path x loops-per-path + loop */
    char serial[9];                         /* offset 916: serial number */
    int add_info_index;          /* offset 928: 0x1 unit_count/unit_type filled, 0x2 unit_kind */
    int unit_count;              /* offset 932: drive units in use */
    char unit_type[31];          /* offset 936: 0 none, 1 fibre channel, 2 SATA, 0xFE other */
    char unit_type_sub_code[31]; /* offset 967: sub code of SATA units (QV600) */
    char unit_kind[31];          /* offset 998: enclosure kind (QV700) */
    char nnc[4];                 /* offset 1029: 0 none, 2 normal, 3 alarm, 6 warning */
    NNCPartsStatus nnc_parts[4]; /* offset 1036 */
    char function_revision[128]; /* offset 1404: function-revision bitmap (QV700) */
    int ctl_num;                 /* offset 1532: controller that reported the page */
} UnitCondition;

/* What kind of array a unit is (56 bytes). */
typedef struct BaseInformation {
    int add_info_index;         /* offset 0: 0x1 next_road_micro is filled (QV700) */
    char micro[9];              /* offset 4: revision of the current controller */
    char next_road_micro[9];    /* offset 13: the other controller's revision (QV700) */
    int qv_type;                /* offset 24: model type 0-4 (VU350 ... QV700) */
    int device_type;            /* offset 28: 0 base, 1 H, 2 S, 4 AT/XS */
    int device_type_QV600_sub_code; /* offset 32: QV600 sub device type, else 0 */
    int port_type;              /* offset 36: host-port kinds present */
    int unit_conf;              /* offset 40: bit 0 of the array action mode */
    int sup_rglevel;            /* offset 44: bitmap of supported RAID levels */
    int reserved1;              /* offset 48 */
    int reserved2;              /* offset 52 */
} BaseInformation;

/* Logical limits (180 bytes). index: validity bits, bit n for the n-th field
 * after it; on QV700 0x4000 reserve_lu_count, 0x8000 migration_pair_count,
 * 0x10000 account_count, 0x20000 role_count, 0x40000 resource_count. */
typedef struct LogicalInformation {
    int index;                       /* offset 0 */
    int rg_count;                    /* offset 4: RAID groups */
    int lu_count;                    /* offset 8: LUs */
    int perm_count;                  /* offset 12 */
    int cache_part_count;            /* offset 16: cache partitions */
    int ext_bitmap;                  /* offset 20 */
    int hg_count;                    /* offset 24: host groups */
    int reboot_time;                 /* offset 28: seconds */
    int replace_time;                /* offset 32: seconds */
    int max_reboot_time;             /* offset 36 */
    int max_replace_time;            /* offset 40 */
    int iscsi_target_count;          /* offset 44 */
    int iscsi_initiator_count;       /* offset 48 */
    int iscsi_login_initiator_count; /* offset 52 */
    int iscsi_chap_user_count;       /* offset 56 */
    int account_count;               /* offset 60 */
    int role_count;                  /* offset 64 */
    int resource_count;              /* offset 68 */
    int reserve_lu_count;            /* offset 72 */
    int migration_pair_count;        /* offset 76 */
    int reserved[25];                /* offset 80 */
} LogicalInformation;

/* Physical counts (160 bytes). index: validity bits, bit n for the n-th
 * field after it. */
typedef struct PhysicalInformation {
    int index;               /* offset 0 */
    int cache_count;         /* offset 4: cache slots per controller */
    int ps_count;            /* offset 8: power supplies */
    int fan_count;           /* offset 12 */
    int ac_count;            /* offset 16 */
    int batt_count;          /* offset 20 */
    int battbk_count;        /* offset 24 */
    int hdd_hdu_count;       /* offset 28: drives per drive unit */
    int hdd_unit_count;      /* offset 32: drive units */
    int sp_count;            /* offset 36: spare drives */
    int enc_count;           /* offset 40 */
    int loop_count;          /* offset 44 */
    int port_count;          /* offset 48: host ports per controller */
    int unit_count;          /* offset 52 */
    int ps_unit_count;       /* offset 56 */
    int fan_unit_count;      /* offset 60 */
    int enc_unit_count;      /* offset 64 */
    int connector_count;     /* offset 68 */
    int nnc_count;           /* offset 72: NAS nodes */
    int nnc_dimm_count;      /* offset 76 */
    int nnc_ps_count;        /* offset 80 */
    int nnc_fan_count;       /* offset 84 */
    int nnc_connector_count; /* offset 88 */
    int nnc_ext_slot_count;  /* offset 92 */
    int reserved[16];        /* offset 96 */
} PhysicalInformation;

/* What kind of array a unit is and how large it can grow (396 bytes). */
typedef struct UnitInformation {
    BaseInformation b_info;     /* offset 0 */
    LogicalInformation l_info;  /* offset 56 */
    PhysicalInformation p_info; /* offset 236 */
} UnitInformation;

/* The parts status of the array as controller ctl reports it (-1: the
 * controller the library settles on, controller 0 first). info is written
 * only by a successful read. */
QV_API int QV_GetUnitCondition(const char *name, const QVSessionInfo *session, int ctl,
                               UnitCondition *info);
/* Model, revisions and limits of the array. */
QV_API int QV_GetUnitInformation(const char *name, const QVSessionInfo *session,
                                 UnitInformation *info);

QV_END_DECLS

/* ---- Controller traces, web trace, automatic dump and FDD test ---- */

QV_BEGIN_DECLS

/* Result codes of these functions, beside those of brelmox/results.h. */
#define QV_ERR_DUMP_CHANGED 274  /* the automatic dump changed while it was copied */
#define QV_ERR_PAGE_LENGTH 1394  /* "The acquired page length is inaccurate" */

/* Sizes of the web-trace texts, terminating NUL included. */
#define QV_WEBTRACE_COMMON_SIZE 1340000
#define QV_WEBTRACE_CTL_SIZE 12000

/* The controllers' message trace as text (1,364,012 bytes): one line per
 * message, each message padded with blanks to the trace's message length and
 * ended by a newline, the whole text ended by a NUL. A text keeps as many
 * whole lines as its area holds. */
typedef struct WebTrace {
    char common[QV_WEBTRACE_COMMON_SIZE]; /* offset 0: the common part */
    char ctl0[QV_WEBTRACE_CTL_SIZE];      /* offset 1,340,000: controller 0's part */
    char ctl1[QV_WEBTRACE_CTL_SIZE];      /* offset 1,352,000: controller 1's part */
    int common_len;                       /* offset 1,364,000: characters in common, no NUL */
    int ctl0_len;                         /* offset 1,364,004 */
    int ctl1_len;                         /* offset 1,364,008 */
} WebTrace;

/* Time stamp and presence flag of a controller's automatic dump (28 bytes). */
typedef struct AutoDump {
    int year;    /* four digits; 0 when there is no dump (month 0) */
    int month;   /* 1-12; 0 when there is no dump */
    int date;    /* day of the month */
    int hours;   /* 0-23 */
    int minutes; /* 0-59 */
    int seconds; /* 0-59 */
    int flag;    /* presence flag as the controller reports it */
} AutoDump;

/* Every function returns 0 or a result code: 258 a bad argument, 4 not
 * registered, 279 a model the function does not serve, 257 a model or
 * microprogram without the function, 260 the file cannot be opened, 265 it
 * cannot be written, transfer and check-condition codes of the array, 0xFFFF
 * exhausted memory. A file named by the caller is replaced only by a complete
 * one: on failure the file that was there before stays (none when there was
 * none). */

/* RE500: writes the trace of kind trace_kind (0-255) of controller
 * controller (0 or 1), from acquire area acquire_area (0-255), to path: the
 * trace data of each piece the array sends, in order, with nothing added. */
QV_API int QV_CreateTraceFile(const char *unit_name, int acquire_area, int trace_kind,
                              int controller, const char *path);

/* RE500: writes the controller's trace memory area to path. area_select 0
 * selects the area the array reports; any other value writes an empty file. */
QV_API int QV_CreateTraceFile2(const char *unit_name, int area_select, const char *path);

/* No model offers the trace as text: 257 on RE500, 279 on QV600 and QV700;
 * text (144,000 bytes) is not touched. */
QV_API int QV_GetTraceText(const char *unit_name, int acquire_area, int trace_kind,
                           int controller, char *text);

struct QVSessionInfo; /* brelmox/unit.h */

/* The common message trace and that of each controller as texts (RE500,
 * QV600, QV700). s is the caller's session block (may be NULL). info is
 * cleared first and stays all zero on failure; 1394 when the array sends
 * trace data that does not fit its area or is not well formed. */
QV_API int QV_GetWebTrace(const char *unit_name, const struct QVSessionInfo *s, WebTrace *info);

/* RE500: the time stamp and presence flag of controller ctl's automatic dump.
 * 4 for a NULL unit_name, 259 for a ctl other than 0 and 1, 258 for a NULL
 * info, each before the array is contacted. */
QV_API int QV_GetAutoDump(const char *unit_name, int ctl, AutoDump *info);

/* RE500: copies controller ctl's whole automatic dump to path, then reads its
 * time stamp again: 274 when it changed during the copy (the file is kept).
 * Checks as QV_GetAutoDump (258 for a NULL path). */
QV_API int QV_OutputAutoDump(const char *unit_name, int ctl, const char *path);

/* RE500 from microprogram "0504": runs the floppy-disk-drive test of
 * controller ctl (0, 1, or -1 for the library's choice), stores the drive
 * status in *status and writes the first 47 bytes of the result (48 bytes,
 * the last 0) to "fdddiag.00" or "fdddiag.01" (the controller tested) in the
 * working directory. A symbolic link of that name is not followed (260). */
QV_API int QV_FDDTest(const char *unit_name, int ctl, int *status);

QV_END_DECLS

/* ---- Pinned data and the trace-file formatter ---- */

#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* Pinned data: write data a controller holds in cache because it cannot
 * write it to its drives. Per-LU tables have QV_PIN_LU_COUNT entries, indexed
 * by LU number. */
#define QV_PIN_LU_COUNT 4096

/* Pinned-data counts with unified-LU sums (32,768 bytes). */
typedef struct PINInformation {
    int single_lu[4096]; /* offset 0: count of each LU; 0 when not defined or none */
    int unite_lu[4096];  /* offset 16384: a unified LU's count plus its members' counts;
                            0 for a member LU; any other LU its single_lu */
} PINInformation;

/* The pinned-data count of every LU into counts[0..4095] (0 for an LU that is
 * not defined or holds none). 258 for a null counts. */
QV_API int QV_GetPinInfo2(const char *unit_name, const QVSessionInfo *session, int *counts);

/* The pinned-data counts of every LU and the sums over unified LUs into
 * *info. An array that does not offer its unified-LU page gives 0 with
 * unite_lu all 0; one that answers the whole read with check condition
 * 5/95/36 gives 0 with *info as it was. 258 for a null info. */
QV_API int QV_GetIntegrationPinInfo(const char *unit_name, const QVSessionInfo *session,
                                    PINInformation *info);

/* RE500: an estimate in minutes of the time the pinned data of LU lun (the
 * command's LUN, 0-255) needs, into *minutes. 279 on QV600 and QV700; 257 on
 * a microprogram older than "0451/A"; 258 for a null minutes or a lun outside
 * 0-255. */
QV_API int QV_GetPinInfoGetTime(const char *unit_name, int lun, int *minutes);

/* Refuses every model it is asked about: 257 on RE500, 279 on QV600 and
 * QV700 (and, from the unit lookup, on VU350 and ZI400); *count is left
 * untouched. 258 for a null count. */
QV_API int QV_GetPinInfo(const char *unit_name, int lun, int *count);

/* Trace-file formatter. Trace_file_generator turns the binary controller
 * trace dump in_path into the text file out_path (created or truncated): one
 * line group per entry of trace kind 1-13 (kind 12: the table dump). A file
 * beginning with "ZI400TRACE" holds big-endian data behind those 10 bytes
 * (format 2), any other little-endian data from its first byte (format 1).
 * Results: 0 done (an entry that cannot be read whole ends the text); -1 kind
 * outside 1-13; -2 the input cannot be opened, or it is no trace of that kind
 * (ring entry count 0, entry size below what the kind prints or above 266,
 * entries beyond the end of the file), with no output file made; -3 the output
 * cannot be opened; -4 writing the output failed (the lines written so far
 * stay). */
QV_API int Trace_file_generator(const char *in_path, const char *out_path, char kind);

/* The bytes display writes at most into text, NUL included. */
#define QV_TRACE_TEXT_SIZE 800

/* The text of one ring entry of formatter kind 1-13 in format 1 or 2 into text
 * (QV_TRACE_TEXT_SIZE bytes). 0; -1 with an empty text for a null pointer, a
 * kind or format outside those ranges, or an entry_size smaller than the bytes
 * that kind prints. */
QV_API int display(char format, unsigned char *entry, int entry_size, unsigned char kind,
                   char *text);

/* Index of byte n of a single byte (EA), of a 16-bit field (EC) and of a
 * 32-bit field (ED) of an entry in format 1 or 2, so that a format-1 field
 * prints most significant byte first; EB(n) swaps the 16-bit halves of a
 * 32-bit word. */
QV_API int EA(int format, int n);
QV_API int EB(int n);
QV_API int EC(int format, int n);
QV_API int ED(int format, int n);
/* The unsigned 32- or 16-bit value at p: little-endian in format 1,
 * big-endian otherwise (0 for a null p). */
QV_API unsigned int endian4(int format, const unsigned char *p);
QV_API unsigned short endian2(int format, const unsigned char *p);
/* Formatter kind of each API trace kind 0-13 (API kind 12 has none: 0). */
QV_API extern const unsigned char mrg_kind_table[14];

/* ---- Drive and array settings: error thresholds, warning report mode,
 * drive restoration, drive mode, drive response diagnosis, SATA drive
 * settings and restoration, spin down and up ---- */

/* Error thresholds (56 bytes, page 3B): a recoverable and an unrecoverable
 * threshold of six error classes, then the correctable and uncorrectable
 * error thresholds; each 0-65,535. */
typedef struct Threshold {
    int mechanical_recover;   /* offset 0 */
    int mechanical_unrecover; /* offset 4 */
    int media_recover;        /* offset 8 */
    int media_unrecover;      /* offset 12 */
    int read_write_recover;   /* offset 16 */
    int read_write_unrecover; /* offset 20 */
    int drive_recover;        /* offset 24 */
    int drive_unrecover;      /* offset 28 */
    int controller_recover;   /* offset 32: controller hardware */
    int controller_unrecover; /* offset 36 */
    int scsi_recover;         /* offset 40 */
    int scsi_unrecover;       /* offset 44 */
    int correctable_error;    /* offset 48 */
    int uncorrectable_error;  /* offset 52 */
} Threshold;

/* Warning-information report mode (4 bytes, page 35): only its low four bits
 * are written. */
typedef struct WarningInfo {
    int report_mode; /* offset 0 */
} WarningInfo;

/* Drive restoration (28 bytes, page 36). */
typedef struct DiskDriveRestoration {
    int mode;            /* offset 0: 0, 1 or 2; 255 read when restoration is not enabled */
    int restoration;     /* offset 4: copy-back inhibit as read (0 or 0x80); on write bit
                            0x80 sets both the copy-back and the rebuild inhibit */
    int dynamic_sparing; /* offset 8: bits 0x30 as the page holds them */
    int interval;        /* offset 12: interval time, 0-255 */
    int unit_size;       /* offset 16: recovery unit size in blocks, 0-65,535 */
    int sparemode;       /* offset 20: QV700: spare mode, 0 or 1 */
    int no_copyback_allunit; /* offset 24: QV700 with the feature: no copy back, 0 or 1 */
} DiskDriveRestoration;

/* Drive response diagnosis (24 bytes, page 35). */
typedef struct DriveResponseDiag {
    int valid;              /* offset 0: read: 0x1 mode and threshold, 0x2 sata_diag,
                               0x4 autodiag_threshold */
    int set_mode;           /* offset 4: write: 0 mode, threshold and sata_diag; 1 only
                               autodiag_threshold. Read as 0 */
    int mode;               /* offset 8: 0-2 */
    int threshold;          /* offset 12: 0-3 */
    int sata_diag;          /* offset 16: QV600 and QV700: 0 off, 1 on */
    int autodiag_threshold; /* offset 20: back-end auto-diagnosis threshold, 1-255 */
} DriveResponseDiag;

/* SATA drive media sweep (20 bytes). */
typedef struct SweepInfo {
    int sweep_valid;   /* offset 0: 1 on, 2 off */
    int interval_time; /* offset 4: 1-6 */
    int stop_time;     /* offset 8: 4-7 */
    int unload;        /* offset 12: 0 or 1 */
    int onlineVerify;  /* offset 16: 0 or 1 */
} SweepInfo;

/* SATA drive flash (12 bytes). */
typedef struct DriveFlashInfo {
    int compare_mode;       /* offset 0: 0 or 1 */
    int drv_flash_time;     /* offset 4: 1-300 */
    int drv_flash_io_count; /* offset 8: 1-16 */
} DriveFlashInfo;

/* SATA drive SMART monitoring (8 bytes). */
typedef struct SmartInfo {
    int smart_valid;    /* offset 0: 0 off, 1 on */
    int reassign_thres; /* offset 4: 30-80 */
} SmartInfo;

/* SATA drive settings (40 bytes, page 3E/48). */
typedef struct SATADriveInformation {
    SweepInfo sweep_info;      /* offset 0 */
    DriveFlashInfo flash_info; /* offset 20 */
    SmartInfo smart_info;      /* offset 32 */
} SATADriveInformation;

/* SATA drive restoration (4 bytes, page 3E/49). */
typedef struct SATADriveRestoration {
    int collect_copy_times; /* offset 0: collection copies, 1-10 */
} SATADriveRestoration;

/* Entries of the spin down and up record. */
#define QV_SPIN_RG_MAX 90
#define QV_SPIN_LU_MAX 4096

/* Power-saving state of one RAID group (20 bytes). */
typedef struct SpinDownUpRGInfo {
    int rgnum;                  /* offset 0 */
    int rg_power_saving_status; /* offset 4: 0-255 */
    int rg_power_saving;        /* offset 8: 0-255; 7 carries a spin error */
    int spin_down_count;        /* offset 12 */
    int spin_error;             /* offset 16: only when rg_power_saving is 7, else 0 */
} SpinDownUpRGInfo;

/* Power-saving state of one LU (12 bytes). */
typedef struct SpinDownUpLuInfo {
    int lun;                    /* offset 0 */
    int lu_power_saving;        /* offset 4: 1 power saving, else 0 */
    int lu_power_saving_detail; /* offset 8: 0-255 */
} SpinDownUpLuInfo;

/* Power-saving state of every defined RAID group and LU, in ascending
 * number (50,960 bytes); entries past the counts are zero. */
typedef struct SpinDownUpInformation {
    int rg_count;                        /* offset 0 */
    SpinDownUpRGInfo rg[QV_SPIN_RG_MAX]; /* offset 4 */
    int lu_count;                        /* offset 1,804 */
    SpinDownUpLuInfo lu[QV_SPIN_LU_MAX]; /* offset 1,808 */
} SpinDownUpInformation;

/* Each function returns 0 or a result code: 258 a null record or a value
 * outside its range (nothing is written then), 257 a microprogram without
 * the feature, 279 a model without it, 4 a name not registered, the codes of
 * the controller exchange. */

/* The error thresholds (microprogram "0304" and later). */
QV_API int QV_GetThreshold(const char *unit_name, const QVSessionInfo *session,
                           Threshold *threshold);
QV_API int QV_SetThreshold(const char *unit_name, const QVSessionInfo *session,
                           Threshold *threshold);
/* The warning-information report mode. */
QV_API int QV_GetWarningInfo(const char *unit_name, const QVSessionInfo *session,
                             WarningInfo *info);
QV_API int QV_SetWarningInfo(const char *unit_name, const QVSessionInfo *session,
                             WarningInfo *info);

/* Drive restoration. */
QV_API int QV_GetDiskDriveRestoration(const char *unit_name, const QVSessionInfo *session,
                                      DiskDriveRestoration *info);
QV_API int QV_SetDiskDriveRestoration(const char *unit_name, const QVSessionInfo *session,
                                      DiskDriveRestoration *info);
/* Puts the drive at HDU hdu (0-14) of drive unit unit (0-29) into mode 0-7
 * (not 3). Note the order: unit before hdu. */
QV_API int QV_SetDriveMode(const char *unit_name, const QVSessionInfo *session, int unit,
                           int hdu, int mode);
/* Drive response diagnosis (RE500 from "x5xK", QV600 from "x6x9/M", QV700). */
QV_API int QV_GetDriveResponseDiag(const char *unit_name, const QVSessionInfo *session,
                                   DriveResponseDiag *info);
QV_API int QV_SetDriveResponseDiag(const char *unit_name, const QVSessionInfo *session,
                                   DriveResponseDiag *info);

/* SATA drive settings and restoration (QV600 AT, QV600 from "x658", QV700). */
QV_API int QV_GetSATADriveInformation(const char *unit_name, const QVSessionInfo *session,
                                      SATADriveInformation *info);
QV_API int QV_SetSATADriveInformation(const char *unit_name, const QVSessionInfo *session,
                                      SATADriveInformation *info);
QV_API int QV_GetSATADriveRestoration(const char *unit_name, const QVSessionInfo *session,
                                      SATADriveRestoration *info);
QV_API int QV_SetSATADriveRestoration(const char *unit_name, const QVSessionInfo *session,
                                      SATADriveRestoration *info);

/* Spin down and up (QV700 whose microprogram offers it): the power-saving
 * state of every defined RAID group and LU, and a request to spin the drives
 * of RAID group rgnum down or up (the array does it; the call does not
 * wait). */
QV_API int QV_GetSpinDownUpInformation(const char *unit_name, const QVSessionInfo *session,
                                       SpinDownUpInformation *info);
QV_API int QV_SpinDownDriveByRG(const char *unit_name, const QVSessionInfo *session, int rgnum);
QV_API int QV_SpinUpDriveByRG(const char *unit_name, const QVSessionInfo *session, int rgnum);

QV_END_DECLS

/* ---- Drive status and drive information ---- */

#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* Result codes of the drive functions. */
#define QV_ERR_DRIVE_COMMAND 266     /* a drive command passed to the drive ended with status 0x80 */
#define QV_ERR_DRIVE_NOT_MOUNTED 281 /* the addressed drive is not mounted */

/* Every drive array has this many entries (30 drive units x 15 HDUs); on
 * QV600 and QV700 drive (unit u, HDU h) is entry u x 15 + h. */
#define QV_DRIVE_SLOTS 450

/* The state of one drive slot (28 bytes). */
typedef struct DiskDrive {
    int port_no;            /* offset 0: HDU number (position in the drive unit) */
    int row_no;             /* offset 4: drive unit number */
    int mount;              /* offset 8: 1 mounted, 0 not mounted or empty, -1 no such slot */
    int attribute;          /* offset 12: 0 data drive or empty, 1 data drive (configuration
                               bit 0x10), 2 spare drive */
    int drv_state;          /* offset 16: drive state code */
    int spare_of_disk_port; /* offset 20: spare only: HDU of the drive it holds the data of */
    int spare_of_disk_row;  /* offset 24: spare only: unit of that drive */
} DiskDrive;

/* The identity of one drive (76 bytes). */
typedef struct DiskDriveInformation {
    char vendor[9];         /* offset 0: INQUIRY vendor; empty when no drive is mounted */
    char product[17];       /* offset 9: INQUIRY product */
    char revision[5];       /* offset 26: INQUIRY product revision */
    int lastLBA;            /* offset 32: capacity code (a single bit), 0 when unknown */
    char drive_capacity[9]; /* offset 36: capacity text ("72GB"), empty when unknown */
    int add_info_index;     /* offset 48: 0x1 serial filled, 0x2 unit_type filled */
    char serial[9];         /* offset 52: drive serial number */
    int unit_type;          /* offset 64: type of the drive unit holding the drive */
    int unit_type_sub_code; /* offset 68: sub code of a type-2 drive unit (QV600) */
    int drive_rotation;     /* offset 72: drive rotation (0) */
} DiskDriveInformation;

/* The state of every drive slot into drives[0..449]: all 450 cleared, then
 * one entry per slot of the array's drive grid (RE500: unit x HDUs per unit +
 * HDU; QV600, QV700: unit x 15 + HDU). 0; 258 a NULL drives or name; 4 not
 * registered; 279 VU350 and ZI400; the controller selection's or the
 * array's code. */
QV_API int QV_GetDriveStatus(const char *name, const QVSessionInfo *session, DiskDrive *drives);

/* The identity of the drive at HDU hdu of drive unit unit (note the order)
 * into *drive. RE500 asks the drive itself (only vendor, product and revision
 * are written); QV600 and QV700 read the all-drives page. 0; 258 a NULL drive
 * or name, or an address outside the model's grid; 281 no drive there (the
 * record is still filled); 266 the drive refused the command; the unit's,
 * the controller selection's or the array's code. */
QV_API int QV_GetDriveInformation(const char *name, const QVSessionInfo *session, int hdu,
                                  int unit, DiskDriveInformation *drive);

/* The identity of every drive into drives[0..449] (all 450 cleared first;
 * RE500 entry unit x 10 + HDU, QV600 and QV700 unit x 15 + HDU). 0; 258 a
 * NULL drives or name; the unit's, the controller selection's or the array's
 * code. */
QV_API int QV_GetDriveInformationAll(const char *name, const QVSessionInfo *session,
                                     DiskDriveInformation *drives);

/* ---- Parts list ---- */

/* Identity of one part (48 bytes). */
typedef struct VendorInfo {
    int support_index;
    int valid_index;
    char vendor[9];
    char product[17];
    char revision[5];
    char serial[9];
} VendorInfo;

/* The parts of a QV700 array with their identities (26,948 bytes). */
typedef struct PartsList {
    int support_index;
    int valid_index;
    char array_serial[9];
    VendorInfo drive[30][15];       /* drive unit, HDU */
    VendorInfo connector[2][4][2];  /* controller, port, connector */
    VendorInfo controller[2];
    VendorInfo unit[31];
    VendorInfo enc[31][2];
} PartsList;

/* Returns 0 and leaves the record as given (no check, no exchange). */
QV_API int QV_GetPartsList(const char *name, PartsList *list);

QV_END_DECLS

#endif /* BRELMOX_STATUS_H */
