/* Host connectivity: host groups and their security switches. Controllers are
 * 0 and 1, ports 0 (port A) to 3. */
#ifndef BRELMOX_HOST_H
#define BRELMOX_HOST_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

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
