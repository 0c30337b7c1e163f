/* Unit registry records and the unit API. */
#ifndef BRELMOX_UNIT_H
#define BRELMOX_UNIT_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* Registration-record text checks. */
#define QV_ERR_GROUP_NAME_CHAR 4120 /* a character not allowed in the group name */
#define QV_ERR_UNIT_NAME_CHAR 4121  /* a character not allowed in the unit name */
#define QV_ERR_NAME_LENGTH 4122     /* name or group name too long */
#define QV_ERR_SERIAL_LENGTH 4123   /* serial number too long */

/* Connect types of a registered array. */
#define QV_CONNECT_RS232C 16
#define QV_CONNECT_LAN 17
#define QV_CONNECT_SCSI 112

/* Model generations (qv_type). */
#define QV_TYPE_VU350 0
#define QV_TYPE_ZI400 1
#define QV_TYPE_RE500 2
#define QV_TYPE_QV600 3
#define QV_TYPE_QV700 4

/* Model variants (device_type): base (QV700: M), H, S, QV600 AT or QV700 XS. */
#define QV_DEVICE_BASE 0
#define QV_DEVICE_H 1
#define QV_DEVICE_S 2
#define QV_DEVICE_AT_XS 4
#define QV_DEVICE_NONE 255

/* The registration record of one array (256 bytes; fixed offsets). */
typedef struct UnitParam {
    char unit_name[65];  /* offset 0: at most 64 characters */
    char group_name[17]; /* offset 65: at most 16 characters, empty when none */
    char connect_type;   /* offset 82: 16 RS-232C, 17 LAN, 112 SCSI */
    char qv_type;        /* offset 83: model generation 0..4 */
    char device_type;    /* offset 84: 0 base, 1 H, 2 S, 4 AT/XS; 255 none */
    char unit_conf;      /* offset 85: 0 single, 1 dual controller */
    char alert;          /* offset 86: 0 off, 1 on */
    char ctl0[80];       /* offset 87: host, IPv4 text or serial device of controller 0 */
    char ctl1[80];       /* offset 167: the same for controller 1 */
    char serial[9];      /* offset 247: serial number, at most 8 characters */
} UnitParam;

/* The caller's 32-byte account session block. */
typedef struct QVSessionInfo {
    unsigned char session_id[32];
} QVSessionInfo;

QV_END_DECLS

#endif /* BRELMOX_UNIT_H */
