/* NAS management of QV700-family arrays: the system and user LUs of the NAS
 * node controllers (NNCs), the NAS OS control and status, the backup and
 * restore of the NAS system LUs, and the LAN settings of the NNCs.
 *
 * NNC n (0-3) sits on controller n / 2 as board n % 2; NNC n and n + 2 form a
 * pair whose system and user LUs are kept under NNC n. Device types 0, 2 and 4
 * have NNC 0 and 2 only, device type 1 all four. */
#ifndef BRELMOX_NAS_H
#define BRELMOX_NAS_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* The addressed NNC is not fitted (4164, QV_ERR_NO_NAS_NODE of results.h:
 * no NAS port or NAS node at all). */
#define QV_ERR_NNC_NOT_EQUIPPED 4165

#define QV_NAS_NNC_COUNT 4
#define QV_NAS_USER_LU_COUNT 256

/* The LUNs of the system roles of one NNC pair (40 bytes): a LUN of the array
 * or -1 (not assigned). The CTL1 fields are the roles of the pair's partner. */
typedef struct NASSystemLU {
    int systemDisk;        /* offset 0: System Disk(CTL0) */
    int dumpVolume;        /* offset 4: Volume for Dump(CTL0) */
    int otherSystemDisk;   /* offset 8: System Disk(CTL1) */
    int otherDumpVolume;   /* offset 12: Volume for Dump(CTL1) */
    int nasCommandDevice;  /* offset 16: Command Device */
    int nasCommandDevice2; /* offset 20: Command Device(Secondary), Z2IDE nodes */
    int dumpWork;          /* offset 24: Working Area for Dump, NAS nodes */
    int systemVolume;      /* offset 28: System Common Volume */
    int volumeBackup1;     /* offset 32: Backup Volume for Common */
    int volumeBackup2;     /* offset 36: Backup Volume for Common 2 */
} NASSystemLU;

/* The minimum sizes the array requires per role, as it reports them (40
 * bytes), in the order of NASSystemLU. */
typedef struct NASSystemLUSize {
    int systemDisk;
    int dumpVolume;
    int otherSystemDisk;
    int otherDumpVolume;
    int nasCommandDevice;
    int nasCommandDevice2;
    int dumpWork;
    int systemVolume;
    int volumeBackup1;
    int volumeBackup2;
} NASSystemLUSize;

/* The system LUs of all NNCs (204 bytes). */
typedef struct NASSystemLUAll {
    unsigned char systemlu_valid[QV_NAS_NNC_COUNT]; /* offset 0: 1 the entry is valid */
    NASSystemLU systemlu[QV_NAS_NNC_COUNT];         /* offset 4 */
    NASSystemLUSize systemlu_minsize;               /* offset 164 */
} NASSystemLUAll;

/* The user LUs of one NNC pair (1,024 bytes): lu[h] is the LUN at host LUN h,
 * or -1. */
typedef struct NASUserLU {
    int lu[QV_NAS_USER_LU_COUNT];
} NASUserLU;

/* The user LUs of all NNCs (4,100 bytes). */
typedef struct NASUserLUAll {
    unsigned char userlu_valid[QV_NAS_NNC_COUNT]; /* offset 0 */
    NASUserLU userlu[QV_NAS_NNC_COUNT];           /* offset 4 */
} NASUserLUAll;

/* A NAS OS control request (92 bytes). */
typedef struct NASOSControl {
    int control;      /* offset 0: 12, 0x1000C or 0x80000000 */
    char bootopt[85]; /* offset 4: at most 84 characters and a NUL */
} NASOSControl;

/* The NAS OS state of one NNC (8 bytes). */
typedef struct NASOSStatus {
    int valid_index; /* offset 0: 1 the NNC has a NAS port */
    int nasosstatus; /* offset 4: the OS status; at status 2 the cluster status in bits 24-31 */
} NASOSStatus;

/* The NAS OS state of all NNCs (48 bytes). */
typedef struct NASOSStatusList {
    int mount[QV_NAS_NNC_COUNT];       /* offset 0: 1 the NNC has a NAS port */
    NASOSStatus nnc[QV_NAS_NNC_COUNT]; /* offset 16 */
} NASOSStatusList;

/* The backup and restore state of one NNC (4 bytes): the array's byte, -1 for
 * 255. */
typedef struct NNCUpgradeStatus {
    int nncUpgradeStatus;
} NNCUpgradeStatus;

