/* Host connectivity: host groups, the LU mapping of host LUNs and the mapping
 * guard. Controllers are 0 and 1, ports 0 (port A) to 3, host groups (on an
 * iSCSI port of a QV700: targets) 0 to 254. */
/* Host connectivity: host groups and their security switches. Controllers are
 * 0 and 1, ports 0 (port A) to 3. */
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
/* ---- Host groups ----
 * A host group is a named set of hosts on one port of one controller, numbered
 * 0 to 127 (QV700: below the array's host-group count, at most 128 here). Group
 * 0 of a port always exists: it can be initialised, never deleted. Names are
 * 1 to 8 printable ASCII characters (16 on QV700, and on QV600 from
 * microprogram x6x9/M on), without \ / : , ; * ? " < > | and `. */

#define QV_HG_CTLS 2
#define QV_HG_PORTS 4
#define QV_HG_GROUPS 128
#define QV_HG_NAME_SIZE 17 /* 16 characters and a NUL */

#ifndef QV_ERR_PORT_NOT_AVAILABLE
#define QV_ERR_PORT_NOT_AVAILABLE 304 /* port missing, beyond the array's ports or not mounted */
#endif
#ifndef QV_ERR_FIBRE_PORT_MISSING
#define QV_ERR_FIBRE_PORT_MISSING 4166 /* no fibre-channel port where one is needed */
#endif
#define QV_ERR_HG_DEFINED 1281         /* the host group is already defined */
#define QV_ERR_HG_UNDEFINED 1282       /* the host group is not defined */
#define QV_ERR_HG_SECURITY_OFF 1283    /* host-group security of the port is off */
#define QV_ERR_HG_ZERO_DELETE 1284     /* host group 0 cannot be deleted */
#define QV_ERR_HG_NAME 1285            /* the name breaks the name rules */
#define QV_ERR_HG_INIT_NOT_ZERO 1286   /* only host group 0 can be initialised */

/* One host group (18 bytes). */
typedef struct HGInfo {
    char valid;                   /* 1 defined, 0 not */
    char hgname[QV_HG_NAME_SIZE]; /* NUL-terminated */
} HGInfo;

/* One port (2,305 bytes). */
typedef struct HGPortInfo {
    char security; /* host-group security switch: 1 on, 0 off */
    HGInfo hg[QV_HG_GROUPS];
} HGPortInfo;

/* One controller (9,220 bytes). */
typedef struct HGCtlInfo {
    HGPortInfo port[QV_HG_PORTS];
} HGCtlInfo;

/* Every host group of the array (18,440 bytes), [ctl].port[port].hg[group]. A
 * read fills the ports and groups the array has and leaves the rest zero. */
typedef struct HGList {
    HGCtlInfo ctl[QV_HG_CTLS];
} HGList;

/* The name to give a group (17 bytes). */
typedef struct HGConfig {
    char hgname[QV_HG_NAME_SIZE];
} HGConfig;

/* Groups to delete (1,024 bytes): 1 marks [ctl].port[port].hg[group]; every
 * other value leaves it alone. */
typedef struct DeleteHGPortList {
    unsigned char hg[QV_HG_GROUPS];
} DeleteHGPortList;
typedef struct DeleteHGCtlList {
    DeleteHGPortList port[QV_HG_PORTS];
} DeleteHGCtlList;
typedef struct DeleteHGList {
    DeleteHGCtlList ctl[QV_HG_CTLS];
} DeleteHGList;

/* Groups to initialise (1,024 bytes), as DeleteHGList; only group 0 may be
 * marked. */
typedef struct InitHGPortList {
    unsigned char hg[QV_HG_GROUPS];
} InitHGPortList;
typedef struct InitHGCtlList {
    InitHGPortList port[QV_HG_PORTS];
} InitHGCtlList;
typedef struct InitHGList {
    InitHGCtlList ctl[QV_HG_CTLS];
} InitHGList;

/* The host-group security switch of every port (9 bytes), used by the
 * configuration-file import: security[ctl][port] 1 on, 0 off; byte 0 stays 0. */
typedef struct HGSecyrityInformation {
    unsigned char reserved;
    unsigned char security[QV_HG_CTLS][QV_HG_PORTS];
} HGSecyrityInformation;

/* Every host group of every port, with the ports' security switches. */
QV_API int QV_GetHGList(const char *name, const QVSessionInfo *s, HGList *info);
/* Defines group hgno of the port with the name of info (1281 when defined). */
QV_API int QV_CreateHG(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                       const HGConfig *info);
/* Renames a defined group (1282 when not defined). */
QV_API int QV_ChangeHG(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                       const HGConfig *info);
/* Deletes the marked groups, all or none. */
QV_API int QV_DeleteHGList(const char *name, const QVSessionInfo *s, const DeleteHGList *info);
/* Initialises the marked group 0 of ports (its name is kept), all or none. */
QV_API int QV_InitHGList(const char *name, const QVSessionInfo *s, const InitHGList *info);

QV_END_DECLS

#endif /* BRELMOX_HOST_H */
