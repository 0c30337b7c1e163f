// The whole array in one record: a container of the other topics' records, each
// nested field built and filled by its own declaration. Java to C leaves the nested
// results unexamined (a null nested field or array still ends the read with -1).
#ifndef BRELMOXJ_RECORDS_ALL_INFORMATION_H
#define BRELMOXJ_RECORDS_ALL_INFORMATION_H

#include "bridge/kit/Declare.h"
#include "bridge/records/Accounts.h"
#include "bridge/records/Copies.h"
#include "bridge/records/DriveSettings.h"
#include "bridge/records/FibrePorts.h"
#include "bridge/records/Formatting.h"
#include "bridge/records/HostGroups.h"
#include "bridge/records/HostParameters.h"
#include "bridge/records/Iscsi.h"
#include "bridge/records/Nas.h"
#include "bridge/records/Network.h"
#include "bridge/records/Pools.h"
#include "bridge/records/Registry.h"
#include "bridge/records/ResidentLu.h"
#include "bridge/records/Settings.h"
#include "bridge/records/Unified.h"
#include "bridge/records/UnitStatus.h"
#include "bridge/records/Volumes.h"
#include "bridge/records/Wizard.h"

#include <brelmox/allinfo.h>

// clang-format off
BRELMOXJ_RECORD(ArrayAllInformation, NotExamined,
    BJ_SUB(Records, unit_conditions, UnitCondition), BJ_SUB(Records, drive_status, DiskDrive),
    BJ_SUB(Records, drive_info, DiskDriveInformation), BJ_SUB(Records, raid, RaidGroup),
    BJ_SUB(Nested, raid_info, RaidGroupInformation), BJ_SUB(Records, lu, LogicalUnit),
    BJ_SUB(Nested, lu_coup, CouplingInfo), BJ_SUB(Nested, integration_lu, IntegrationLUInfo),
    BJ_SUB(Nested, integration_lu2, IntegrationLUInfo2), BJ_SUB(Nested, turbo_lu, TurboLu),
    BJ_SUB(Nested, dm_lu, DMLUInformation), BJ_SUB(Records, target_id, TargetId),
    BJ_SUB(Records, lan_info, LANInformation), BJ_SUB(Nested, qvuser_lan_info, QVUserLANInformation),
    BJ_SUB(Records, sync_ctrl, SyncControl), BJ_SUB(Nested, rest_info, DiskDriveRestoration),
    BJ_SUB(Nested, prefetch_info, PrefetchInformation), BJ_SUB(Nested, verify, OnlineVerify),
    BJ_SUB(Records, fibre_info, FibreInformation), BJ_SUB(Nested, user_reg_info, QVUserRegist),
    BJ_SUB(Nested, comdev, CommandDevice), BJ_SUB(Records, on_opt, NowWZParameter),
    BJ_SUB(Nested, rvrfsrc, RvrfSrcInfo), BJ_SUB(Nested, unit_info, UnitInformation), BJ(Ints, alert),
    BJ_SUB(Nested, hg, HGList), BJ_SUB(Nested, hgopt, HGOption), BJ_SUB(Nested, portopt, PortOption),
    BJ_SUB(Nested, lumap, LuMapping), BJ_SUB(Nested, wwn, WWNInformation), BJ_SUB(Nested, wwnhg, WWNHGInformation),
    BJ_SUB(Nested, boot_opt, BootOption), BJ_SUB(Nested, on_sysparam, OnlineSystemParam),
    BJ_SUB(Nested, port_num, LANPortNumber), BJ_SUB(Nested, on_tuning, OnlineTuningParam),
    BJ_SUB(Nested, tuning, TuningParam), BJ_SUB(Nested, pre_tuning, PrefetchTuning),
    BJ_SUB(Nested, pool_info, PoolInfo), BJ_SUB(Nested, pair_info, PairInfo),
    BJ_SUB(Nested, luguard, LuGuardInformation), BJ_SUB(Nested, quickfmtopt, QuickFormatOption),
    BJ_SUB(Nested, quickfmtstatus, QuickFormatStatusList), BJ_SUB(Nested, hgparamlist, HGParameterList),
    BJ_SUB(Nested, correctstatus, ParityCorrectionStatusList), BJ_SUB(Nested, mestrak, MestrakInformation),
    BJ_SUB(Nested, mapguard, MappingGuardList), BJ_SUB(Nested, unit_identifier, UnitIdentifier),
    BJ_SUB(Nested, korrith_info, KorrithPairInformation), BJ_SUB(Nested, krscopy_info, KorrithAsyncPairInformation),
    BJ_SUB(Nested, krsopt_info, KorrithAsyncOption), BJ_SUB(Nested, cache_prt, CachePartition),
    BJ_SUB(Nested, timezonelist, TimeZoneList), BJ_SUB(Nested, timeinfo, TimeInfo),
    BJ_SUB(Nested, systemluall, NASSystemLUAll), BJ_SUB(Nested, userluall, NASUserLUAll),
    BJ_SUB(Nested, maintelaninfo, MainteLanInfo), BJ_SUB(Nested, mainte_avail, MainteLanAvailableList),
    BJ_SUB(Nested, nnclaninfo, NNCLANInformation), BJ_SUB(Nested, nasosstatus, NASOSStatusList),
    BJ_SUB(Nested, iscsi_port, QViSCSIPortInformation), BJ_SUB(Nested, iscsi_target, QViSCSITargetInformationAll),
    BJ_SUB(Nested, iscsi_initiator, QViSCSIInitiatorInformationAll),
    BJ_SUB(Nested, iscsi_logininitiator, QViSCSILoginInitiatorInformationAll),
    BJ_SUB(Nested, chap_user, QViSCSICHAPUserInformationAll), BJ_SUB(Nested, isns, QViSNSInformation),
    BJ_SUB(Nested, drive_response_diag, DriveResponseDiag), BJ_SUB(Nested, auditlog_info, QVAuditLogInformation),
    BJ_SUB(Nested, lu_migration, LuMigrationInformation), BJ_SUB(Nested, role, QVAccountRoleInformation),
    BJ_SUB(Nested, account, QVAccountInfoList), BJ_SUB(Nested, account_option, AccountOption),
    BJ_SUB(Nested, spin_downup, SpinDownUpInformation), BJ(I32, cfg), BJ(Ints, ctrl_condition), BJ(I32, last_lu))
// clang-format on

#endif // BRELMOXJ_RECORDS_ALL_INFORMATION_H