/* The backup and restore state of all NNCs (16 bytes). */
typedef struct NNCUpgradeStatusList {
    NNCUpgradeStatus nnc_status[QV_NAS_NNC_COUNT];
} NNCUpgradeStatusList;

/* The management port of one NNC (8 bytes). */
typedef struct NASManageLanDetail {
    int mount;       /* offset 0: 1 NAS port, 0 none, -1 no such NNC position */
    char ip_addr[4]; /* offset 4: the four address bytes, zero unless mount is 1 */
} NASManageLanDetail;

/* The management ports of all NNCs (32 bytes). */
typedef struct NASManageLANInfo {
    NASManageLanDetail nnc[QV_NAS_NNC_COUNT];
} NASManageLANInfo;

/* The LAN settings of one NNC (48 bytes). */
typedef struct NNCLANInformationDetail {
    int valid_index;     /* offset 0: 0x1F a current entry, 0x0F a setting entry, 0 none */
    char ip_address[16]; /* offset 4: dotted decimal, NUL-terminated */
    char subnet[16];     /* offset 20: dotted decimal, NUL-terminated */
    int mtu;             /* offset 36: 1500-16110 */
    int negotiation;     /* offset 40: the array's link-negotiation code, 0-255 */
    int set_status;      /* offset 44: the port's status byte (current entries) */
} NNCLANInformationDetail;

/* The LAN settings of all NNCs (392 bytes). */
typedef struct NNCLANInformation {
    unsigned char nnclaninfo_valid[QV_NAS_NNC_COUNT];       /* offset 0: 1 the NNC has a NAS port */
    int set_valid;                                          /* offset 4: bit n writes set_info[n] */
    NNCLANInformationDetail current_info[QV_NAS_NNC_COUNT]; /* offset 8 */
    NNCLANInformationDetail set_info[QV_NAS_NNC_COUNT];     /* offset 200 */
} NNCLANInformation;

/* The system LUs of every NNC pair, their valid flags and the minimum sizes. */
QV_API int QV_GetNASSystemLU(const char *unit_name, QVSessionInfo *session, NASSystemLUAll *info);
/* Writes the system LUs of NNC pair nnc (0, or 1 on device type 1). */
QV_API int QV_SetNASSystemLU(const char *unit_name, QVSessionInfo *session, int nnc,
                             const NASSystemLU *info);
/* The user LUs of every NNC pair and their valid flags. */
QV_API int QV_GetNASUserLU(const char *unit_name, QVSessionInfo *session, NASUserLUAll *info);
/* Writes the 256 user LUs of NNC pair nnc. */
QV_API int QV_SetNASUserLU(const char *unit_name, QVSessionInfo *session, int nnc,
                           const NASUserLU *info);

/* Sends a control code with boot options to NNC nnc (0-3); info is not
 * changed. */
QV_API int QV_NASOSControl(const char *unit_name, QVSessionInfo *session, int nnc,
                           const NASOSControl *info);
/* The NAS OS state of every NNC. */
QV_API int QV_GetNASOSStatusList(const char *unit_name, QVSessionInfo *session,
                                 NASOSStatusList *info);
/* Backs up, restores or clears the backup of the system LUs of the NNCs of
 * the mask (bit n for NNC n, bits 0-3 only). */
QV_API int QV_BackupNASSystemLU(const char *unit_name, QVSessionInfo *session, unsigned int nnc);
QV_API int QV_RestoreNASSystemLU(const char *unit_name, QVSessionInfo *session, unsigned int nnc);
QV_API int QV_ClearBackupedNASSystemLU(const char *unit_name, QVSessionInfo *session,
                                       unsigned int nnc);
/* The backup and restore state of every NNC. */
QV_API int QV_GetNNCUpgradeStatusList(const char *unit_name, QVSessionInfo *session,
                                      NNCUpgradeStatusList *info);

/* The management-port address of every NNC. */
QV_API int QV_GetNASManageLANInfo(const char *unit_name, QVSessionInfo *session,
                                  NASManageLANInfo *info);
/* The LAN settings in force and to apply of every NNC. */
QV_API int QV_GetNNCLANInformation(const char *unit_name, QVSessionInfo *session,
                                   NNCLANInformation *info);
/* Applies set_info[n] for each bit n of set_valid; info is not changed. */
QV_API int QV_SetNNCLANInformation(const char *unit_name, QVSessionInfo *session,
                                   const NNCLANInformation *info);

QV_END_DECLS

#endif /* BRELMOX_NAS_H */
