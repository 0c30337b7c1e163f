/* Host connectivity: the ports, host groups and their security switches, the
 * LU mapping of host LUNs, the mapping guard and the iSCSI settings of an
 * array. Controllers are 0 and 1, ports 0 (port A) to 3 (port D), host groups
 * (on an iSCSI port of a QV700: targets) 0 to 254. */
/* Records index their arrays [controller][port][group]. */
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
/* ---- iSCSI ports, targets, iSNS and ping (QV700) ----
 * Records index their arrays [controller][port]. Texts are NUL-terminated
 * within their fields; addresses are IPv4 in dotted decimal. Each function
 * answers 279 on arrays other than QV700, 257 when the microprogram has no
 * iSCSI function, and 4213 when no port (or not the named port) is an iSCSI
 * port. */

#define QV_ERR_ISCSI_PORT 4213             /* no iSCSI port, or the port is not one */
#define QV_ERR_ISCSI_TARGET_DEFINED 4214   /* the target is already defined */
#define QV_ERR_ISCSI_TARGET_UNDEFINED 4215 /* the target is not defined */
#define QV_ERR_ISCSI_TARGET_ZERO 4216      /* target 0 cannot be deleted */
#define QV_ERR_ISCSI_TARGET_NAME 4217      /* target name empty, blank or over 32 */
#define QV_ERR_ISCSI_NAME 4225             /* iSCSI name empty or over 223 */
#define QV_ERR_CHAP_USER_NAME 4226         /* CHAP user name empty, blank or over 256 */
#define QV_ERR_CHAP_SECRET 4227            /* CHAP secret of 1-11 or over 32 characters */

#define QV_ISCSI_CTLS 2
#define QV_ISCSI_PORTS 4     /* ports per controller in the records */
#define QV_ISCSI_TARGETS 255 /* target slots a port record holds */

/* One controller port's network settings (92 bytes). */
typedef struct QViSCSIPortPortInfo {
    int port_valid;       /* read: 1 for an iSCSI port (else the entry is all 0) */
    int set_valid;        /* write: 1 write this port, 0 leave it; 0 after a read */
    char ip_address[16];  /* IPv4 address */
    char subnet[16];      /* subnet mask */
    char gateway[16];     /* default gateway */
    int port_num;         /* TCP port number, 1 to 65535 */
    char ether[18];       /* read only: MAC address "XX:XX:XX:XX:XX:XX" */
    int keep_alive_timer; /* 30 to 64800 */
    int mtu;              /* read only */
    int set_status;       /* read only: the port's setting status, -1 for 0xFF */
} QViSCSIPortPortInfo;

typedef struct QViSCSIPortCTLInfo {
    QViSCSIPortPortInfo port[QV_ISCSI_PORTS];
} QViSCSIPortCTLInfo; /* 368 bytes */

typedef struct QViSCSIPortInformation {
    QViSCSIPortCTLInfo ctl[QV_ISCSI_CTLS];
} QViSCSIPortInformation; /* 736 bytes */

/* One target of a port (568 bytes). */
typedef struct QViSCSITargetInfo {
    int target_valid;     /* read: 1 when defined; bulk create: non-zero defines it */
    char target_name[33]; /* alias, 1 to 32 characters after blanks are trimmed */
    char iscsi_name[224]; /* 1 to 223 characters */
    int authmethod;       /* bits: 1 CHAP, 2 None (0 to 255) */
    int algorithm;        /* read only: CHAP algorithm */
    int auth;             /* with CHAP: 1 writes user_name and secret (0 to 255) */
    char user_name[257];  /* CHAP user name, 1 to 256 characters after trimming */
    char secret[33];      /* write only: empty keeps the stored secret, else 12 to 32
                           * characters; always empty after a read */
} QViSCSITargetInfo;

typedef struct QViSCSITargetPortInfo {
    int port_valid;       /* 1 when the port was read (an iSCSI port) */
    int security;         /* the port's target-security switch */
    int target_max_count; /* target slots of the port */
    int target_count;     /* defined targets */
    QViSCSITargetInfo target[QV_ISCSI_TARGETS];
} QViSCSITargetPortInfo; /* 144,856 bytes */

