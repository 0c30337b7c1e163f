/* The setup wizard of VU350 to QV600 arrays: its parameter record and the
 * current wizard settings of a RE500 (page 3E/18).
 *
 * All int fields are 32-bit signed integers; texts are NUL-terminated within
 * their arrays. */
#ifndef BRELMOX_WIZARD_H
#define BRELMOX_WIZARD_H

#include "brelmox/api.h"
#include "brelmox/hostparams.h"

QV_BEGIN_DECLS

/* ---- The wizard parameter record ----
 * Entry 0 of every two-entry array belongs to controller 0, entry 1 to
 * controller 1. Flag fields keep the page bits in their page positions
 * (0x80 for bit 7), not 0 or 1. Blocks a model does not convert keep what
 * the caller put there. */

#define QV_WZ_PORTS 4 /* wizard ports per controller */

/* startup_attr codes. */
#define QV_WZ_STARTUP_SINGLE 0
#define QV_WZ_STARTUP_DUAL_ACTIVE 8
#define QV_WZ_STARTUP_DUAL_ACTIVE_TAKEOVER 10
#define QV_WZ_STARTUP_HOT_STANDBY 12
#define QV_WZ_STARTUP_HOT_STANDBY_TAKEOVER 13

/* Dual-controller and system configuration (80 bytes). */
typedef struct WZDualConfig {
    int startup_attr;    /* QV_WZ_STARTUP_* */
    int data_share;      /* 8 on, 0 off */
    int spare_disk;      /* 0 one spare, 1 two spares, 2 none mounted */
    int connection_mode; /* 0, 1, 2, 4, 16, 24 (the mode codes of NowWZPortOptions) */
    char serial[9];
    char port_d_ctl[QV_WZ_PORTS];   /* per wizard port: default controller 0 or 1 */
    int id_taking_over;             /* reads 1; not written */
    int port_cnnct_mode1[2][2];     /* [port][controller]: connection mode code */
    int port_cnnct_mode2[2][2];     /* [port][controller]: second connection word */
    int delay_time;                 /* shutdown delay */
    int hp2_support;                /* read only */
    int add_bat_unit;               /* not converted */
} WZDualConfig;

/* Last LBA of drive rows 0-5 and of the spare drives (28 bytes). */
typedef struct WZDriveCapacity {
    int row[6];
    int spare;
} WZDriveCapacity;

/* Option bit sets (12 bytes each). */
typedef struct WZOption {
    int common; /* bits for every host interface */
    int scsi;   /* bits for SCSI ports */
    int fibre;  /* bits for fibre-channel ports */
} WZOption;
typedef struct WZEnhancedOption {
    int common;
    int scsi;
    int fibre;
} WZEnhancedOption;
typedef struct WZPortOption {
    int common;
    int scsi;
    int fibre;
} WZPortOption;

/* Mode parameters (20 bytes). */
typedef struct WZModeParam {
    int striping;       /* 1 16 KB, 2 32 KB, other 64 KB */
    int buzzer;         /* 0x80 buzzer off */
    int lu_size_report; /* 0 adjusted, 1 unadjusted */
    int reset;          /* 0x40 SCSI reset / LIP mode off */
    int failures;       /* 0x80 shut down on a processor failure */
} WZModeParam;

/* INQUIRY information (84 bytes). */
typedef struct WZInquiry {
    int command_que;  /* 0x08 command queuing off */
    int ansi_version; /* 0x20 SCSI-3, 0 SCSI-2 */
    int cache_mode;   /* 0, 4, 8, 12 */
    char vendor[9];
    char product[17];
    char rom_micro[3];
    char ram_micro[3];
    char web_title[33];
    int link_separation; /* 4 on, 0 off */
} WZInquiry;

/* Port type, modes and options per wizard port (68 bytes). */
typedef struct WZPortType {
    int port_type;
    int port_mode[QV_WZ_PORTS];
    WZPortOption port_option[QV_WZ_PORTS];
} WZPortType;

/* ROM response (20 bytes). */
typedef struct WZRomResponse {
    int mode;
    int port_save_data[QV_WZ_PORTS];
} WZRomResponse;

/* Controller name, error information and write-and-verify (24 bytes). */
typedef struct WZControllerOption {
    int id_mode;
    char id_front[9];
    char id_rear[3]; /* read only */
    int error_out_mode;
    int write_verify_mode;
} WZControllerOption;

/* LAN settings (68 bytes). */
typedef struct WZLanConfig {
    char lan_connect;
    char dhcp_mode;
    char ip_address[16]; /* dotted decimal */
    char subnet[16];
    char gateway[16];
    char ether[18]; /* "XX:XX:XX:XX:XX:XX"; read only */
} WZLanConfig;

/* Synchronous transfer control of one wizard port (2 bytes). */
typedef struct WZSyncPort {
    char board_type;
    char rate; /* 0, 255, 50, 25, 18, 12, 11, 10 */
} WZSyncPort;

typedef struct WZSyncControl { /* 8 bytes */
    WZSyncPort port_val[QV_WZ_PORTS];
} WZSyncControl;

/* The target-ID records of the wizard are those of the target-ID functions. */
typedef TargetId WZTargetId;           /* 8,268 bytes */
typedef TargetConfig WZTargetConfig;   /* 2,065 bytes */
typedef TargetLunList WZTargetLunList; /* 128 bytes */

/* The initial-setup parameters of an array (17,164 bytes). */
typedef struct WizardParam {
    int fd_backup; /* 0x80 on, 0 off; written only */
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

/* ---- Current wizard settings of a RE500 (page 3E/18) ---- */

#define QV_NOWWZ_PORTS 2

/* Host-connection mode codes of NowWZPortOptions.mode[0][p]. */
#define QV_NOWWZ_MODE_STANDARD 0
#define QV_NOWWZ_MODE_OPENVMS 1
#define QV_NOWWZ_MODE_WOLFPACK 2
#define QV_NOWWZ_MODE_TRESPASS 4
#define QV_NOWWZ_MODE_IBM7135 16
#define QV_NOWWZ_MODE_NCR 24

/* Per port p (0, 1) (28 bytes). */
typedef struct NowWZPortOptions {
    int mode[3][QV_NOWWZ_PORTS]; /* [0][p] mode code, [1][p] option word 2,
                                  * [2][p] option word 3; -1 outside the page */
    int hp2_support;             /* 1: second HP connection mode supported; read only */
} NowWZPortOptions;

/* The controller name (16 bytes). */
typedef struct NowWZCtrlId {
    char id_front[9];   /* up to 8 characters */
    char id_rear[3];    /* up to 2 characters; read only */
    int ctrl_name_mode; /* controller-name mode */
} NowWZCtrlId;

/* 48 bytes. */
typedef struct NowWZParameter {
    int fd_backup; /* written: 0x80 requests an FD backup; reads 0 */
    NowWZPortOptions port_option;
    NowWZCtrlId ctrl_id;
} NowWZParameter;

QV_END_DECLS

#endif /* BRELMOX_WIZARD_H */
