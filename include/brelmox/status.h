/* Array status: the unit condition and the unit information of an array. */
#ifndef BRELMOX_STATUS_H
#define BRELMOX_STATUS_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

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

/* What kind of array a unit is (56 bytes). */
typedef struct BaseInformation {
    int add_info_index;         /* offset 0: 0x1 next_road_micro is filled (QV700) */
    char micro[9];              /* offset 4: revision of the current controller */
    char next_road_micro[9];    /* offset 13: the other controller's revision (QV700) */
    int qv_type;                /* offset 24: model type 0-4 (VU350 ... QV700) */
    int device_type;            /* offset 28: 0 base, 1 H, 2 S, 4 AT/XS */
    int device_type_QV600_sub_code; /* offset 32: QV600 sub device type, else 0 */
    int port_type;              /* offset 36: host-port kinds present */
    int unit_conf;              /* offset 40: bit 0 of the array action mode */
    int sup_rglevel;            /* offset 44: bitmap of supported RAID levels */
    int reserved1;              /* offset 48 */
    int reserved2;              /* offset 52 */
} BaseInformation;

/* Logical limits (180 bytes). index: validity bits, bit n for the n-th field
 * after it; on QV700 0x4000 reserve_lu_count, 0x8000 migration_pair_count,
 * 0x10000 account_count, 0x20000 role_count, 0x40000 resource_count. */
typedef struct LogicalInformation {
    int index;                       /* offset 0 */
    int rg_count;                    /* offset 4: RAID groups */
    int lu_count;                    /* offset 8: LUs */
    int perm_count;                  /* offset 12 */
    int cache_part_count;            /* offset 16: cache partitions */
    int ext_bitmap;                  /* offset 20 */
    int hg_count;                    /* offset 24: host groups */
    int reboot_time;                 /* offset 28: seconds */
    int replace_time;                /* offset 32: seconds */
    int max_reboot_time;             /* offset 36 */
    int max_replace_time;            /* offset 40 */
    int iscsi_target_count;          /* offset 44 */
    int iscsi_initiator_count;       /* offset 48 */
    int iscsi_login_initiator_count; /* offset 52 */
    int iscsi_chap_user_count;       /* offset 56 */
    int account_count;               /* offset 60 */
    int role_count;                  /* offset 64 */
    int resource_count;              /* offset 68 */
    int reserve_lu_count;            /* offset 72 */
    int migration_pair_count;        /* offset 76 */
    int reserved[25];                /* offset 80 */
} LogicalInformation;

/* Physical counts (160 bytes). index: validity bits, bit n for the n-th
 * field after it. */
typedef struct PhysicalInformation {
    int index;               /* offset 0 */
    int cache_count;         /* offset 4: cache slots per controller */
    int ps_count;            /* offset 8: power supplies */
    int fan_count;           /* offset 12 */
    int ac_count;            /* offset 16 */
    int batt_count;          /* offset 20 */
    int battbk_count;        /* offset 24 */
    int hdd_hdu_count;       /* offset 28: drives per drive unit */
    int hdd_unit_count;      /* offset 32: drive units */
    int sp_count;            /* offset 36: spare drives */
    int enc_count;           /* offset 40 */
    int loop_count;          /* offset 44 */
    int port_count;          /* offset 48: host ports per controller */
    int unit_count;          /* offset 52 */
    int ps_unit_count;       /* offset 56 */
    int fan_unit_count;      /* offset 60 */
    int enc_unit_count;      /* offset 64 */
    int connector_count;     /* offset 68 */
    int nnc_count;           /* offset 72: NAS nodes */
    int nnc_dimm_count;      /* offset 76 */
    int nnc_ps_count;        /* offset 80 */
    int nnc_fan_count;       /* offset 84 */
    int nnc_connector_count; /* offset 88 */
    int nnc_ext_slot_count;  /* offset 92 */
    int reserved[16];        /* offset 96 */
} PhysicalInformation;

/* What kind of array a unit is and how large it can grow (396 bytes). */
typedef struct UnitInformation {
    BaseInformation b_info;     /* offset 0 */
    LogicalInformation l_info;  /* offset 56 */
    PhysicalInformation p_info; /* offset 236 */
} UnitInformation;

/* The parts status of the array as controller ctl reports it (-1: the
 * controller the library settles on, controller 0 first). info is written
 * only by a successful read. */
QV_API int QV_GetUnitCondition(const char *name, const QVSessionInfo *session, int ctl,
                               UnitCondition *info);
/* Model, revisions and limits of the array. */
QV_API int QV_GetUnitInformation(const char *name, const QVSessionInfo *session,
                                 UnitInformation *info);

QV_END_DECLS

#endif /* BRELMOX_STATUS_H */
