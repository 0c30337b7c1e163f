/* Snapshot copy and Mestrak copy pairs: the snapshot pool of each controller
 * and its LUs, the virtual volumes (V-VOLs) of a primary volume (P-VOL) and
 * the list of snapshot pairs (QV600 and QV700), and the Mestrak copy pairs of
 * a QV600.
 *
 * Capacities the array counts in a capacity unit are returned as the two
 * 32-bit halves of count x unit: the high word in the field ending in _h, the
 * low word in the field ending in _l. Each controller has one pool, number 0. */
#ifndef BRELMOX_SNAPSHOT_H
#define BRELMOX_SNAPSHOT_H

#include "brelmox/api.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_POOL_LU_MAX 64       /* LUs of one pool a record lists */
#define QV_PAIR_PVOL_MAX 2046   /* P-VOLs a PairInfo holds */
#define QV_PAIR_MIRROR_MAX 15   /* V-VOLs (mirrors) per P-VOL a PairInfo holds */
#define QV_MESTRAK_LU_MAX 4096  /* pairs a MestrakInformation holds */

/* ---- Snapshot pools ---- */

/* One pool (292 bytes). */
typedef struct PoolDetailInfo {
    int pool_no;     /* always 0 */
    int pool_status; /* the array's pool status byte */
    int allcapa_h;   /* total capacity, high and low words */
    int allcapa_l;
    int usedcapa_h; /* used capacity, high and low words */
    int usedcapa_l;
    int used_rate;              /* usage rate as the array reports it */
    int threshold;              /* usage threshold as the array reports it */
    int lu_count;               /* LUs listed in lu */
    int lu[QV_POOL_LU_MAX];     /* the pool's LUs; 0 from lu_count on */
} PoolDetailInfo;

/* The pools of one controller (296 bytes). */
typedef struct PoolCtlInfo {
    int pool_enable_count; /* 1, or 0 when the array reports no capacity unit */
    PoolDetailInfo pool[1];
} PoolCtlInfo;

/* The pools of both controllers (592 bytes), indexed by controller. */
typedef struct PoolInfo {
    PoolCtlInfo ctl[2];
} PoolInfo;

/* A change of one pool (16 bytes). */
typedef struct ChgPoolInfo {
    int ctl_no;             /* controller of the pool, 0 or 1 */
    int pool_no;            /* not consulted */
    int poolinfo_chg_index; /* items to change: bit 0 the threshold (no other bit) */
    int threshold;          /* new threshold, 0 to 255 */
} ChgPoolInfo;

/* LUs to add to a pool (260 bytes). */
typedef struct PoolLuAddList {
    int lu_count;           /* 1 to 64 */
    int lu[QV_POOL_LU_MAX]; /* distinct LU numbers */
} PoolLuAddList;

/* ---- Snapshot pairs ---- */

/* Creation time of a pair (24 bytes). */
typedef struct PairCreateTime {
    int year; /* four digits */
    int month;
    int day;
    int hour;
    int minute;
    int second;
} PairCreateTime;

/* One V-VOL of a P-VOL (52 bytes). A V-VOL whose pair status is 6 carries
 * mirror_no -1 and no capacity, rate or time. */
typedef struct MirrorLUInfo {
    int mirror_no;    /* mirror number, or -1 (pair status 6) */
    int lun;          /* the V-VOL */
    int ctl_no;       /* controller whose pool holds its data */
    int pool_no;      /* always 0 */
    int pair_status;  /* the array's pair status byte */
    int usedcapa;     /* pool capacity the V-VOL uses, low word */
    int changed_rate; /* the array's changed-rate byte */
    PairCreateTime time;
} MirrorLUInfo;

/* One P-VOL and its V-VOLs (804 bytes). */
typedef struct PairLUInfo {
    int lun;             /* the P-VOL */
    int capacity;        /* its capacity as the array reports it */
    int pool_usedcapa_h; /* pool capacity all its V-VOLs use, high and low words */
    int pool_usedcapa_l;
    int pool_usedrate; /* the array's pool usage-rate byte of the P-VOL */
    int mirror_count;  /* entries of m_info filled */
    MirrorLUInfo m_info[QV_PAIR_MIRROR_MAX];
} PairLUInfo;

/* Pool capacity of one controller (12 and 16 bytes). */
typedef struct PoolDetailCapa {
    int pool_no; /* always 0 */
    int poolcapa_h;
    int poolcapa_l;
} PoolDetailCapa;

typedef struct PoolCtlCapa {
    int pool_enable_count; /* 1 after a read */
    PoolDetailCapa pool[1];
} PoolCtlCapa;

/* The snapshot pairs of an array (1,645,020 bytes). */
typedef struct PairInfo {
    PoolCtlCapa ctl[2]; /* by controller */
    int pair_count;     /* the pair count the array reports (may exceed the entries filled) */
    PairLUInfo lu[QV_PAIR_PVOL_MAX]; /* the P-VOLs in ascending LU order; the rest 0 */
} PairInfo;

/* ---- Mestrak copy pairs ---- */

/* One LU in a Mestrak pair (56 bytes). */
typedef struct MestrakLuInfo {
    int lun;
    int pair_status;        /* the array's pair status byte (never 0 here) */
    int pair_attr;          /* the array's volume attribute byte */
    int changed_rate;       /* for pair status 3 or 4, else 0 */
    char remote_type[17];   /* partner's type text */
    char remote_serial[17]; /* partner's serial number text */
    char remote_ldev[5];    /* partner's LDEV number text */
} MestrakLuInfo;

/* The Mestrak pairs of an array (229,380 bytes). */
typedef struct MestrakInformation {
    int pair_count;                    /* entries filled in lu */
    MestrakLuInfo lu[QV_MESTRAK_LU_MAX]; /* in ascending LU order; the rest 0 */
} MestrakInformation;

/* ---- Functions ---- */

/* QV600 from microprogram "x6x4" (not a QV600H of a "x6x4" family revision)
 * and QV700. */
QV_API int QV_GetPoolInformation(const char *name, const QVSessionInfo *s, PoolInfo *info);
/* An empty change mask changes nothing and returns 0; a bit other than bit 0
 * is 1313. */
QV_API int QV_ChangePoolInformation(const char *name, const QVSessionInfo *s, ChgPoolInfo *info);
QV_API int QV_PoolLUAdd(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no,
                        int lun);
/* From microprogram "x6x5" on QV600. */
QV_API int QV_PoolLUAddList(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no,
                            PoolLuAddList *list);
QV_API int QV_PoolLUAllDelete(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no);

QV_API int QV_CreateVVOL(const char *name, const QVSessionInfo *s, int pool_no, int pvol,
                         int vvol);
QV_API int QV_DeleteVVOL(const char *name, const QVSessionInfo *s, int pvol, int vvol);
/* At most QV_PAIR_PVOL_MAX P-VOLs are listed; pair_count stays the array's. */
QV_API int QV_GetPairInformation(const char *name, const QVSessionInfo *s, PairInfo *info);

/* QV600 from microprogram "x6xA". */
QV_API int QV_GetMestrakInformation(const char *name, MestrakInformation *info);
QV_API int QV_SplitMestrakPair(const char *name, int lun);

QV_END_DECLS

#endif /* BRELMOX_SNAPSHOT_H */
