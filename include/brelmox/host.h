/* Host connectivity: the ports, host groups, LU mapping and iSCSI settings of
 * an array. Controllers are 0 and 1, ports 0 (port A) to 3 (port D). */
#ifndef BRELMOX_HOST_H
#define BRELMOX_HOST_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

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

QV_END_DECLS

#endif /* BRELMOX_HOST_H */
