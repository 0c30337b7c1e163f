/* Remote copy: the Korrith pairs of a QV700 array (synchronous and
 * asynchronous) and the asynchronous options, the paths to the partner
 * array (RE500, QV600, QV700) and the identity of the remote device (QV600,
 * QV700).
 *
 * Integers are 32-bit signed; texts end with NUL. Texts given to a setter
 * are read up to their field's width at most (4 or 8 characters), so an
 * unterminated caller field is never read past. */
#ifndef BRELMOX_REMOTECOPY_H
#define BRELMOX_REMOTECOPY_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_KORRITH_LU_MAX 4096   /* pair entries a pair record holds */
#define QV_KORRITH_CTG_MAX 16    /* consistency groups of the asynchronous record */
#define QV_KORRITH_CTL_MAX 2     /* controllers of a consistency group */
#define QV_KORRITH_SYNC_ITEMS 63 /* support_index and valid_index of a synchronous entry */

/* Modes of the asynchronous option converter. */
#define QV_KORRITH_OPTION_READ 1
#define QV_KORRITH_OPTION_WRITE 2
/* Bit 0 of support_index, valid_index and set_index: the cycle time. */
#define QV_KORRITH_OPTION_CYCLE_TIME 0x1
#define QV_KORRITH_CYCLE_TIME_MIN 30
#define QV_KORRITH_CYCLE_TIME_MAX 3600

#define QV_RVRF_ARRAY_UNITS 8  /* partner entries of RvrfSrcInfo; only entry 0 is used */
#define QV_RVRF_PATHS 2        /* paths to a partner array */
#define QV_RVRF_MODE_SET 0     /* set partner, paths and time-out */
#define QV_RVRF_MODE_TIMEOUT 1 /* QV600, QV700: set the time-out only */
#define QV_RVRF_TIMEOUT_MIN 9
#define QV_RVRF_TIMEOUT_MAX 27

/* ---- Synchronous pairs ---- */

/* One LU with a synchronous pair (48 bytes). */
typedef struct KorrithLuInfo {
    int support_index;      /* items the entry supports: always 63 */
    int valid_index;        /* items that are valid: always 63 */
    int lun;                /* local LU number */
    int pair_status;        /* pair status byte as the array gives it (never 0) */
    int pair_attr;          /* volume attribute byte */
    int changed_rate;       /* changed-rate byte */
    char remote_serial[17]; /* partner array's serial number (8 characters) */
    int remote_lu;          /* partner LU number */
} KorrithLuInfo;

/* Result of QV_GetKorrithPairInformation (196,612 bytes). */
typedef struct KorrithPairInformation {
    int pair_count;                      /* entries filled in lu */
    KorrithLuInfo lu[QV_KORRITH_LU_MAX]; /* ascending LU order; the rest 0 */
} KorrithPairInformation;

/* ---- Asynchronous pairs ---- */

/* A date and time (24 bytes). */
typedef struct DateTime {
    int year; /* four digits */
    int month;
    int day;
    int hour;
    int minute;
    int second;
} DateTime;

/* A time of day or a duration (12 bytes). */
typedef struct QVApiTime {
    int hour;
    int minute;
    int second;
} QVApiTime;

/* One LU with an asynchronous pair (84 bytes). */
typedef struct KorrithAsyncLuInfo {
    int lun;                    /* local LU number */
    int pair_status;            /* pair status byte (never 0) */
    int pair_attr;              /* pair attribute byte */
    int ctg_num;                /* consistency-group number byte */
    int lu_capacity;            /* LU size word */
    int remote_lu;              /* partner LU number */
    char remote_serial[17];     /* partner array's serial number (8 characters) */
    int member_valid;           /* bit 0 synchronized_rate, bit 1 difference_rate,
                                   bit 2 difference_capacity, bit 3 synchronized_time */
    int synchronized_rate;      /* when bit 0 is set, else 0 */
    int difference_capacity;    /* when bit 2 is set, else 0 */
    int difference_rate;        /* when bit 1 is set, else 0 */
    DateTime synchronized_time; /* when bit 3 is set, else all 0 */
} KorrithAsyncLuInfo;

/* A consistency group on one controller (44 bytes). */
typedef struct KorrithAsyncCTGCTLInfo {
    int ctg_valid;             /* 1: valid on this controller; 0: the rest is 0 */
    QVApiTime lapsed_time;     /* lapsed time */
    int remains_difference;    /* remaining difference */
    int rate_status;           /* rate status byte */
    int transfer_rate;         /* only when rate_status is 1, else 0 */
    int prediction_status;     /* prediction status byte */
    QVApiTime prediction_time; /* only when prediction_status is 1 or 4, else 0 */
} KorrithAsyncCTGCTLInfo;

/* A consistency group (88 bytes); index = controller. */
typedef struct KorrithAsyncCTGInfo {
    KorrithAsyncCTGCTLInfo ctl[QV_KORRITH_CTL_MAX];
} KorrithAsyncCTGInfo;

