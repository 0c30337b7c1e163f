/* The whole state of an array in one record: the parts status and unit
 * information of both controllers, drives, RAID groups, LUs, host
 * connectivity, administration settings, replication, statistics switches
 * and power saving, read by QV_GetAllInformation in a few passes. The nested
 * records are those of the features' own headers. */
#ifndef BRELMOX_ALLINFO_H
#define BRELMOX_ALLINFO_H

#include "brelmox/admin.h"
#include "brelmox/api.h"
#include "brelmox/fibre.h"
#include "brelmox/host.h"
#include "brelmox/hostparams.h"
#include "brelmox/luguard.h"
#include "brelmox/maintenance.h"
#include "brelmox/nas.h"
#include "brelmox/remotecopy.h"
#include "brelmox/snapshot.h"
#include "brelmox/status.h"
#include "brelmox/unified.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"
#include "brelmox/wizard.h"

QV_BEGIN_DECLS

/* Fields indexed [2] by controller hold that controller's data; a field whose
 * feature the model, revision or account does not offer stays zero. */
typedef struct ArrayAllInformation {
    UnitCondition unit_conditions[2];
    DiskDrive drive_status[450];
    DiskDriveInformation drive_info[450];
    RaidGroup raid[90];                  /* RE500, QV600 */
    RaidGroupInformation raid_info;      /* QV700 */
    LogicalUnit lu[4096];
    CouplingInfo lu_coup;
    IntegrationLUInfo integration_lu;    /* RE500, QV600 */
    IntegrationLUInfo2 integration_lu2;  /* QV600H, QV700 */
    TurboLu turbo_lu;
    DMLUInformation dm_lu;
    TargetId target_id[2][2];            /* [controller][port], RE500 */
    LANInformation lan_info[2];
    QVUserLANInformation qvuser_lan_info;
    SyncControl sync_ctrl[2];            /* RE500 outside fibre mode */
    DiskDriveRestoration rest_info;
    PrefetchInformation prefetch_info;
    OnlineVerify verify;
    FibreInformation fibre_info[2];
    QVUserRegist user_reg_info;
    CommandDevice comdev;
    NowWZParameter on_opt[2];            /* RE500 */
    RvrfSrcInfo rvrfsrc;
    UnitInformation unit_info;
    int alert[2];                        /* alert word of each controller */
    HGList hg;
    HGOption hgopt;
    PortOption portopt;
    LuMapping lumap;
    WWNInformation wwn;
    WWNHGInformation wwnhg;
    BootOption boot_opt;
    OnlineSystemParam on_sysparam;
    LANPortNumber port_num;
    OnlineTuningParam on_tuning;
    TuningParam tuning;
    PrefetchTuning pre_tuning;
    PoolInfo pool_info;
    PairInfo pair_info;
    LuGuardInformation luguard;
    QuickFormatOption quickfmtopt;
    QuickFormatStatusList quickfmtstatus;
    HGParameterList hgparamlist;
    ParityCorrectionStatusList correctstatus;
    MestrakInformation mestrak;
    MappingGuardList mapguard;
    UnitIdentifier unit_identifier;
    KorrithPairInformation korrith_info;
    KorrithAsyncPairInformation krscopy_info;
    KorrithAsyncOption krsopt_info;
    CachePartition cache_prt;
    TimeZoneList timezonelist;
    TimeInfo timeinfo;
    NASSystemLUAll systemluall;
    NASUserLUAll userluall;
    MainteLanInfo maintelaninfo;
    MainteLanAvailableList mainte_avail;
    NNCLANInformation nnclaninfo;
    NASOSStatusList nasosstatus;
    QViSCSIPortInformation iscsi_port;
    QViSCSITargetInformationAll iscsi_target;
    QViSCSIInitiatorInformationAll iscsi_initiator;
    QViSCSILoginInitiatorInformationAll iscsi_logininitiator;
    QViSCSICHAPUserInformationAll chap_user;
    QViSNSInformation isns;
    DriveResponseDiag drive_response_diag;
    QVAuditLogInformation auditlog_info;
    LuMigrationInformation lu_migration;
    QVAccountRoleInformation role;
    QVAccountInfoList account;
    AccountOption account_option;
    SpinDownUpInformation spin_downup;
    int cfg;                             /* performance statistics switch */
    int ctrl_condition[2];               /* 1: controller not registered, valid or reachable */
    int last_lu;                         /* RE500, QV600; -1 when not filled */
} ArrayAllInformation;

/* Alert-word bits (a bit is set when its page-39 alert reads exactly 1). */
#define QV_ALERT_NNC 0x80000
#define QV_ALERT_SFP 0x40000
#define QV_ALERT_SENC 0x20000
#define QV_ALERT_SATA_DRIVE 0x10000
#define QV_ALERT_SATA_SPARE 0x8000
#define QV_ALERT_RVRF_SRC 0x4000
#define QV_ALERT_ENCLOSURE 0x2000
#define QV_ALERT_LOOP 0x1000
#define QV_ALERT_CTL 0x800
#define QV_ALERT_WARNING2 0x200
#define QV_ALERT_CACHE 0x100
#define QV_ALERT_FAN 0x80
#define QV_ALERT_BK 0x40
#define QV_ALERT_AC 0x20
#define QV_ALERT_PS 0x10
#define QV_ALERT_BATTERY 0x08
#define QV_ALERT_UPS 0x04
#define QV_ALERT_DRIVE 0x02
#define QV_ALERT_SPARE_DRIVE 0x01

/* Fills *all_info (cleared first, last_lu -1) from every valid controller of
 * the registered unit. session may be NULL. */
QV_API int QV_GetAllInformation(const char *unit_name, QVSessionInfo *session,
                                ArrayAllInformation *all_info);

QV_END_DECLS

#endif /* BRELMOX_ALLINFO_H */
