/* Array status records: the unit condition read from page 33. */
#ifndef BRELMOX_STATUS_H
#define BRELMOX_STATUS_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* One cache slot (8 bytes). */
typedef struct CacheStatus {
    int option;    /* offset 0: module code: 3 128 MB, 4 256 MB, 5 512 MB, 6 1,024 MB, 8 2,048 MB */
    int condition; /* offset 4: 0 normal, 1 detached, 3 not installed */
} CacheStatus;

/* One extension slot of a NAS node (16 bytes). */
typedef struct NNCExtensionSlotStatus {
    int valid_index;          /* offset 0: 0x01 card_state, 0x02 card_type, 0x04 connector_state */
    unsigned char card_state; /* offset 4: 0 no card, 2 normal, 3 alarm, 4 equipment code 0xFF */
    unsigned char card_type;  /* offset 5: 1 1000BASE-T, 2 1000BASE-SX, 3 fibre channel, 4 PCIe */
    char connector_state[8];  /* offset 6: parts-status codes */
} NNCExtensionSlotStatus;

/* The parts of one NAS node (92 bytes). */
typedef struct NNCPartsStatus {
    int valid_index;        /* offset 0: 0x01 dimm, 0x02 ps, 0x04 fan, 0x08 connector,
                               0x10 nnc_type, 0x20 ext_slot, 0x40 nnc_base */
    char dimm[4];           /* offset 4 */
    char ps[2];             /* offset 8 */
    char fan[3];            /* offset 10 */
    char connector[8];      /* offset 13 */
    unsigned char nnc_type; /* offset 21: 1 or 3 (3: the node type with extension slots) */
    NNCExtensionSlotStatus ext_slot[4]; /* offset 24 */
    unsigned char nnc_base;             /* offset 88 */
} NNCPartsStatus;

/* The parts status of one array as one controller reports it (1,536 bytes).
 * Parts-status codes: 0 not installed, 2 normal, 3 alarm, 0xFF not reported. */
typedef struct UnitCondition {
    char micro[9];             /* offset 0: revision of the reporting controller */
    char micro_pair[9];        /* offset 9: revision of the partner controller */
    int max_slot;              /* offset 20: cache slots per controller */
    CacheStatus cache[32];     /* offset 24: cache slots of the reporting controller */
    CacheStatus cache2[32];    /* offset 280: the partner's slots as the reporter sees them */
    char ps[62];               /* offset 536: power supplies, unit x parts-per-unit + part */
    char fan[93];              /* offset 598: fans, same indexing */
    char ac[2];                /* offset 691: AC inputs */
    char batt[4];              /* offset 693: batteries: 2 normal, 3 alarm */
    char batt_bk[2];           /* offset 697: battery backup circuits */
    char optionBoard_2port[2]; /* offset 699: option-board kind per controller (QV700) */
    char ctl0_port[4];         /* offset 701: host ports of controller 0: 2 mounted, 0 not */
    char ctl1_port[4];         /* offset 705: host ports of controller 1 */
    char ctl0_port_type[4];    /* offset 709: 1 fibre channel, 2 NAS, 3 iSCSI (QV700) */
    char ctl1_port_type[4];    /* offset 713 */
    char connector[2][4][2];   /* offset 717: host connectors [controller][port][connector] */
    signed char device_type;   /* offset 733: 0 base, 1 H, 2 S, 4 AT/XS */
    signed char device_type_QV600_sub_code; /* offset 734: QV600 sub device type */
    char ctl0_flush[7];                     /* offset 735: flash program revision of controller 0 */
    char ctl1_flush[7];                     /* offset 742: flash program revision of controller 1 */
    char ctl0_ip[16];                       /* offset 749: dotted IPv4 texts */
    char ctl1_ip[16];                       /* offset 765 */
    char ctl0_subnet[16];                   /* offset 781 */
    char ctl1_subnet[16];                   /* offset 797 */
    char ctl0_gateway[16];                  /* offset 813 */
    char ctl1_gateway[16];                  /* offset 829 */
    unsigned char controller_condition;     /* offset 845: bits 7-5 the partner's state */
    char enclosure[62];                     /* offset 846: unit x 2 + ENC */
    char loop[8];                           /* offset 908: path x loops-per-path + loop */
    char serial[9];                         /* offset 916: serial number */
    int add_info_index;          /* offset 928: 0x1 unit_count/unit_type filled, 0x2 unit_kind */
    int unit_count;              /* offset 932: drive units in use */
    char unit_type[31];          /* offset 936: 0 none, 1 fibre channel, 2 SATA, 0xFE other */
    char unit_type_sub_code[31]; /* offset 967: sub code of SATA units (QV600) */
    char unit_kind[31];          /* offset 998: enclosure kind (QV700) */
    char nnc[4];                 /* offset 1029: 0 none, 2 normal, 3 alarm, 6 warning */
    NNCPartsStatus nnc_parts[4]; /* offset 1036 */
    char function_revision[128]; /* offset 1404: function-revision bitmap (QV700) */
    int ctl_num;                 /* offset 1532: controller that reported the page */
} UnitCondition;