typedef struct QViSCSITargetCTLInfo {
    QViSCSITargetPortInfo port[QV_ISCSI_PORTS];
} QViSCSITargetCTLInfo; /* 579,424 bytes */

typedef struct QViSCSITargetInformationAll {
    QViSCSITargetCTLInfo ctl[QV_ISCSI_CTLS];
} QViSCSITargetInformationAll; /* 1,158,848 bytes */

typedef struct DeleteiSCSITarget {
    int delete_target[QV_ISCSI_TARGETS]; /* by target: 1 delete, 0 keep */
} DeleteiSCSITarget; /* 1,020 bytes */

/* One port's iSNS server (32 bytes). */
typedef struct QViSNSPortInfo {
    int port_valid;      /* read: 1 for an iSCSI port (else the entry is all 0) */
    int set_valid;       /* write: 1 write this port, 0 leave it; 0 after a read */
    int isns_use;        /* 1 the port registers with the server, 0 not */
    char ip_address[16]; /* the server's IPv4 address */
    int port_num;        /* the server's TCP port, 1 to 65535 */
} QViSNSPortInfo;

typedef struct QViSNSCTLInfo {
    QViSNSPortInfo port[QV_ISCSI_PORTS];
} QViSNSCTLInfo; /* 128 bytes */

typedef struct QViSNSInformation {
    QViSNSCTLInfo ctl[QV_ISCSI_CTLS];
} QViSNSInformation; /* 256 bytes */

/* One port's ping (40 bytes). */
typedef struct QViSCSIPingPort {
    int port_valid;      /* read: 1 for an iSCSI port (else the entry is all 0) */
    int request_valid;   /* request: 1 ping ip_address now, 0 no request; 0 after a read */
    char ip_address[16]; /* the address to ping (read: the one the port holds) */
    int status;          /* read only: ping status, -1 for 0xFF */
    int execute_count;   /* read only: pings sent */
    int success_count;   /* read only: pings answered */
    int schedule_count;  /* read only: pings planned */
} QViSCSIPingPort;

typedef struct QViSCSIPingCTL {
    QViSCSIPingPort port[QV_ISCSI_PORTS];
} QViSCSIPingCTL; /* 160 bytes */

typedef struct QViSCSIPing {
    QViSCSIPingCTL ctl[QV_ISCSI_CTLS];
} QViSCSIPing; /* 320 bytes */

/* The settings of every iSCSI port (ports C and D are not reported). 0; 258
 * NULL info; 279; 257; 4213; transfer codes. */
QV_API int QV_GetiSCSIPortInformation(const char *unit_name, QVSessionInfo *session,
                                      QViSCSIPortInformation *info);
/* Writes the ports whose set_valid is 1. 0; 258 NULL, set_valid not 0/1, port
 * number or keep-alive timer out of range or an address that is no dotted
 * decimal; 1408-1410 address, mask, gateway; 4213 a port that is not iSCSI;
 * 0xFFFE a port C or D; 279; 257. */
QV_API int QV_SetiSCSIPortInformation(const char *unit_name, QVSessionInfo *session,
                                      QViSCSIPortInformation *info);

/* Every target of every iSCSI port; secrets are never read back. */
QV_API int QV_GetiSCSITargetInformationAll(const char *unit_name, QVSessionInfo *session,
                                           QViSCSITargetInformationAll *info);
/* Defines target `target` of a port from info (info itself is not changed).
 * 0; 258; 4213; 4214; 4217; 4225-4227. */
QV_API int QV_CreateiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                                int target, QViSCSITargetInfo *info);
/* Changes a defined target. 0; 258; 4213; 4215; 4217; 4225-4227. */
QV_API int QV_ChangeiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                                int target, QViSCSITargetInfo *info);
/* Deletes the flagged targets of a port. 0; 258; 4213; 4215; 4216. */
QV_API int QV_DeleteiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port,
                                DeleteiSCSITarget *info);
