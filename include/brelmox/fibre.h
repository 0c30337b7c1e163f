/* Fibre-channel host ports: the port settings of both controllers with the
 * LUN-security tables of the older models, the hosts allowed on a port and
 * their LU bit maps (QV600 family), the assignment of hosts to host groups
 * (QV600 and QV700 families) and the host-permission file of the RE500.
 *
 * World-wide names are 16 hexadecimal digits in a NUL-terminated char[17],
 * port addresses 6 hexadecimal digits in a char[7]; a write refuses any other
 * text with 258. LU bit maps hold LU n at bit 7 - (n mod 8) of byte n / 8. */
#ifndef BRELMOX_FIBRE_H
#define BRELMOX_FIBRE_H

#include "brelmox/api.h"
#include "brelmox/host.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_ERR_WWN_PORT_NAME 1288 /* a port name not 16 characters, or all zeros */

#define QV_FIBRE_PORTS 4         /* ports per controller in the records */
#define QV_FIBRE_PERMISSIONS 128 /* registered hosts of a port */
#define QV_FIBRE_BITMAP 256      /* bytes of an LU bit map (2,048 LUs) */
#define QV_WWN_SIZE 17           /* 16 hexadecimal digits and a NUL */
#define QV_FC_ADDRESS_SIZE 7     /* 6 hexadecimal digits and a NUL */

/* ---- Fibre-channel port information ---- */

/* One registered host of a port (297 bytes). */
typedef struct FibreInformationPermission {
    char node_name[QV_WWN_SIZE];
    char port_name[QV_WWN_SIZE];
    char n_port_id[QV_FC_ADDRESS_SIZE]; /* not on QV600H */
    /* The first bytes the array's page holds are used: 8 on RE500 and older,
     * 16 in RE500 128-LU mode, 64 on QV600, 256 on QV600H. */
    unsigned char lun_security_bitmap[QV_FIBRE_BITMAP];
} FibreInformationPermission;

/* The LUN-security table of a port (38,028 bytes). */
typedef struct FibreInformationSecurity {
    char access_guard;     /* LUN security of the port on/off */
    char all_lun_security; /* RE500 and QV600 (not H); never written */
    int permission_count;  /* registered hosts, 0 to the table's entries */
    int security_chk_lv;   /* security check level (not on VU350/ZI400) */
    /* VU350 and ZI400 use the first 64. A write sends every entry, whatever
     * permission_count says. */
    FibreInformationPermission permission[QV_FIBRE_PERMISSIONS];
} FibreInformationSecurity;

/* Not filled (4 bytes). */
typedef struct FibreInformationConnector {
    int topology_ref;
} FibreInformationConnector;

/* One port's fibre-channel identity and speeds (68 bytes). */
typedef struct FibreInformationPort {
    char node_name[QV_WWN_SIZE];
    char port_name[QV_WWN_SIZE];
    char n_port_id[QV_FC_ADDRESS_SIZE];   /* port address (written back) */
    char get_address[QV_FC_ADDRESS_SIZE]; /* acquired port address */
    char frame_size;                      /* RE500 and QV600 (not H) */
    char if_board;                        /* interface board */
    char support_speed;                   /* QV700 family only */
    char set_speed;                       /* configured speed (written back) */
    char refer_speed;                     /* speed in effect */
    int connect_valid;                    /* 0 */
    FibreInformationConnector connect[2]; /* 0 */
} FibreInformationPort;

/* Firmware revisions of the port's fibre-channel chip, VU350 and ZI400 only
 * (51 bytes). */
typedef struct FibreInformationSfc {
    char biu[9];
    char sequence[9];
    char oper_firmware[9];
    char post_firmware[9];
    char endec[9];
    char fc_ph[6]; /* "XX/XX" */
} FibreInformationSfc;

/* The fibre-channel ports of one controller (152,632 bytes). The functions
 * take two: controller 0 and controller 1. */
typedef struct FibreInformation {
    int port_valid;                   /* QV700 family: bit 1 << p for each fibre-channel port p */
    int topology[QV_FIBRE_PORTS];     /* topology code (written back) */
    int topology_ref[QV_FIBRE_PORTS]; /* topology in effect */
    FibreInformationPort port[QV_FIBRE_PORTS];
    FibreInformationSfc sfc[QV_FIBRE_PORTS];           /* VU350 and ZI400 only */
    FibreInformationSecurity security[QV_FIBRE_PORTS]; /* not on the QV700 family */
    char product_number[5]; /* 4 hexadecimal digits (RE500, QV600 not H); a write
                             * sends controller 1's */
} FibreInformation;

/* The fibre-channel settings of both controllers' ports. 0; 258 a NULL
 * record; 267 the unit's host interface is not fibre channel; 279 a model
 * before RE500 or an unknown QV700 variant. */
QV_API int QV_GetFibreInformation(const char *unit_name, QVSessionInfo *session,
                                  FibreInformation *ctl0, FibreInformation *ctl1);