QV_END_DECLS

/* ---- Drive status and drive information ---- */

#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* Result codes of the drive functions. */
#define QV_ERR_DRIVE_COMMAND 266     /* a drive command passed to the drive ended with status 0x80 */
#define QV_ERR_DRIVE_NOT_MOUNTED 281 /* the addressed drive is not mounted */

/* Every drive array has this many entries (30 drive units x 15 HDUs); on
 * QV600 and QV700 drive (unit u, HDU h) is entry u x 15 + h. */
#define QV_DRIVE_SLOTS 450

/* The state of one drive slot (28 bytes). */
typedef struct DiskDrive {
    int port_no;            /* offset 0: HDU number (position in the drive unit) */
    int row_no;             /* offset 4: drive unit number */
    int mount;              /* offset 8: 1 mounted, 0 not mounted or empty, -1 no such slot */
    int attribute;          /* offset 12: 0 data drive or empty, 1 data drive (configuration
                               bit 0x10), 2 spare drive */
    int drv_state;          /* offset 16: drive state code */
    int spare_of_disk_port; /* offset 20: spare only: HDU of the drive it holds the data of */
    int spare_of_disk_row;  /* offset 24: spare only: unit of that drive */
} DiskDrive;

/* The identity of one drive (76 bytes). */
typedef struct DiskDriveInformation {
    char vendor[9];         /* offset 0: INQUIRY vendor; empty when no drive is mounted */
    char product[17];       /* offset 9: INQUIRY product */
    char revision[5];       /* offset 26: INQUIRY product revision */
    int lastLBA;            /* offset 32: capacity code (a single bit), 0 when unknown */
    char drive_capacity[9]; /* offset 36: capacity text ("72GB"), empty when unknown */
    int add_info_index;     /* offset 48: 0x1 serial filled, 0x2 unit_type filled */
    char serial[9];         /* offset 52: drive serial number */
    int unit_type;          /* offset 64: type of the drive unit holding the drive */
    int unit_type_sub_code; /* offset 68: sub code of a type-2 drive unit (QV600) */
    int drive_rotation;     /* offset 72: drive rotation (0) */
} DiskDriveInformation;

/* The state of every drive slot into drives[0..449]: all 450 cleared, then
 * one entry per slot of the array's drive grid (RE500: unit x HDUs per unit +
 * HDU; QV600, QV700: unit x 15 + HDU). 0; 258 a NULL drives or name; 4 not
 * registered; 279 VU350 and ZI400; the controller selection's or the
 * array's code. */
QV_API int QV_GetDriveStatus(const char *name, const QVSessionInfo *session, DiskDrive *drives);

/* The identity of the drive at HDU hdu of drive unit unit (note the order)
 * into *drive. RE500 asks the drive itself (only vendor, product and revision
 * are written); QV600 and QV700 read the all-drives page. 0; 258 a NULL drive
 * or name, or an address outside the model's grid; 281 no drive there (the
 * record is still filled); 266 the drive refused the command; the unit's,
 * the controller selection's or the array's code. */
QV_API int QV_GetDriveInformation(const char *name, const QVSessionInfo *session, int hdu,
                                  int unit, DiskDriveInformation *drive);

/* The identity of every drive into drives[0..449] (all 450 cleared first;
 * RE500 entry unit x 10 + HDU, QV600 and QV700 unit x 15 + HDU). 0; 258 a
 * NULL drives or name; the unit's, the controller selection's or the array's
 * code. */
QV_API int QV_GetDriveInformationAll(const char *name, const QVSessionInfo *session,
                                     DiskDriveInformation *drives);

QV_END_DECLS

#endif /* BRELMOX_STATUS_H */
