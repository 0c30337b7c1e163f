/* LU guard and LU migration.
 *
 * LU guard (QV600 family and QV700) protects an LU's data: an access level
 * (read/write, level 2 or level 4), an S-VOL disable flag and a retention
 * term that can only grow while the LU is guarded, plus an array-wide
 * expiration lock. The retention and owner checks below are made by this
 * library before it sends a request; they are a convenience for the caller,
 * not a protection (the array decides).
 *
 * LU migration (QV700) copies an LU (the P-VOL) onto another LU of the same
 * array (the S-VOL) at a copying pace; reserve LUs are the LUs set aside as
 * migration targets. */
#ifndef BRELMOX_LUGUARD_H
#define BRELMOX_LUGUARD_H

#include "brelmox/api.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"

QV_BEGIN_DECLS

#define QV_ERR_SVOL_CHANGE_REFUSED 1346 /* S-VOL disable change on an LU that is not read/write */
#define QV_ERR_GUARD_NOT_VALID 1347     /* guard entry not valid, or access not restricted */
#define QV_ERR_TERM_SHORTER 1348        /* retention term shorter than the current one */
#define QV_ERR_OWNER_DIFFERS 4228       /* LU migration owner ID differs from the pair's */

#define QV_RETENTION_TERM_MAX 21900 /* longest retention term but the unlimited -1 */
#define QV_MIGRATION_LIST_MAX 2047  /* reserve LUs and pairs a migration record holds */

/* ---- LU guard ---- */

/* The guard state of one LU (40 bytes). */
typedef struct LuGuard {
    int lu_valid;            /* valid status from the LU list (0: no LU) */
    int capacity;            /* LU size (unified LUs: from the unified-LU page; -1
                                when that page was not available) */
    int access_level_valid;  /* the guard entry's valid byte; 0: the fields below are 0 */
    int access_level_status; /* 1: the attribute holds no valid level */
    int access_level;        /* 0 read/write, 2, or 4 */
    int svol_disable;        /* 1: the LU may not become an S-VOL */
    int access_inhibit_mode; /* attribute bits 0x30, unshifted */
    int access_attr;         /* the access attribute byte, low three bits cleared */
    int changeable_attr;     /* the not-change flag byte, low three bits cleared */
    int retention_term;      /* retention term; -1 (largest, terms compare unsigned) */
} LuGuard;

/* The guard state of the array (163,844 bytes). */
typedef struct LuGuardInformation {
    int expirationlock; /* the array-wide expiration lock */
    LuGuard lu[QV_LU_MAX];
} LuGuardInformation;

/* A new access level of one LU (12 bytes). */
typedef struct LuAccessLevel {
    int lu;
    int access_level;   /* 0, 2 or 4 */
    int retention_term; /* read unsigned: 0 with level 0; else -1 or at most 21,900
                           and not below the current term (enhanced microprograms) */
} LuAccessLevel;

/* QV600 (from "x6x5") and QV700: the guard state of every LU. */
QV_API int QV_GetLuGuardInformation(const char *unit_name, const QVSessionInfo *session,
                                    LuGuardInformation *info);
/* Sets an LU's access level and retention term. */
QV_API int QV_SetLuAccessLevel(const char *unit_name, const QVSessionInfo *session,
                               const LuAccessLevel *level);
/* mode 1 sets the S-VOL disable flag of a read/write LU, 0 clears it. */
QV_API int QV_SetSvolDisableMode(const char *unit_name, const QVSessionInfo *session, int lu,
                                 int mode);
/* Sets the array-wide expiration lock (0 or 1). */
QV_API int QV_SetExpirationLock(const char *unit_name, const QVSessionInfo *session,
                                unsigned int lock);
/* Lengthens the retention term of a guarded LU (-1: unlimited). */
QV_API int QV_ExtendRetentionTerm(const char *unit_name, const QVSessionInfo *session, int lu,
                                  unsigned int term);

/* ---- LU migration (QV700) ---- */

/* The reserve LUs to add or delete: reserve_lu[n] 1 selects LU n, 0 leaves
 * it out (4,096 bytes). */
typedef struct LuMigrationReserveLU {
    unsigned char reserve_lu[QV_LU_MAX];
} LuMigrationReserveLU;

/* One reserve LU (8 bytes). */
typedef struct LuMigrationReserveLUInfo {
    int lun;
    int lu_state; /* the LU's reserve-state bit */
} LuMigrationReserveLUInfo;

/* One migration pair (36 bytes). */
typedef struct LuMigrationPairInfo {
    int pvol_lun;
    int pvol_rg_num;
    int svol_lun;
    int svol_rg_num;
    int copying_pace;
    int owner_id;
    int migration_state;
    int percent;         /* progress; 0 unless migration_state is 1 */
    int migration_error; /* error factor; 0 unless migration_state is 3 */
} LuMigrationPairInfo;

/* Reserve LUs in ascending LU order and pairs in ascending P-VOL order
 * (90,076 bytes). */
typedef struct LuMigrationInformation {
    int reserve_lu_count;
    int pair_lu_count;
    LuMigrationReserveLUInfo reserve_lu[QV_MIGRATION_LIST_MAX];
    LuMigrationPairInfo pair_lu[QV_MIGRATION_LIST_MAX];
} LuMigrationInformation;

/* One requested pair (12 bytes). */
typedef struct LuMigrationRequestPairInfo {
    int pvol_lun;
    int svol_lun;
    int copying_pace; /* 0, 1 or 2 (start and change of pace) */
} LuMigrationRequestPairInfo;

/* A migration request (24,572 bytes). */
typedef struct RequestLuMigration {
    int request_pair_count; /* entries of lu; 1 */
    int owner_id;           /* read unsigned: 0 to 255 */
    LuMigrationRequestPairInfo lu[QV_MIGRATION_LIST_MAX];
} RequestLuMigration;

/* The migration state of every LU (16,384 bytes). */
typedef struct LuMigrationState {
    int lun[QV_LU_MAX];
} LuMigrationState;

QV_API int QV_GetLuMigrationInformation(const char *unit_name, const QVSessionInfo *session,
                                        LuMigrationInformation *info);
QV_API int QV_AddLuMigrationReserveLU(const char *unit_name, const QVSessionInfo *session,
                                      const LuMigrationReserveLU *reserve);
QV_API int QV_DeleteLuMigrationReserveLU(const char *unit_name, const QVSessionInfo *session,
                                         const LuMigrationReserveLU *reserve);
QV_API int QV_StartLuMigration(const char *unit_name, const QVSessionInfo *session,
                               const RequestLuMigration *request);
QV_API int QV_CancelLuMigration(const char *unit_name, const QVSessionInfo *session,
                                const RequestLuMigration *request);
/* Splits the pair; 4228 when the pair's owner ID is not the request's. */
QV_API int QV_SplitLuMigration(const char *unit_name, const QVSessionInfo *session,
                               const RequestLuMigration *request);
/* Splits the pair whatever its owner ID. */
QV_API int QV_SplitLuMigrationFreeOwner(const char *unit_name, const QVSessionInfo *session,
                                        const RequestLuMigration *request);
QV_API int QV_ChangeCopyPace(const char *unit_name, const QVSessionInfo *session,
                             const RequestLuMigration *request);
QV_API int QV_GetLuMigrationState(const char *unit_name, const QVSessionInfo *session,
                                  LuMigrationState *state);

QV_END_DECLS

#endif /* BRELMOX_LUGUARD_H */
