/* Volume maintenance: quick format and its options, LU reallocation,
 * invalidation and restore, parity correction, the differential-management
 * LUs, the cache-resident (Turbo) LUs and the progress of a drive
 * reconstruction.
 *
 * Progress values that the array gives in percent (quick format, parity
 * correction, reconstruction) are passed through unchanged. Status codes,
 * modes and priorities are the array's own and are passed through unchecked
 * unless a function says otherwise. */
#ifndef BRELMOX_MAINTENANCE_H
#define BRELMOX_MAINTENANCE_H

#include "brelmox/api.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_MAINT_LU_MAX 4096 /* LUs of the per-LU records below */

/* ---- Quick format ---- */

/* Options of quick format (16 bytes). */
#define QV_QF_PRIORITY_MODE 0x1 /* bit of valid_index and change_index */
#define QV_QF_FORMAT_MODE 0x2

typedef struct QuickFormatOption {
    int valid_index;   /* read: options the array supports (priority mode always) */
    int change_index;  /* set: options to change; only QV_QF_PRIORITY_MODE and
                          QV_QF_FORMAT_MODE are allowed */
    int priority_mode; /* one byte on the array */
    int format_mode;   /* one byte; read as 0 where the format mode is not supported */
} QuickFormatOption;

/* LUs to register: lu[n] is written unchanged into LU n's entry (4,096 bytes). */
typedef struct QuickFormatList {
    unsigned char lu[QV_MAINT_LU_MAX];
} QuickFormatList;

/* Quick-format state of one LU (16 bytes). */
typedef struct QuickFormatStatus {
    unsigned char entry; /* 1 when status is not 0 */
    int status;          /* the array's quick-format status */
    int percent;         /* progress, for statuses 2 and 4; else 0 */
    int waiting_number;  /* place in the waiting queue, for status 4; else 0 */
} QuickFormatStatus;

/* Quick-format state of every LU, indexed by LU number (65,544 bytes). */
typedef struct QuickFormatStatusList {
    int priority_mode;
    int format_mode; /* 0 where the format mode is not supported */
    QuickFormatStatus lu[QV_MAINT_LU_MAX];
} QuickFormatStatusList;

/* QV600 from microprogram "x6x5" and QV700. The format mode is supported on
 * QV600 from "x6xA/R" and on QV700 with bit 0x08 of byte 0 of the
 * function-revision bitmap. A set with change_index 0 sends nothing. */
QV_API int QV_GetQuickFormatOption(const char *name, const QVSessionInfo *s,
                                   QuickFormatOption *option);
QV_API int QV_SetQuickFormatOption(const char *name, const QVSessionInfo *s,
                                   QuickFormatOption *option);
QV_API int QV_EntryQuickFormatList(const char *name, const QVSessionInfo *s, QuickFormatList *list);
QV_API int QV_GetQuickFormatStatusList(const char *name, const QVSessionInfo *s,
                                       QuickFormatStatusList *list);

/* ---- LU reallocation (QV600) ---- */

/* A reallocation (12 bytes). */
typedef struct LUReallocInfo {
    int lun;    /* an existing LU number of the unit */
    int lusize; /* the new capacity, passed to the array unchanged */
    int newlun; /* the LU number after the reallocation, 0 to 65,535 */
} LUReallocInfo;

/* QV600 from microprogram "0602": the array reallocates the LU, marks it
 * invalid, or restores an invalidated LU. */
QV_API int QV_LogicalUnitRealloc(const char *name, LUReallocInfo *info);
QV_API int QV_LogicalUnitInvalid(const char *name, int lun);
QV_API int QV_LogicalUnitRestore(const char *name, int lun);

/* ---- Parity correction ---- */

/* LUs to correct (16,392 bytes). */
typedef struct ParityCorrectionList {
    int correction_mode;     /* 0 to 2, written into every entry */
    int lu_count;            /* 1 to the unit's LU count: entries of lu used */
    int lu[QV_MAINT_LU_MAX]; /* LU numbers, each below the LU count, none twice */
} ParityCorrectionList;

/* Correction state of one LU (12 bytes). */
typedef struct CorrectionLuStatus {
    int status;         /* the array's correction status */
    int percent;        /* progress for statuses 1, 2 (and 7 on QV700); else 0 */
    int waiting_number; /* place in the waiting queue for status 2; else 0 */
} CorrectionLuStatus;

/* Correction state of every LU, indexed by LU number (49,152 bytes). */
typedef struct ParityCorrectionStatusList {
    CorrectionLuStatus lu[QV_MAINT_LU_MAX];
} ParityCorrectionStatusList;

/* RE500 from "x5xJ", QV600 (not AT) from "x6x7", QV700. */
QV_API int QV_EntryParityCorrectionList(const char *name, const QVSessionInfo *s,
                                        ParityCorrectionList *info);
QV_API int QV_GetParityCorrectionStatusList(const char *name, const QVSessionInfo *s,
                                            ParityCorrectionStatusList *info);

/* ---- Differential-management LUs (QV700) ---- */

/* One DMLU slot (12 bytes). */
typedef struct DMLUDetail {
    int dmlu_valid; /* read: 1 when the slot holds a DMLU */
    int set_valid;  /* set: the slot's valid byte; 1 also writes dmlu_lu */
    int dmlu_lu;    /* the slot's LU; read as 0 unless dmlu_valid is 1 */
} DMLUDetail;

/* The two DMLU slots (32 bytes). */
typedef struct DMLUInformation {
    int mode;       /* set: the request mode, passed unchecked; read: 0 */
    int dmlu_count; /* read: 2 */
    DMLUDetail dmlu[2];
} DMLUInformation;

QV_API int QV_GetDMLU(const char *name, const QVSessionInfo *s, DMLUInformation *info);
QV_API int QV_SetDMLU(const char *name, const QVSessionInfo *s, DMLUInformation *info);

/* ---- Cache-resident (Turbo) LUs ---- */

/* The slot of one controller (20 bytes). */
typedef struct TurboLu_info {
    int current_status; /* 0 or 1 */
    int current_assign; /* 0 or 128 */
    int current_lun;
    int reserve_assign; /* 128 reserves reserve_lun, 0 none; only bit 0x80 is written */
    int reserve_lun;    /* checked when reserve_assign is 128 */
} TurboLu_info;

/* Both controllers' slots (40 bytes). */
typedef struct TurboLu {
    TurboLu_info ctl[2];
} TurboLu;

/* From microprogram "0404". The set writes only the reserved fields and
 * needs a dual-controller unit (267). */
QV_API int QV_GetTurboLU(const char *name, const QVSessionInfo *s, TurboLu *info);
QV_API int QV_SetTurboLU(const char *name, const QVSessionInfo *s, TurboLu *info);

/* ---- Drive reconstruction progress ---- */

/* Whether the array's running reconstruction concerns one drive (20 bytes). */
typedef struct DriveReconstructInformation {
    int valid;          /* 1 when it concerns the asked drive */
    int status_code;    /* the array's reconstruction status */
    int progress_ratio; /* valid: percent, or -1; else the array's progress byte */
    int hdu_no;         /* the drive the array reports */
    int unit_no;
} DriveReconstructInformation;

QV_API int QV_DriveReconstructInformation(const char *name, const QVSessionInfo *s, int unit_no,
                                          int hdu_no, DriveReconstructInformation *rec_info);

QV_END_DECLS

#endif /* BRELMOX_MAINTENANCE_H */
