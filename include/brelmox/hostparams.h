/* Host-group parameter vocabularies (the names of the host-system identifiers
 * of a host group and the recommended option words of each supported host
 * system), the command device, and the target-ID tables of RE500 arrays. */
#ifndef BRELMOX_HOSTPARAMS_H
#define BRELMOX_HOSTPARAMS_H

#include "brelmox/api.h"
#include "brelmox/host.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* ---- Host-group parameter vocabularies ----
 * Identifier names come in three languages: 0 English, 1 Japanese (EUC-JP),
 * 2 none (every name empty). */

#define QV_HGPARAM_IDS 20      /* platforms, alternate paths, fail-overs */
#define QV_HGPARAM_SPECIALS 30 /* special modes */

typedef struct PlatFormID { /* 36 bytes */
    int platform_id;
    char platform_name[31];
} PlatFormID;

typedef struct AlternatePathID { /* 36 bytes */
    int alternate_path_id;
    char alternate_path_name[31];
} AlternatePathID;

typedef struct FailOverID { /* 36 bytes */
    int failover_id;
    char failover_name[31];
} FailOverID;

typedef struct SpecialModeID { /* 128 bytes */
    int specialmode_id; /* a single bit */
    char specialmode_name[121];
} SpecialModeID;

/* The vocabulary (6,016 bytes); entries beyond the counts are 0 with empty
 * names. */
typedef struct HGParameterID {
    int plat_id_count;
    PlatFormID platform[QV_HGPARAM_IDS];
    int altpath_id_count;
    AlternatePathID alternatepath[QV_HGPARAM_IDS];
    int fail_id_count;
    FailOverID failover[QV_HGPARAM_IDS];
    int special_id_count;
    SpecialModeID specialmode[QV_HGPARAM_SPECIALS];
} HGParameterID;

typedef struct FailoverInfo { /* 36 bytes */
    int failover_id;
    HGOptionInfo hgoptinfo; /* the recommended settings of the combination */
} FailoverInfo;

typedef struct AlternatePathInfo { /* 728 bytes */
    int alternate_path_id;
    int failover_count;
    FailoverInfo failinfo[QV_HGPARAM_IDS];
} AlternatePathInfo;

typedef struct PlatformInfo { /* 14,568 bytes */
    int platform_id;
    int alternate_path_count;
    AlternatePathInfo altpathinfo[QV_HGPARAM_IDS];
} PlatformInfo;

typedef struct SpecialmodeInfo { /* 36 bytes */
    int specialmode_id;
    HGOptionInfo hgoptinfo; /* the option bits the special mode needs */
} SpecialmodeInfo;

/* The recommended settings (292,448 bytes): platform, then alternate path,
 * then fail-over, each in the order of its first row. Every int of an entry
 * beyond its count, and every identifier a row does not set, is -1. */
typedef struct HGParameterList {
    int platform_count;
    PlatformInfo platinfo[QV_HGPARAM_IDS];
    int special_mode_count;
    SpecialmodeInfo specialinfo[QV_HGPARAM_SPECIALS];
} HGParameterList;

/* The vocabulary of the array's model in language 0-2. 0; 258 NULL info or
 * another language; 279 a model before QV600; QV700: QV_Initialize's codes
 * (the QV600 models exchange nothing with the array). */
QV_API int QV_GetHGParameterID(const char *name, const QVSessionInfo *session, int language,
                               HGParameterID *info);
/* The recommended settings of the array's model. Codes as QV_GetHGParameterID. */
QV_API int QV_GetHGParameterList(const char *name, const QVSessionInfo *session,
                                 HGParameterList *info);

/* ---- Command devices ----
 * Up to two LUs of an array serve as command devices (page 3E/20). RE500 and
 * QV600 use valid, lu and security (RE500 also sequence_no); QV700 uses
 * cmd_count and cmddev. Fields a model does not use read 0 and are ignored
 * on a write. */

#define QV_CMDDEV_COUNT 2

