/* The setup wizard's record of an array's initial-setup parameters: the
 * system-wide settings and, once per controller, the controller's own. Entry
 * 0 of every two-entry array is controller 0, entry 1 controller 1. Integers
 * are 32-bit; a text field of n bytes holds at most n - 1 characters and a
 * NUL. The record takes 17,164 bytes. */
#ifndef BRELMOX_WIZARDPARAM_H
#define BRELMOX_WIZARDPARAM_H

#include "brelmox/api.h"
#include "brelmox/hostparams.h"

QV_BEGIN_DECLS

typedef struct WZDualConfig { /* 80 bytes */
    int startup_attr;    /* single, dual-active or hot-standby (0, 8, 10, 12, 13) */
    int data_share;      /* data share mode */
    int spare_disk;      /* spare disk setting */
    int connection_mode; /* host connection mode */
    char serial[9];      /* serial number text */
    char port_d_ctl[4];  /* per port 0-3: its default controller, 0 or 1 */
    int id_taking_over;  /* 1 when SCSI-ID/port-ID take-over is supported */
    int port_cnnct_mode1[2][2]; /* [port][controller] */
    int port_cnnct_mode2[2][2]; /* [port][controller] */
    int delay_time;             /* shutdown delay time (0-60) */
    int hp2_support;            /* 1 when HP connection mode 2 is supported */
    int add_bat_unit;           /* additional battery unit */
} WZDualConfig;

typedef struct WZDriveCapacity { /* 28 bytes */
    int row[6]; /* last LBA of drive rows 0-5 */
    int spare;  /* last LBA of the spare drives */
} WZDriveCapacity;

typedef struct WZOption { /* 12 bytes: bit sets */
    int common;
    int scsi;
    int fibre;
} WZOption;

typedef WZOption WZEnhancedOption;
typedef WZOption WZPortOption;

typedef struct WZModeParam { /* 20 bytes */
    int striping;
    int buzzer;
    int lu_size_report;
    int reset;
    int failures;
} WZModeParam;

typedef struct WZInquiry { /* 84 bytes */
    int command_que;
    int ansi_version;
    int cache_mode;
    char vendor[9];
    char product[17];
    char rom_micro[3];
    char ram_micro[3];
    char web_title[33];
    int link_separation;
} WZInquiry;

typedef TargetId WZTargetId;
typedef TargetConfig WZTargetConfig;
typedef TargetLunList WZTargetLunList;

typedef struct WZPortType { /* 68 bytes */
    int port_type;
    int port_mode[4];
    WZPortOption port_option[4];
} WZPortType;

typedef struct WZRomResponse { /* 20 bytes */
    int mode;
    int port_save_data[4];
} WZRomResponse;

typedef struct WZControllerOption { /* 24 bytes */
    int id_mode;     /* controller name mode */
    char id_front[9];
    char id_rear[3];
    int error_out_mode;
    int write_verify_mode;
} WZControllerOption;

typedef struct WZLanConfig { /* 68 bytes */
    char lan_connect;
    char dhcp_mode;
    char ip_address[16];
    char subnet[16];
    char gateway[16];
    char ether[18];
} WZLanConfig;

typedef struct WZSyncPort { /* 2 bytes */
    char board_type;
    char rate;
} WZSyncPort;

typedef struct WZSyncControl { /* 8 bytes */
    WZSyncPort port_val[4];
} WZSyncControl;

typedef struct WizardParam { /* 17,164 bytes */
    int fd_backup; /* 0x80 on, 0 off */
    WZDualConfig dual_conf;
    WZDriveCapacity drive_capacity;
    WZOption option;
    WZEnhancedOption e_option;
    WZEnhancedOption e_option2;
    WZTargetId target_id[2];
    WZModeParam mode_param;
    WZInquiry inquiry;
    WZPortType port_type[2];
    WZRomResponse rom_response[2];
    WZControllerOption ctl_opt[2];
    WZLanConfig lan_conf[2];
    WZSyncControl sync_control[2];
} WizardParam;

QV_END_DECLS

#endif /* BRELMOX_WIZARDPARAM_H */