/* Initialises the targets of a port (the request on target 0). 0; 258; 4213. */
QV_API int QV_InitiSCSITarget(const char *unit_name, QVSessionInfo *session, int ctl, int port);
/* Switches a port's target security (0 off, 1 on). 0; 258; 4213. */
QV_API int QV_ChangeiSCSITargetSecurity(const char *unit_name, QVSessionInfo *session, int ctl,
                                        int port, int security);

/* The iSNS settings of every iSCSI port (ports C and D are not reported). */
QV_API int QV_GetiSNSInformation(const char *unit_name, QVSessionInfo *session,
                                 QViSNSInformation *info);
/* Writes the ports whose set_valid is 1. 0; 258; 1408; 4213; 0xFFFE a port C
 * or D. */
QV_API int QV_SetiSNSInformation(const char *unit_name, QVSessionInfo *session,
                                 QViSNSInformation *info);
/* Starts a ping on the ports whose request_valid is 1. 0; 258; 1408; 4213;
 * 0xFFFE a port C or D. */
QV_API int QV_RequestiSCSIPing(const char *unit_name, QVSessionInfo *session, QViSCSIPing *info);
/* The ping status and counters of every iSCSI port. */
QV_API int QV_GetiSCSIPingStatus(const char *unit_name, QVSessionInfo *session, QViSCSIPing *info);
/* ---- Host-group options and port options ------------------------------- */

/* Result codes of the host-group option and port option functions. */
#define QV_ERR_NO_FC_ISCSI_PORT 4210  /* no fibre-channel or iSCSI port is mounted */

#define QV_HGOPTION_PORTS 4    /* ports per controller in the records */
#define QV_HGOPTION_GROUPS 255 /* host groups (or iSCSI targets) per port in HGOption */

/* The options of one host group (on an iSCSI port of an array with the
 * extended login function: of one target) (32 bytes). */
typedef struct HGOptionInfo {
    int option;            /* offset 0: host connection mode 1: 0, 0x800, 0x1000 or 0x2000 */
    int option2[2];        /* offset 4: host connection mode 2; [0] is never written,
                              [1] under the model's write mask */
    int option3;           /* offset 12: QV600 keeps bits 0x1E000000, QV700 0x20000000 */
    int platform_id;       /* offset 16: platform identifier, 0-255 */
    int alternate_path_id; /* offset 20: alternate-path software identifier, 0-255 */
    int failover_id;       /* offset 24: fail-over software identifier, 0-255 */
    int special_mode_id;   /* offset 28: special-mode identifier (a 32-bit word on the page) */
} HGOptionInfo;

/* Masks over the fields of the same names in HGOptionInfo (16 bytes). */
typedef struct HGOptionValidIndex {
    int option_valid_index;
    int option2_valid_index[2];
    int option3_valid_index;
} HGOptionValidIndex;

/* The host groups of one port (8,168 bytes). */
typedef struct HGOptionPortInfo {
    char security;                       /* offset 0: host-group security: 1 on, 0 off */
    int hg_tg_max_count;                 /* offset 4: groups (or targets) held in hg */
    HGOptionInfo hg[QV_HGOPTION_GROUPS]; /* offset 8: by host-group (or target) number */
} HGOptionPortInfo;

/* The ports of one controller (32,672 bytes). */
typedef struct HGOptionCtlInfo {
    HGOptionPortInfo port[QV_HGOPTION_PORTS];
} HGOptionCtlInfo;

/* The options of every host group of every port (65,376 bytes). */
typedef struct HGOption {
    HGOptionValidIndex support_index; /* offset 0: bits the model supports */
    HGOptionValidIndex valid_index;   /* offset 16: bits the microprogram supports */
    HGOptionCtlInfo ctl[2];           /* offset 32: by controller */
} HGOption;

/* Masks over the fields of the same names in PortOptionCtlInfo (8 bytes). */
typedef struct PortOptionValidIndex {
    int lip_mode_valid_index;
    int port_common_opt_valid_index;
} PortOptionValidIndex;

/* The port options of one controller (32 bytes). */
typedef struct PortOptionCtlInfo {
    int lip_mode[4];        /* offset 0: reset/LIP mode word by port; bits 0xE000 written */
    int port_common_opt[4]; /* offset 16: port common option (QV600 family); bit 0x80000000 */
} PortOptionCtlInfo;