/* Result of QV_GetKorrithAsyncPairInformation (345,476 bytes). */
typedef struct KorrithAsyncPairInformation {
    int pair_count;                              /* entries filled in lu */
    KorrithAsyncLuInfo lu[QV_KORRITH_LU_MAX];    /* ascending LU order; the rest 0 */
    KorrithAsyncCTGInfo ctg[QV_KORRITH_CTG_MAX]; /* consistency groups 0-15 */
} KorrithAsyncPairInformation;

/* Asynchronous options (20 bytes): read by QV_GetKorrithAsyncOption, given
 * to QV_SetKorrithAsyncOption. */
typedef struct KorrithAsyncOption {
    int support_index; /* a read sets 1 (the cycle time) */
    int valid_index;   /* a read sets 1 */
    int ctrl_flag;     /* control flag, 0 or 1; a read leaves 0 */
    int set_index;     /* items to set: bit 0 the cycle time; a read leaves 0 */
    int cycle_time;    /* 30 to 3600 when set */
} KorrithAsyncOption;

/* ---- Remote-copy paths ---- */

/* One path (20 bytes). */
typedef struct RvrfSrcPath {
    int path_status;   /* status byte of the path (read only) */
    int self_ctl_no;   /* local controller */
    int self_port_no;  /* local port */
    int other_ctl_no;  /* partner controller */
    int other_port_no; /* partner port */
} RvrfSrcPath;

/* A partner array (76 bytes): an entry of RvrfSrcInfo and the input of
 * QV_SetRvrfSrcPath. */
typedef struct RvrfSrcArrayUnit {
    int valid;                 /* the entry's valid byte (read only) */
    int mode;                  /* input: QV_RVRF_MODE_SET or QV_RVRF_MODE_TIMEOUT */
    int other_detect_id;       /* partner detect ID (RE500) */
    char other_serial_no[9];   /* RE500: 4 characters; QV600, QV700: 8 */
    char other_sequence_no[5]; /* RE500, QV600: 4 characters */
    RvrfSrcPath path[QV_RVRF_PATHS];
    int timeout_valid; /* 1: timeout applies (QV600, QV700) */
    int timeout;       /* 9 to 27 when valid */
} RvrfSrcArrayUnit;

/* Result of QV_GetRvrfSrcPath (628 bytes). */
typedef struct RvrfSrcInfo {
    int self_detect_id;                              /* RE500 only, else 0 */
    char self_serial_no[9];                          /* RE500: 4 characters; QV600, QV700: 8 */
    char self_sequence_no[5];                        /* RE500, QV600: 4 characters; QV700: empty */
    RvrfSrcArrayUnit arrayunit[QV_RVRF_ARRAY_UNITS]; /* only entry 0 is filled */
} RvrfSrcInfo;

/* ---- Remote device ---- */

/* Identity of the remote device (20 bytes). */
typedef struct RemoteDeviceInformation {
    int valid;            /* bit 0 after a read: an identity is present; ignored on input */
    char equipment_id[5]; /* 4 characters (QV600 family; empty on QV700) */
    char serial[9];       /* 8 characters */
} RemoteDeviceInformation;

/* Korrith (QV700). 258 null record ("Invalid Parameter : Info = NULL" for
 * the synchronous read, "... info = NULL" for the others); 279 below QV700;
 * the asynchronous functions 257 without the asynchronous feature in the
 * function revision. The set checks its options first (258 with the
 * message of the bad item); with ctrl_flag 1 it writes only the flag. */
QV_API int QV_GetKorrithPairInformation(const char *name, const QVSessionInfo *s,
                                        KorrithPairInformation *Info);
QV_API int QV_GetKorrithAsyncPairInformation(const char *name, const QVSessionInfo *s,
                                             KorrithAsyncPairInformation *info);
QV_API int QV_GetKorrithAsyncOption(const char *name, const QVSessionInfo *s,
                                    KorrithAsyncOption *info);
QV_API int QV_SetKorrithAsyncOption(const char *name, const QVSessionInfo *s,
                                    KorrithAsyncOption *info);

/* Remote-copy paths (RE500, QV600, QV700). The set refuses a mode or
 * timeout_valid other than 0 and 1 and a valid time-out outside 9-27 (258)
 * before the unit is looked up; on QV600H and QV700 a path whose local port
 * is not an available port gives 304. A value written into a byte of the
 * page that lies outside 0-255 is 258 with its message, a page too short for
 * the write 0x40000; nothing is written then. The delete clears the
 * setting. */
QV_API int QV_GetRvrfSrcPath(const char *name, const QVSessionInfo *s, RvrfSrcInfo *info);
QV_API int QV_SetRvrfSrcPath(const char *name, const QVSessionInfo *s, RvrfSrcArrayUnit *info);
QV_API int QV_DelRvrfSrcPath(const char *name, const QVSessionInfo *s);

/* Remote device (QV600, QV700). 258 null record; 279 below QV600; 257 on a
 * QV600 of device type 0-2 below revision x6x6 and on a QV700 without the
 * system-upgrade function revision. */
QV_API int QV_GetRemoteDeviceInformation(const char *name, const QVSessionInfo *s,
                                         RemoteDeviceInformation *info);
QV_API int QV_SetRemoteDeviceInformation(const char *name, const QVSessionInfo *s,
                                         RemoteDeviceInformation *info);

QV_END_DECLS

#endif /* BRELMOX_REMOTECOPY_H */
