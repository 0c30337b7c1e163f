// The slot tables of the full passes: per model and mode, which feature
// converter fills which field of the all-information record, under which
// condition and (QV700) which operation right.
#include <iterator>

#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/admin/AuditLogConverter.h"
#include "features/admin/BootOptionConverter.h"
#include "features/admin/CachePartitionConverter.h"
#include "features/admin/LANInformationConverter.h"
#include "features/admin/LANPortNumberConverter.h"
#include "features/admin/MainteLanConverter.h"
#include "features/admin/OnlineSystemParamConverter.h"
#include "features/admin/OnlineTuningParamConverter.h"
#include "features/admin/PasswordConverter.h"
#include "features/admin/PrefetchInformationConverter.h"
#include "features/admin/PrefetchTuningConverter.h"
#include "features/admin/QVAccountReadConverters.h"
#include "features/admin/QVUserLANInformationConverter.h"
#include "features/admin/SwitchConverters.h"
#include "features/admin/TimezoneNTPInfoConverter.h"
#include "features/admin/TuningParamConverter.h"
#include "features/admin/UnitIdentifierConverter.h"
#include "features/copy/KorrithConverters.h"
#include "features/copy/MestrakInformationConverter.h"
#include "features/copy/PairInformationConverter.h"
#include "features/copy/PoolInformationConverter.h"
#include "features/copy/RvrfConverters.h"
#include "features/host/CommandDeviceConverter.h"
#include "features/host/FibreInformationConverter.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/LuMapping.h"
#include "features/host/MappingGuardConverter.h"
#include "features/host/PortOptionConverter.h"
#include "features/host/TargetIdConverter.h"
#include "features/host/WWNHGInformationConverter.h"
#include "features/host/WWNInformationConverter.h"
#include "features/nas/NASLanConverters.h"
#include "features/nas/NASLuManageInfoConverter.h"
#include "features/nas/NASOSConverters.h"
#include "features/statistics/PfmStatisConverter.h"
#include "features/status/AllInformationModels.h"
#include "features/status/DiskDriveAllInfoConverter.h"
#include "features/status/DiskDriveConverter.h"
#include "features/status/DriveResponseDiagConverter.h"
#include "features/status/DriveRestorationConverter.h"
#include "features/status/SpinDownUpConverter.h"
#include "features/volumes/CouplingInformationConverter.h"
#include "features/volumes/DMLUConverter.h"
#include "features/volumes/IntegrationLuConverter.h"
#include "features/volumes/LastLunInfoConverter.h"
#include "features/volumes/LogicalUnitConverter.h"
#include "features/volumes/LuGuardConverter.h"
#include "features/volumes/LuMigrationConverter.h"
#include "features/volumes/ParityCorrectionConverter.h"
#include "features/volumes/QuickFormatConverter.h"
#include "features/volumes/RaidGroupConverter.h"
#include "features/volumes/RaidGroupInformationConverter.h"
#include "features/volumes/TurboLuConverter.h"
#include "features/wizard/NowWZParamConverter.h"