/* The port options of both controllers (80 bytes). */
typedef struct PortOption {
    PortOptionValidIndex support_index; /* offset 0 */
    PortOptionValidIndex valid_index;   /* offset 8 */
    PortOptionCtlInfo ctl[2];           /* offset 16: by controller */
} PortOption;

/* The options of host group hg of port (ctl, port). Refusals: 258 ctl not
 * 0-1, port not 0-3 or beyond the array's ports, hg not 0-254 or beyond the
 * port's groups, info NULL; 279 before QV600; 257 hg above 0 below revision
 * "0652"; 304 port not available (QV600H, QV700); 1283 hg above 0 while the
 * port's host-group security is off (the record is then all zero). Set also:
 * 258 option not 0, 0x800, 0x1000 or 0x2000, an identifier (but the special
 * mode) outside 0-255; 4210 QV700 port neither fibre channel nor iSCSI. */
QV_API int QV_GetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                          HGOptionInfo *info);
QV_API int QV_SetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                          HGOptionInfo *info);
/* The options of every host group of every port. 258 info NULL; 279 before
 * QV600. Set: 4210 on a QV700 without fibre-channel and iSCSI ports; a value
 * refused anywhere (258) leaves the array unchanged. */
QV_API int QV_GetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info);
QV_API int QV_SetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info);

/* The LIP mode and port common option of every port. 258 info NULL; 279
 * before QV600; set: 4210 on a QV700 without fibre-channel and iSCSI ports. */
QV_API int QV_GetPortOption(const char *name, QVSessionInfo *session, PortOption *info);
QV_API int QV_SetPortOption(const char *name, QVSessionInfo *session, PortOption *info);

/* ---- iSCSI initiators, logged-in initiators and CHAP users (QV700) ----
 * Records index their arrays [controller][port][slot]. Slot write requests
 * (ctrl_flag): 0 leave the slot, 2 delete it, 3 define or change it. Target
 * bitmaps: bit j (value 1 << j) of byte i stands for target 8i + j. */

#define QV_ERR_ISCSI_NICKNAME 4224 /* initiator nickname over 32 characters */

#define QV_ISCSI_INITIATORS 256       /* initiator slots a port record holds */
#define QV_ISCSI_LOGIN_INITIATORS 256 /* logged-in initiator slots a port record holds */
#define QV_ISCSI_CHAP_USERS 512       /* CHAP-user slots a port record holds */

/* One registered initiator of a port (300 bytes). */
typedef struct QViSCSIInitiatorInfo {
    int initiator_valid;             /* read: 1 when the slot holds an initiator */
    int ctrl_flag;                   /* write: 0 leave, 2 delete, 3 register or change */
    char initiator_name[33];         /* nickname, 0 to 32 characters after blanks are trimmed */
    char iscsi_name[224];            /* 1 to 223 characters */
    unsigned char target_bitmap[32]; /* targets of the port the initiator may reach */
} QViSCSIInitiatorInfo;

typedef struct QViSCSIInitiatorPortInfo {
    int port_valid;          /* 1 when the port was read (an iSCSI port) */
    int security;            /* read only: the port's security switch */
    int initiator_max_count; /* initiator slots of the port */
    int initiator_count;     /* registered initiators */
    QViSCSIInitiatorInfo initiator[QV_ISCSI_INITIATORS];
} QViSCSIInitiatorPortInfo; /* 76,816 bytes */

typedef struct QViSCSIInitiatorCTLInfo {
    QViSCSIInitiatorPortInfo port[QV_ISCSI_PORTS];
} QViSCSIInitiatorCTLInfo; /* 307,264 bytes */

typedef struct QViSCSIInitiatorInformationAll {
    QViSCSIInitiatorCTLInfo ctl[QV_ISCSI_CTLS];
} QViSCSIInitiatorInformationAll; /* 614,528 bytes */

/* One initiator logged in on a port (228 bytes). */
typedef struct QViSCSILoginInitiatorInfo {
    int initiator_valid; /* the slot's valid byte as the array reports it; 1: logged in */
    char iscsi_name[224];
} QViSCSILoginInitiatorInfo;

