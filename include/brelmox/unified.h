/* Unified LUs (one parent LU joined with child LUs into one larger LU), the
 * array's copy-pair coupling list, and three bulk setters of older arrays
 * that write a whole configuration table in one exchange (C callers only).
 *
 * All record fields are 32-bit signed integers, laid out without padding. */
#ifndef BRELMOX_UNIFIED_H
#define BRELMOX_UNIFIED_H

#include "brelmox/api.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"

QV_BEGIN_DECLS

#define QV_UNITE_CHILD_MAX 127 /* child LUs of an IntegrationLUSet */
#define QV_UNITE_LU_MAX 512    /* LUs of an IntegrationLUInfo */
#define QV_UNITE_LU2_MAX 4096  /* LUs of an IntegrationLUInfo2 */
#define QV_COUPLING_MAX 4096   /* pairs of a CouplingInfo */
#define QV_BULK_LU_COUNT 64    /* LogicalUnit records QV_SetLogicalUnit64 takes */

/* Operation code that unites; every other code asks the array to separate. */
#define QV_UNITE_OPERATION 1

/* unite_info values. */
#define QV_UNITE_NONE 0   /* the LU is in no unified LU */
#define QV_UNITE_PARENT 1 /* the LU heads a unified LU */
#define QV_UNITE_CHILD 2  /* the LU is a member of a unified LU */

/* ---- Unified LUs ---- */

/* A unite or separate request (524 bytes). */
typedef struct IntegrationLUSet {
    int operation;   /* QV_UNITE_OPERATION unites; other codes separate (passed on) */
    int parent_lun;  /* parent LU */
    int child_lun;   /* the child LU on RE500 and QV600 */
    int child_count; /* QV700: entries of child_lu used; a unite takes exactly 1 */
    int child_lu[QV_UNITE_CHILD_MAX]; /* QV700: the child LUs */
} IntegrationLUSet;

/* One LU of the first form (2,064 bytes). Parents only: status, capacity,
 * the number of children and their numbers in the array's order. */
typedef struct UniteLU {
    int unite_info;     /* QV_UNITE_NONE, _PARENT or _CHILD */
    int status;         /* LU status: 0 normal, 2 unformatted, 3 regressed, 7 detached, ... */
    int capacity;       /* size of the unified LU as the array gives it */
    int child_lu_count; /* children (0 to 511) */
    int child_lun[QV_UNITE_LU_MAX]; /* the children, the parent itself left out */
} UniteLU;

/* RE500 and QV600 (not QV600H): the unified LUs by LU number. */
typedef struct IntegrationLUInfo {
    UniteLU unite_info[QV_UNITE_LU_MAX];
} IntegrationLUInfo;

/* One LU of the second, chained form (20 bytes). */
typedef struct UniteLU2 {
    int unite_info;
    int status;         /* parents: 0, 2, 3, 4, 5, 7, or -1 for a condition not known */
    int capacity;       /* parents */
    int child_lu_count; /* parents: the number of children */
    int next_lun;       /* parents and children: next LU of the chain, -1 at its end */
} UniteLU2;

/* QV600H and QV700: the unified LUs by LU number. */
typedef struct IntegrationLUInfo2 {
    int parent_count;                /* QV700: parents listed in parent_lu; QV600H: 0 */
    int parent_lu[QV_UNITE_LU2_MAX]; /* QV700: the parents in ascending order */
    UniteLU2 unite_info[QV_UNITE_LU2_MAX];
} IntegrationLUInfo2;

/* ---- Copy-pair coupling list ---- */

/* One pair (28 bytes). */
typedef struct CouplingLU {
    int primary_stat; /* pair state of the primary LU (0: in no pair) */
    int second_stat;  /* pair state of the secondary LU */
    int primary_lu;
    int second_lu;
    int primary_switch_stat; /* QV600 from revision "x6x8", QV700; else 0 */
    int second_switch_stat;
    int mirror_no; /* QV700 with expanded pairs: MU number; else 0 */
} CouplingLU;

/* The pairs, filled from coupling[0]; entries past coupling_num are zero. */
typedef struct CouplingInfo {
    int coupling_num;
    CouplingLU coupling[QV_COUPLING_MAX];
} CouplingInfo;

/* ---- Functions ---- */

/* Unites child LUs into a parent's unified LU, or separates them. */
QV_API int QV_SetIntegrationLU(const char *unit_name, const QVSessionInfo *session,
                               IntegrationLUSet *set);
/* RE500 and QV600 (279 on QV600H and QV700): the unified LUs, first form. */
QV_API int QV_IntegrationLUInfo(const char *unit_name, IntegrationLUInfo *info);
/* QV600H and QV700 (279 on other models): the unified LUs, chained form. */
QV_API int QV_IntegrationLUInfo2(const char *unit_name, const QVSessionInfo *session,
                                 IntegrationLUInfo2 *info);
/* The copy pairs of the array. On QV700 arrays with expanded pairs every
 * secondary is listed, grouped under its primary in ascending MU order;
 * otherwise each primary once with the partner its entry names. */
QV_API int QV_GetCouplingInfo(const char *unit_name, const QVSessionInfo *session,
                              CouplingInfo *info);

/* RE500 (279 on later models): writes the LU table of 64 LUs in one
 * exchange, without a session and without a controller check. */
QV_API int QV_SetLogicalUnit64(const char *unit_name, const LogicalUnit *list);
/* RE500 (279 on later models): defines the RAID groups of the records
 * 0 .. n - 1 (n: the groups of the array's table), all in one exchange;
 * record i's entry is cleared first. */
QV_API int QV_SetRG20(const char *unit_name, RaidGroup *list);
/* VU350 only (279 on every later model, whose page carries the SNMP
 * settings there): writes one copy pair into the array's pair table. */
QV_API int QV_SetCouplingLU(const char *unit_name, const CouplingLU *pair);

QV_END_DECLS

#endif /* BRELMOX_UNIFIED_H */