namespace allinfo {

namespace {

using C = const SlotContext &;
using Make = StructConverter *(*)(C);

// Rows marked kAny carry every right bit; all RE500 and QV600 rows use it, while QV700 rows name
// the single right they need.
constexpr unsigned long kAny = kAllRights;

// ---- conditions (revision checks report nothing) ----
bool fibreMode(C c) { return c.unit->isFibreMode(); }
// Each condition gets the slot context and decides whether its row runs; a row with nullptr has no
// condition.
bool notFibreMode(C c) { return !c.unit->isFibreMode(); }
// True unless the unit's revision string starts with '8'.
bool notRevision8(C c) { return c.unit->getMicro(-1)[0] != '8'; }
// versionCompare at or above 0 means the unit's revision is at least the given one.
bool atLeast0508(C c) { return c.unit->versionCompare("0508") >= 0; }
bool atLeastX6X1(C c) { return c.unit->versionCompare("x6x1") >= 0; }
bool atLeastX6X2(C c) { return c.unit->versionCompare("x6x2") >= 0; }
bool atLeastX6X5(C c) { return c.unit->versionCompare("x6x5") >= 0; }
bool atLeastX6X9M(C c) { return c.unit->versionCompare("x6x9/M") >= 0; }
// Both gates must hold: revision at least x6x2 and the LAN port-number check returning 0.
bool portNumberQV600(C c) {
    return atLeastX6X2(c) && revCheck_LANPortNumberChange(c.unit, false) == 0;
}
// Each of these holds when its check returns 0.
bool parityCorrection(C c) { return checkParityCorrectMicroVersion(c.unit, false) == 0; }
bool performanceAll(C c) { return checkPerformanceAllVersion(c.unit) == 0; }
bool mestrak(C c) { return checkMestrakSupportVersion(c.unit, false) == 0; }
bool backendAutodiag(C c) { return revCheck_BackendAutodiagThreshold(c.unit, false) == 0; }
bool userLAN(C c) { return revCheck_QVUserLANChange(c.unit, false) == 0; }
// Inverted: holds only when the login-expand gate returns nonzero, matching setupPageCode, which
// drops page 0x3E/0x80 when the same gate returns 0.
bool noLoginExpand(C c) { return revCheck_iSCSILoginExpand(c.unit, false) != 0; }
bool timeZone(C c) { return revCheck_TimeZone(c.unit, false) == 0; }
bool mainteLAN(C c) { return revCheck_MainteLAN(c.unit, false) == 0; }
bool nncManageLAN(C c) { return revCheck_NNCManageLAN(c.unit, false) == 0; }
bool nasLANInfo(C c) { return revCheck_NASLANInfo(c.unit, false) == 0; }
bool nncBiosUpdate(C c) { return revCheck_NNCBiosUpdate(c.unit, false) == 0; }
bool portNumber(C c) { return revCheck_LANPortNumberChange(c.unit, false) == 0; }
bool krs(C c) { return revCheck_KRS(c.unit, false) == 0; }
bool auditLog(C c) { return revCheck_AuditLog(c.unit, false) == 0; }
bool luMigration(C c) { return revCheck_LUMigration(c.unit, false) == 0; }
bool accounts(C c) { return revCheck_AccountManagement(c.unit, false) == 0; }
bool spinDownUp(C c) { return revCheck_SpinDownUp(c.unit, false) == 0; }

// ---- factories shared by the models ----
StructConverter *fibreNoCondition(C c) {
    // Passes nullptr where the QV700 slot-4 lambda passes the current controller's unit
    // conditions.
    return FibreInformationConverter::create(c.unit, &c.info->fibre_info[0],
                                             &c.info->fibre_info[1], nullptr);
}
// Fills both target-ID entries of controller c.cur and hands over the unit's revision string.
StructConverter *targetId(C c) {
    return TargetIdSystemConverter::create(c.unit, &c.info->target_id[c.cur][0],
                                           &c.info->target_id[c.cur][1], c.unit->getMicro(-1));
}
// RE500 builds the LAN converter directly; QV600 and QV700 use lanEx, which goes through the Ex
// factory with the unit.
StructConverter *lanPlain(C c) { return new LANInformationConverter(&c.info->lan_info[c.cur], 0); }
StructConverter *lanEx(C c) {
    return LANInformationConverterEx::create(c.unit, &c.info->lan_info[c.cur], 0);
}
// Per-controller field, like on_opt below: c.cur picks the entry.
StructConverter *syncCtrl(C c) { return new SyncControlConverter(&c.info->sync_ctrl[c.cur], 0); }
StructConverter *nowWZ(C c) { return new NowWZParamConverter(&c.info->on_opt[c.cur]); }
StructConverter *prefetch(C c) { return new PrefetchInformationConverter(&c.info->prefetch_info); }
StructConverter *verify(C c) { return new OnlineVerifyConverter(&c.info->verify); }
StructConverter *password(C c) {
    return PasswordConverter::createPasswordConverter(c.unit, &c.info->user_reg_info);
}
StructConverter *coupling(C c) { return CouplingInformationConverter::create(c.unit, &c.info->lu_coup); }
// QV600 and QV700 build this through the factory with the unit, QV600 only from x6x1; RE500's slot
// 14 constructs CommandDeviceConverter directly.
StructConverter *commandDevice(C c) { return CommandDeviceConverter::create(c.unit, &c.info->comdev); }
StructConverter *integrationLu(C c) {
    return IntegrationLuInfoConverter::create(c.unit, &c.info->integration_lu);
}
// Used as is by QV700 slot 13; QV600 reaches it only on QV600H through integrationQV600.
StructConverter *integrationLu2(C c) {
    return IntegrationLuInfoConverter2::create(c.unit, &c.info->integration_lu2);
}
// QV600H fills integration_lu2, other QV600 units integration_lu.
StructConverter *integrationQV600(C c) {
    return c.unit->isQV600H() ? integrationLu2(c) : integrationLu(c);
}
StructConverter *lastLu(C c) { return LastLunInfoConverter::create(c.unit, &c.info->last_lu); }
StructConverter *referRvrf(C c) { return ReferRvrfConverter::create(c.unit, &c.info->rvrfsrc); }
// Shared by RE500 slot 19, QV600 slot 32 and QV700 slot 32; the first two gate it on
// parityCorrection, QV700 runs it unconditionally.
StructConverter *parity(C c) {
    return ParityCorrectionConverter::createReferLu(c.unit, &c.info->correctstatus);
}
// Gated by backendAutodiag in all three models, at slots 20, 38 and 49.
StructConverter *responseDiag(C c) {
    return new DriveResponseDiagConverter(c.unit, &c.info->drive_response_diag);
}
// driveStatus and driveInfoEx pass the arrays themselves rather than their address, as the RE500
// rows do with their direct constructors.
StructConverter *driveStatus(C c) { return DiskDriveConverter::create(c.unit, c.info->drive_status); }
StructConverter *driveInfoEx(C c) {
    return DiskDriveAllInfoConverterEx::create(c.unit, c.info->drive_info);
}
StructConverter *turboLu(C c) { return TurboLuConverter::create(c.unit, &c.info->turbo_lu, 1); }
StructConverter *hgOption(C c) {
    return HostGroupOptionConverter::create(c.unit, &c.info->hgopt, 1, nullptr);
}
StructConverter *portOption(C c) { return PortOptionConverter::create(c.unit, &c.info->portopt, nullptr); }
StructConverter *luMapping(C c) {
    return LuMappingListConverter::create(c.unit, &c.info->lumap, 1, nullptr);
}
StructConverter *hgList(C c) { return HostGroupConverter::createHGList(c.unit, &c.info->hg); }
StructConverter *wwnhg(C c) {
    return WWNHGInformationConverter::create(c.unit, &c.info->wwnhg, 1, nullptr);
}
StructConverter *onSysparam(C c) {
    return OnlineSystemParamConverter::create(c.unit, &c.info->on_sysparam);
}
StructConverter *onTuning(C c) { return OnlineTuningParamConverter::create(c.unit, &c.info->on_tuning); }
StructConverter *poolInfo(C c) { return PoolInformationConverter::createPoolInfo(c.unit, &c.info->pool_info); }
StructConverter *pairInfo(C c) { return PairInformationConverter::create(c.unit, &c.info->pair_info); }
StructConverter *pfmStatis(C c) {
    // The converter writes an unsigned long; the record's int gets it after the pass.
    return PfmStatisConverter::create(c.unit, c.cfgWord);
}
StructConverter *luGuard(C c) { return LuGuardInformationConverter::create(c.unit, &c.info->luguard); }
// One class serves two slots: createGetOption fills quickfmtopt, createReferLu fills
// quickfmtstatus.
StructConverter *quickOption(C c) {
    return QuickFormatConverter::createGetOption(c.unit, &c.info->quickfmtopt);
}
StructConverter *quickStatus(C c) {
    return QuickFormatConverter::createReferLu(c.unit, &c.info->quickfmtstatus);
}
// QV600 gates this on revision x6x9/M; QV700 slot 34 runs it unconditionally.
StructConverter *mapGuard(C c) { return MappingGuardConverter::create(c.unit, &c.info->mapguard); }
// QV600 slot 36 and QV700 slot 45 both gate this on userLAN.
StructConverter *userLan(C c) {
    return QVUserLANInformationConverter::create(c.unit, &c.info->qvuser_lan_info, 1);
}
// QV600 also requires revision x6x2 through portNumberQV600; QV700 uses portNumber alone.
StructConverter *portNum(C c) { return LANPortNumberConverter::create(c.unit, &c.info->port_num); }

// ---- RE500 ----
const SlotRow kRE500Mode3[] = {
    {0, nullptr, [](C c) -> StructConverter * { return new DiskDriveConverter(c.info->drive_status); }, kAny},
    {1, nullptr, [](C c) -> StructConverter * { return new DiskDriveAllInfoConverter(c.info->drive_info); }, kAny},
    {2, nullptr, [](C c) -> StructConverter * { return new RaidGroupConverter(c.info->raid, 1); }, kAny},
    {3, nullptr, [](C c) -> StructConverter * { return LogicalUnitConverterRE500::create(c.unit, c.info->lu); }, kAny},
    {4, fibreMode, fibreNoCondition, kAny},
    {5, nullptr, [](C c) -> StructConverter * { return new TurboLuConverter(&c.info->turbo_lu, 1); }, kAny},
    {6, nullptr, targetId, kAny},
    {7, nullptr, lanPlain, kAny},
    {8, notFibreMode, syncCtrl, kAny},
    {9, nullptr, [](C c) -> StructConverter * { return new DiskDriveRestorationConverter(&c.info->rest_info); }, kAny},
    {10, nullptr, prefetch, kAny},
    {11, nullptr, verify, kAny},
    {12, nullptr, password, kAny},
    {13, nullptr, coupling, kAny},
    {14, notRevision8, [](C c) -> StructConverter * { return new CommandDeviceConverter(&c.info->comdev); }, kAny},
    {15, atLeast0508, nowWZ, kAny},
    {16, nullptr, integrationLu, kAny},
    {17, nullptr, lastLu, kAny},
    {18, nullptr, [](C c) -> StructConverter * { return new ReferRvrfConverter(&c.info->rvrfsrc); }, kAny},
    {19, parityCorrection, parity, kAny},
    {20, backendAutodiag, responseDiag, kAny},
};
// The RE500 mode-4 table repeats four mode-3 factories, numbered again from 0.
const SlotRow kRE500Mode4[] = {
    {0, nullptr, targetId, kAny},
    {1, nullptr, lanPlain, kAny},
    {2, notFibreMode, syncCtrl, kAny},
    {3, atLeast0508, nowWZ, kAny},
};

// ---- QV600 (slot 35 stays empty) ----
const SlotRow kQV600Mode3[] = {
    {0, nullptr, driveStatus, kAny},
    {1, nullptr, driveInfoEx, kAny},
    {2, nullptr, [](C c) -> StructConverter * { return RaidGroupConverterEx::create(c.unit, c.info->raid, 1); }, kAny},
    {3, nullptr, [](C c) -> StructConverter * { return LogicalUnitConverterQV600::create(c.unit, c.info->lu); }, kAny},
    {4, fibreMode, fibreNoCondition, kAny},
    {5, nullptr, turboLu, kAny},
    {6, nullptr, lanEx, kAny},
    {7, nullptr, [](C c) -> StructConverter * { return new DiskDriveRestorationConverter(&c.info->rest_info); }, kAny},
    {8, nullptr, prefetch, kAny},
    {9, nullptr, verify, kAny},
    {10, nullptr, password, kAny},
    {11, nullptr, coupling, kAny},
    {12, atLeastX6X1, commandDevice, kAny},
    {13, nullptr, integrationQV600, kAny},
    {14, nullptr, lastLu, kAny},
    {15, nullptr, referRvrf, kAny},
    {16, nullptr, hgOption, kAny},
    {17, nullptr, portOption, kAny},
    {18, nullptr, luMapping, kAny},
    {19, nullptr, [](C c) -> StructConverter * { return WWNInformationConverter::create(c.unit, &c.info->wwn, nullptr); }, kAny},
    {20, nullptr, [](C c) -> StructConverter * { return UnitIdentifierConverter::create(c.unit, &c.info->unit_identifier); }, kAny},
    {21, nullptr, hgList, kAny},
    {22, nullptr, wwnhg, kAny},
    {23, atLeastX6X2, onSysparam, kAny},
    {37, portNumberQV600, portNum, kAny},
    {24, atLeastX6X2, onTuning, kAny},
    {25, atLeastX6X2, [](C c) -> StructConverter * { return TuningParamConverter::create(c.unit, &c.info->tuning); }, kAny},
    {26, nullptr, poolInfo, kAny},
    {27, nullptr, pairInfo, kAny},
    {28, performanceAll, pfmStatis, kAny},
    {29, atLeastX6X5, luGuard, kAny},
    {30, atLeastX6X5, quickOption, kAny},
    {31, atLeastX6X5, quickStatus, kAny},
    {32, parityCorrection, parity, kAny},
    {33, mestrak, [](C c) -> StructConverter * { return MestrakInformationConverter::create(c.unit, &c.info->mestrak); }, kAny},
    {34, atLeastX6X9M, mapGuard, kAny},
    {36, userLAN, userLan, kAny},
    {38, backendAutodiag, responseDiag, kAny},
};
// QV600 mode 4 runs only the LAN row. In mode 3 above rows run in listed order, so slot 37 is
// filled between slots 23 and 24.
const SlotRow kQV600Mode4[] = {
    {0, nullptr, lanEx, kAny},
};

// ---- QV700 (slots 8, 19, 20, 33 and 35 stay empty) ----
const SlotRow kQV700Mode3[] = {
    {0, nullptr, driveStatus, kRight6},
    {1, nullptr, driveInfoEx, kRight6},
    {2, nullptr, [](C c) -> StructConverter * { return RaidGroupInformationConverter::create(c.unit, &c.info->raid_info); }, kRight6},
    {3, nullptr, [](C c) -> StructConverter * { return LogicalUnitConverterQV700::create(c.unit, c.info->lu); }, kRight6},
    {4, nullptr, [](C c) -> StructConverter * {
         // Unlike fibreNoCondition, this row has no fibre-mode condition and passes the current
         // controller's unit conditions.
         return FibreInformationConverter::create(c.unit, &c.info->fibre_info[0], &c.info->fibre_info[1],
                                                  &c.info->unit_conditions[c.cur]);
     }, kRight6},
    {5, nullptr, turboLu, kRight6},
    {6, nullptr, lanEx, kRight6},
    {7, nullptr, [](C c) -> StructConverter * { return DiskDriveRestorationConverterEx::create(c.unit, &c.info->rest_info); }, kRight6},
    {9, nullptr, verify, kRight6},
    {10, nullptr, password, kRight6},
    {11, nullptr, coupling, kRight6},
    {12, nullptr, commandDevice, kRight6},
    {13, nullptr, integrationLu2, kRight6},
    {14, nullptr, [](C c) -> StructConverter * { return BootOptionConverter::create(c.unit, &c.info->boot_opt, 0); }, kRight6},
    {15, nullptr, referRvrf, kRight6},
    {16, nullptr, hgOption, kRight6},
    {17, nullptr, portOption, kRight6},
    {18, noLoginExpand, luMapping, kRight6},
    {21, nullptr, hgList, kRight6},
    {22, nullptr, wwnhg, kRight6},
    {23, nullptr, onSysparam, kRight6},
    {24, nullptr, onTuning, kRight6},
    {25, nullptr, [](C c) -> StructConverter * { return PrefetchTuningConverter::create(c.unit, &c.info->pre_tuning); }, kRight6},
    {26, nullptr, poolInfo, kRight6},
    {27, nullptr, pairInfo, kRight6},
    {28, nullptr, pfmStatis, kRight6},
    {29, nullptr, luGuard, kRight6},
    {30, nullptr, quickOption, kRight6},
    {31, nullptr, quickStatus, kRight6},
    {32, nullptr, parity, kRight6},
    {34, nullptr, mapGuard, kRight6},
    {36, nullptr, [](C c) -> StructConverter * { return DMLUConverter::create(c.unit, &c.info->dm_lu); }, kRight6},
    {37, nullptr, [](C c) -> StructConverter * { return KorrithPairInformationConverter::create(c.unit, &c.info->korrith_info); }, kRight6},
    {38, nullptr, [](C c) -> StructConverter * { return CachePartitionConverter::create(c.unit, &c.info->cache_prt, 1); }, kRight6},
    {39, timeZone, [](C c) -> StructConverter * {
         // One converter fills two fields: the time-zone list and the time information.
         return TimezoneNTPInfoConverter::create(c.unit, &c.info->timezonelist, &c.info->timeinfo);
     }, kRight6},
    {40, mainteLAN, [](C c) -> StructConverter * { return MainteLanConverter::create(c.unit, &c.info->maintelaninfo); }, kRight6},
    {41, mainteLAN, [](C c) -> StructConverter * { return MainteLanAvailableConverter::create(c.unit, &c.info->mainte_avail); }, kRight6},
    {42, nncManageLAN, [](C c) -> StructConverter * { return NNCLANInformationConverter::create(c.unit, &c.info->nnclaninfo); }, kRight6},
    {43, nasLANInfo, [](C c) -> StructConverter * {
         // Gated by nasLANInfo, it fills both the system and user LU lists in one call.
         return NASLuManageInfoConverter::createGet(c.unit, &c.info->systemluall, &c.info->userluall);
     }, kRight6},
    {44, nncBiosUpdate, [](C c) -> StructConverter * { return NASOSStatusConverter::create(c.unit, &c.info->nasosstatus); }, kRight6},
    {45, userLAN, userLan, kRight6},
    {46, portNumber, portNum, kRight6},
    {47, krs, [](C c) -> StructConverter * {
         // Rows 47 and 48 share the krs gate, filling the async pair list and its options.
         return KorrithAsyncPairInformationConverter::create(c.unit, &c.info->krscopy_info);
     }, kRight6},
    {48, krs, [](C c) -> StructConverter * { return KorrithAsyncOptionConverter::create(c.unit, &c.info->krsopt_info, 1); }, kRight6},
    {49, backendAutodiag, responseDiag, kRight6},
    {50, auditLog, [](C c) -> StructConverter * { return QVAuditLogInformationConverter::create(c.unit, &c.info->auditlog_info); }, kRight7},
    {51, luMigration, [](C c) -> StructConverter * { return LuMigrationInformationConverter::create(c.unit, &c.info->lu_migration); }, kRight6},
    {52, accounts, [](C c) -> StructConverter * { return QVAccountRoleConverter::create(c.unit, &c.info->role); }, kRight0},
    {53, accounts, [](C c) -> StructConverter * { return QVAccountListConverter::create(c.unit, &c.info->account); }, kRight0},
    {54, accounts, [](C c) -> StructConverter * { return QVAccountOptionConverter::create(c.unit, &c.info->account_option); }, kRight3},
    {55, spinDownUp, [](C c) -> StructConverter * {
         // Last row of the QV700 mode-3 table, which holds 51 rows.
         return SpinDownUpInformationConverter::createGetSpinDownUp(c.unit, &c.info->spin_downup);
     }, kRight6},
};
// QV700 mode 4 runs only the LAN row under kRight6, the right most mode-3 rows need; rows 50
// (kRight7), 52 and 53 (kRight0) and 54 (kRight3) are the exceptions.
const SlotRow kQV700Mode4[] = {
    {0, nullptr, lanEx, kRight6},
};

template <std::size_t N3, std::size_t N4>
const SlotRow *pick(int mode, int *count, const SlotRow (&m3)[N3], const SlotRow (&m4)[N4]) {
    // Mode 4 returns the second table; any other mode, 3 or not, falls to the mode-3 table. Counts
    // come from the array sizes through the template, so adding a row needs no separate count.
    if (mode == 4) {
        *count = static_cast<int>(N4);
        return m4;
    }
    *count = static_cast<int>(N3);
    return m3;
}

}  // namespace

// RE500: 21 rows in mode 3, 4 in mode 4.
const SlotRow *rowsRE500(int mode, int *count) {
    return pick(mode, count, kRE500Mode3, kRE500Mode4);
}
// QV600: 38 rows in mode 3, 1 in mode 4.
const SlotRow *rowsQV600(int mode, int *count) {
    return pick(mode, count, kQV600Mode3, kQV600Mode4);
}
// QV700: 51 rows in mode 3, 1 in mode 4.
const SlotRow *rowsQV700(int mode, int *count) {
    return pick(mode, count, kQV700Mode3, kQV700Mode4);
}

}  // namespace allinfo
