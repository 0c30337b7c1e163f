/* Host connectivity: host groups, their options, port options, LU mapping and
 * the iSCSI settings of an array's host ports.
 *
 * Host groups are addressed by controller (0, 1), port (0 = port A, up to 4
 * per controller) and host-group number; records index their arrays
 * [controller][port][group]. */
#ifndef BRELMOX_HOST_H
#define BRELMOX_HOST_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* ---- Host-group options and port options ------------------------------- */

/* Result codes of the host-group option and port option functions. */
#define QV_ERR_PORT_NOT_AVAILABLE 304 /* the port is not mounted or beyond the array's ports */
#define QV_ERR_HG_SECURITY_OFF 1283   /* host-group security of the port is off */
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

QV_END_DECLS

#endif /* BRELMOX_HOST_H */