/* Writes the topology, port address and speed of each port and, before the
 * QV700 family, the LUN-security tables (QV600H: only mounted ports; QV700:
 * only fibre-channel ports). 258 also for a non-hexadecimal name, a
 * permission_count outside 0 to the table's entries, or an LU bit set beyond
 * the unit's LUs within the first 16 map bytes (nothing is sent then); 4166
 * on a QV700 without fibre-channel ports. */
QV_API int QV_SetFibreInformation(const char *unit_name, QVSessionInfo *session,
                                  FibreInformation *ctl0, FibreInformation *ctl1);

/* ---- Host-permission file (RE500) ----
 * Reads the section "[CTL<n> PORT<letter> Host Permission]" of the file for
 * (ctl, port) into entries (room for 128) and the number read into *count.
 * Host lines: node name, port name (16 characters each), an optional port
 * address (6 characters) and an optional LU field "LUN=" with decimal numbers
 * and ranges "a-b" separated by commas. ";" starts a comment. 0 (also when
 * the file has no such section: count 0); 258 a NULL argument; 260 the file
 * cannot be opened; 261 a bad line, an LU at or above the unit's LUs, more
 * than 128 hosts, or two port names equal but for letter case; 279 not a
 * RE500. */
QV_API int QV_FibreInfoPermissionImport(const char *unit_name, const char *file, int ctl, int port,
                                        int *count, FibreInformationPermission *entries);

/* ---- WWN LUN security (QV600 family) ---- */

/* One registered host (290 bytes). */
typedef struct WWNPermInfo {
    char node_name[QV_WWN_SIZE]; /* read as upper case */
    char port_name[QV_WWN_SIZE];
    /* 64 bytes (512 LUs) exchanged on QV600, all 256 on QV600H */
    unsigned char lun_security_bitmap[QV_FIBRE_BITMAP];
} WWNPermInfo;

/* One port (37,132 bytes). */
typedef struct WWNPortInfo {
    int lun_security;                             /* LUN-security switch */
    int permission_count;                         /* registered hosts, 0 to 128 */
    int security_chk_lv;                          /* security check level */
    WWNPermInfo permission[QV_FIBRE_PERMISSIONS]; /* all 128 are written */
} WWNPortInfo;

typedef struct WWNCtlInfo {
    WWNPortInfo port[QV_FIBRE_PORTS];
} WWNCtlInfo; /* 148,528 bytes */

typedef struct WWNInformation {
    WWNCtlInfo ctl[2];
} WWNInformation; /* 297,056 bytes */

/* 0; 258 info NULL; 279 not a QV600-family unit. */
QV_API int QV_GetWWNInformation(const char *unit_name, WWNInformation *info);
/* Writes every port (QV600H: every mounted port). Also 258 for a
 * non-hexadecimal name, a permission_count outside 0-128 or an LU bit beyond
 * the unit's LUs; nothing is sent then. */
QV_API int QV_SetWWNInformation(const char *unit_name, WWNInformation *info);

/* ---- WWN assignment to host groups (QV600 and QV700 families) ---- */

/* One registered host (60 bytes). */
typedef struct WWNHostInfo {
    char node_name[QV_WWN_SIZE]; /* QV600 family only (empty on QV700) */
    char port_name[QV_WWN_SIZE];
    char hostflag;           /* bit 0: assigned to hg_number; 0 is refused on a write */
    int hg_number;           /* read only when bit 0 of hostflag is set */
    char wname[QV_WWN_SIZE]; /* nickname: 8 characters, 16 from "x6x9/M" (QV700 16) */
} WWNHostInfo;

/* One port (7,688 bytes). */
typedef struct WWNHGPortInfo {
    char security; /* host-group security switch */
    int wwn_count; /* registered hosts, 0 to 128; a write blanks the entries after them */
    WWNHostInfo wwn[QV_FIBRE_PERMISSIONS];
} WWNHGPortInfo;

typedef struct WWNHGCtlInfo {
    WWNHGPortInfo port[QV_FIBRE_PORTS];
} WWNHGCtlInfo; /* 30,752 bytes */

typedef struct WWNHGInformation {
    WWNHGCtlInfo ctl[2];
} WWNHGInformation; /* 61,504 bytes */

/* 0; 258 info NULL; 279 a model before QV600; 257 a revision below "0602". */
QV_API int QV_GetWWNHGInformation(const char *unit_name, QVSessionInfo *session,
                                  WWNHGInformation *info);
/* Writes every port (QV600H and QV700: every mounted port). Each registered
 * host is checked first: 1288 a port name not 16 characters or all zeros,
 * 258 host flag 0, 1285 a nickname too long or with a character other than
 * printable ASCII or among \ / : , ; * ? " < > | `. Also 258 for a
 * non-hexadecimal name or a wwn_count outside 0-128; 4166 on a QV700
 * without fibre-channel ports. */
QV_API int QV_SetWWNHGInformation(const char *unit_name, QVSessionInfo *session,
                                  WWNHGInformation *info);

QV_END_DECLS

#endif /* BRELMOX_FIBRE_H */