typedef struct CmdDevInfo { /* 16 bytes */
    int cmd_valid;   /* defined, as read */
    int set_valid;   /* 1: define on a write; reads leave 0 */
    int cmd_lu;      /* LU number */
    int rm_security; /* security setting */
} CmdDevInfo;

typedef struct CommandDevice { /* 72 bytes */
    int mode; /* write mode: 0 definition, LU and security; 1 definition and
               * LU; 2 definition and security (from "x6x7/A"). Reads 0. */
    int valid[QV_CMDDEV_COUNT];
    int lu[QV_CMDDEV_COUNT];
    int security[QV_CMDDEV_COUNT];
    char sequence_no[5]; /* RE500: up to 4 characters and a NUL */
    int cmd_count;       /* QV700 reads: 2 */
    CmdDevInfo cmddev[QV_CMDDEV_COUNT];
} CommandDevice;

/* Reads the command devices. 0; 258 NULL info; 257 a QV600 below "x6x1";
 * 279 a model before RE500; QV_Initialize's and the exchange's codes. */
QV_API int QV_GetCommandDevice(const char *name, const QVSessionInfo *session, CommandDevice *info);
/* Writes the command devices by a read-modify-write of the page. Codes as
 * the read, and 258 for a bad mode or a defined entry whose LU is not one
 * of the unit's. */
QV_API int QV_SetCommandDevice(const char *name, const QVSessionInfo *session, CommandDevice *info);
/* Does nothing and returns 0 (no log line, no array access). */
QV_API int QV_SetTresspassMode(const char *unit_name, int mode);

/* ---- Target IDs (RE500) ----
 * A port presents its LUs in one of three modes: 0 one target ID with the
 * LUs as its LUNs ("S-TID,M-LUN"), 128 one LU per target ID ("M-TID,S-LUN"),
 * 64 per target ID a map from host LUN to LU ("M-TID,M-LUN"). 255 in a byte
 * means none. */

#define QV_TID_PORTS 4
#define QV_TID_TARGETS 16
#define QV_TID_HOST_LUNS 128

typedef struct TargetLunList { /* 128 bytes */
    unsigned char lun[QV_TID_HOST_LUNS]; /* by host LUN: the LU shown there */
} TargetLunList;

typedef struct TargetConfig { /* 2,065 bytes */
    unsigned char single;                /* mode 0: the port's target ID (0-15) */
    unsigned char multi[QV_TID_TARGETS]; /* mode 128: by target ID, its LU */
    TargetLunList mapping[QV_TID_TARGETS]; /* mode 64: by target ID */
} TargetConfig;

typedef struct TargetId { /* 8,268 bytes */
    int ctrl_flag;      /* set only: the controller mode (1, 2 or other) */
    int target_id_mode; /* 0, 64 or 128 */
    TargetConfig target_config[QV_TID_PORTS]; /* by port A-D */
} TargetId;

/* Reads table 0 of controller ctl into record0 and table 1 into record1.
 * 0; 258 a NULL record; 259 ctl not a usable controller; 279 not a RE500;
 * QV_Initialize's and the exchange's codes. */
QV_API int QV_GetTargetId(const char *name, int ctl, TargetId *record0, TargetId *record1);
/* Writes the record into table 1 of controller ctl (with the FD-backup flag
 * when fdBackup is not 0). Codes as the read, and 258 for mode 128 on a
 * fibre-channel unit, a mode the pages cannot take, a target ID over 15 or
 * an LU that is not one of the unit's. */
QV_API int QV_SetTargetId(const char *name, int ctl, TargetId *record, int fdBackup);
/* Reads the target-ID configuration file at path into both records (nothing
 * is sent). 0; 258 a NULL path or record; 260 the file cannot be opened;
 * 261 bad content; 279 not a RE500; QV_Initialize's codes. */
QV_API int QV_TargetIdImport(const char *name, const char *path, TargetId *record0,
                             TargetId *record1);

QV_END_DECLS

#endif /* BRELMOX_HOSTPARAMS_H */