typedef struct QViSCSILoginInitiatorPortInfo {
    int port_valid;          /* 1 when the port was read (an iSCSI port) */
    int initiator_max_count; /* login slots of the port */
    int initiator_count;     /* logged-in initiators */
    QViSCSILoginInitiatorInfo initiator[QV_ISCSI_LOGIN_INITIATORS];
} QViSCSILoginInitiatorPortInfo; /* 58,380 bytes */

typedef struct QViSCSILoginInitiatorCTLInfo {
    QViSCSILoginInitiatorPortInfo port[QV_ISCSI_PORTS];
} QViSCSILoginInitiatorCTLInfo; /* 233,520 bytes */

typedef struct QViSCSILoginInitiatorInformationAll {
    QViSCSILoginInitiatorCTLInfo ctl[QV_ISCSI_CTLS];
} QViSCSILoginInitiatorInformationAll; /* 467,040 bytes */

/* One CHAP user of a port (332 bytes). */
typedef struct QViSCSICHAPUserInfo {
    int user_valid;                  /* read: 1 when the slot holds a user */
    int ctrl_flag;                   /* write: 0 leave, 2 delete, 3 define or change */
    char user_name[257];             /* 1 to 256 characters */
    char secret[33];                 /* write only: empty keeps the stored secret, else 12
                                      * to 32 characters; always empty after a read */
    unsigned char target_bitmap[32]; /* targets the user may be used for; only the first
                                      * 16 bytes without the expanded-login function */
} QViSCSICHAPUserInfo;

typedef struct QViSCSICHAPUserPortInfo {
    int port_valid;     /* 1 when the port was read (an iSCSI port) */
    int security;       /* read only: the port's target-security switch */
    int user_max_count; /* CHAP-user slots of the port */
    int user_count;     /* defined users */
    QViSCSICHAPUserInfo user[QV_ISCSI_CHAP_USERS];
} QViSCSICHAPUserPortInfo; /* 170,000 bytes */

typedef struct QViSCSICHAPUserCTLInfo {
    QViSCSICHAPUserPortInfo port[QV_ISCSI_PORTS];
} QViSCSICHAPUserCTLInfo; /* 680,000 bytes */

typedef struct QViSCSICHAPUserInformationAll {
    QViSCSICHAPUserCTLInfo ctl[QV_ISCSI_CTLS];
} QViSCSICHAPUserInformationAll; /* 1,360,000 bytes */

/* The registered initiators of every iSCSI port. 0; 258 NULL info; 279; 257;
 * 4213; transfer codes. */
QV_API int QV_GetiSCSIInitiatorInformationAll(const char *unit_name, QVSessionInfo *session,
                                              QViSCSIInitiatorInformationAll *info);
/* Applies the slot requests of info to port (ctl, port); info itself is not
 * changed. 0; 258 ctl, port or ctrl_flag refused, or a slot beyond the port's
 * slots not empty without the expanded-login function; 4224 nickname; 4225
 * iSCSI name; 4213; 279; 257. */
QV_API int QV_SetiSCSIInitiatortInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                                            int port, QViSCSIInitiatorPortInfo *info);
/* The logged-in initiators of every iSCSI port. 0xFFFF on a QV700 of device
 * type 3, which has no such list. */
QV_API int QV_GetiSCSILoginInitiatorInformationAll(const char *unit_name, QVSessionInfo *session,
                                                   QViSCSILoginInitiatorInformationAll *info);
/* The CHAP users of every iSCSI port; secrets are never read back. */
QV_API int QV_GetiSCSICHAPUserInformationAll(const char *unit_name, QVSessionInfo *session,
                                             QViSCSICHAPUserInformationAll *info);
/* Applies the slot requests of info to port (ctl, port). 0; 258 ctl, port or
 * ctrl_flag refused, or a slot beyond the port's slots not empty without the
 * expanded-login function; 4226 user name; 4227 secret; 4213; 279; 257. */
QV_API int QV_SetiSCSICHAPUserInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                                          int port, QViSCSICHAPUserPortInfo *info);

QV_END_DECLS

#endif /* BRELMOX_HOST_H */
