/* Host connectivity: host groups, the LU mapping of host LUNs and the mapping
 * guard. Controllers are 0 and 1, ports 0 (port A) to 3, host groups (on an
 * iSCSI port of a QV700: targets) 0 to 254. */
#ifndef BRELMOX_HOST_H
#define BRELMOX_HOST_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* ---- LU mapping and mapping guard ----
 * A host LUN (H-LUN) entry holds the number of the LU a host sees under it
 * (0 to the array's LU count - 1), or -1 for none. */

#define QV_LUMAP_HLUNS 256  /* H-LUNs of a host group */
#define QV_LUMAP_GROUPS 255 /* host groups (or targets) a port record holds */
#define QV_LUMAP_PORTS 4    /* ports per controller */
#define QV_LUMAP_CTLS 2
#define QV_MAPGUARD_LUS 4096

/* The H-LUN table of one host group (1,024 bytes). */
typedef struct LuMappingHGInfo {
    int lu[QV_LUMAP_HLUNS]; /* by H-LUN: LU number, -1 none */
} LuMappingHGInfo;

/* One port (261,128 bytes). */
typedef struct LuMappingPortInfo {
    char security;       /* host-group security of the port: 1 on, 0 off (-1: not read) */
    int hg_tg_max_count; /* host groups (fibre channel) or targets (iSCSI) of the port */
    LuMappingHGInfo hg[QV_LUMAP_GROUPS];
} LuMappingPortInfo;

/* One controller (1,044,512 bytes). */
typedef struct LuMappingCtlInfo {
    LuMappingPortInfo port[QV_LUMAP_PORTS];
} LuMappingCtlInfo;

/* The LU mapping of the whole array (2,089,032 bytes). A read sets every
 * entry it does not fill to -1 (security bytes 0xFF). */
typedef struct LuMapping {
    int ctrl_flag;    /* written to the array's control flag; reads give 0 */
    int mapping_mode; /* 1 LU mapping on, 0 off (a write with 0 stores every entry as none) */
    LuMappingCtlInfo ctl[QV_LUMAP_CTLS];
} LuMapping;

/* The mapping guard of every LU (4,096 bytes): 1 on, 0 off; entries from the
 * array's LU count upward are 0. */
typedef struct MappingGuardList {
    unsigned char lumap_guard[QV_MAPGUARD_LUS];
} MappingGuardList;

/* The LU mapping of every port and host group, and the mapping mode. */
QV_API int QV_GetLuMappingListAll(const char *name, const QVSessionInfo *s, LuMapping *info);
/* Writes the whole record; with mapping_mode 0 every entry is written as none. */
QV_API int QV_SetLuMappingListAll(const char *name, const QVSessionInfo *s, LuMapping *info);
/* Turns LU mapping on (any non-zero mode) or off. On QV600 arrays a change
 * of mode removes every mapping. */
QV_API int QV_ChangeMappingMode(const char *name, const QVSessionInfo *s, int mode);
/* The H-LUN table of one host group, and the mapping mode in *mapping_mode. */
QV_API int QV_GetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port,
                               int hgno, int *mapping_mode, LuMappingHGInfo *info);
/* Writes the H-LUN table of one host group (280 while the mapping mode is
 * off); ctrl_flag goes to the control flag of QV600 arrays. */
QV_API int QV_SetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port,
                               int hgno, int ctrl_flag, LuMappingHGInfo *info);
QV_API int QV_GetMappingGuardList(const char *name, const QVSessionInfo *s, MappingGuardList *info);
QV_API int QV_SetMappingGuardList(const char *name, const QVSessionInfo *s, MappingGuardList *info);

QV_END_DECLS

#endif /* BRELMOX_HOST_H */
