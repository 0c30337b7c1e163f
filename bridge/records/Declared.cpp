// One line per declared record.
#include "bridge/records/Declared.h"

#include "bridge/records/Accounts.h"
#include "bridge/records/Alerts.h"
#include "bridge/records/Network.h"
#include "bridge/records/Registry.h"
#include "bridge/records/Session.h"
#include "bridge/records/Statistics.h"
#include "bridge/records/DriveSettings.h"
// unit condition and information, drives, SATA settings, traces, pinned data
#include "bridge/records/UnitStatus.h"
// the parts list
#include "bridge/records/PartsList.h"
// the RAID-group/LU file read back
#include "bridge/records/RaidLuFile.h"
#include "bridge/records/Copies.h"
#include "bridge/records/Iscsi.h"
#include "bridge/records/HostParameters.h"
#include "bridge/records/FibrePorts.h"
#include "bridge/records/HostGroups.h"
#include "bridge/records/ResidentLu.h"
#include "bridge/records/Pools.h"
#include "bridge/records/Unified.h"
#include "bridge/records/Formatting.h"
#include "bridge/records/Volumes.h"
#include "bridge/records/Settings.h"
// microprogram and enclosure firmware
#include "bridge/records/Firmware.h"
// NAS node controllers
#include "bridge/records/Nas.h"
// setup wizard
#include "bridge/records/Wizard.h"
// performance snapshots, LU command counters, report selections
#include "bridge/records/Performance.h"
#include "bridge/records/PerformanceGraph.h"
// the whole array in one record
#include "bridge/records/AllInformation.h"

namespace brelmoxj {

namespace {
// Holds every record the bridge declares, as pointers to the Record objects from the headers
// included above, grouped under the same headings. constexpr requires each address to be a
// constant expression, so every records:: entry must name an object with static storage duration.
// A name whose header isn't included stops the build. A record declared in a header but missing
// here is not among the records declaredRecords returns. QVUnitParam here is the Java-side name of
// the C type UnitParam in Converters.h.
constexpr const Record *kDeclared[] = {
    &records::QVSessionInfo,
    // maintenance statistics
    &records::StatisticalController,
    &records::StatisticalHostCommand_Info,
    &records::StatisticalHostCommand,
    &records::StatisticalCommandStatus_Info,
    &records::StatisticalCommandStatus,
    &records::StatisticalCachePartition,
    &records::StatisticalCache,
    &records::StatisticalWriteAfter_PDEVInfo,
    &records::StatisticalWriteAfter,
    &records::StatisticalDriveRestoration,
    &records::StatisticalCacheMemory,
    &records::StatisticalDrive_Info,
    &records::StatisticalDrive,
    &records::StatisticalHostSpc_Info,
    &records::StatisticalHostSpc,
    &records::StatisticalDriveSpc,
    &records::StatisticalDriveFpc_Info,
    &records::StatisticalDriveFpc,
    &records::StatisticalDriveDma_Error,
    &records::StatisticalDriveDma,
    &records::StatisticalHostDma,
    &records::StatisticalHontai,
    &records::StatisticalShuuhen,
    &records::StatisticalDual,
    &records::StatisticalFibre_Info,
    &records::StatisticalFibre,
    &records::StatisticalUnit,
    &records::StatisticalDriveError_LimitInfo,
    &records::StatisticalDriveError_Info,
    &records::StatisticalDriveError,
    &records::StatisticalInformation,
    // drive settings and spin-down
    &records::DiskDriveRestoration,
    &records::Threshold,
    &records::WarningInfo,
    &records::DriveResponseDiag,
    &records::SpinDownUpRGInfo,
    &records::SpinDownUpLuInfo,
    &records::SpinDownUpInformation,
    // unit condition and information, drives, SATA settings, traces, pinned data
    &records::CacheStatus,
    &records::NNCExtensionSlotStatus,
    &records::NNCPartsStatus,
    &records::UnitCondition,
    &records::BaseInformation,
    &records::LogicalInformation,
    &records::PhysicalInformation,
    &records::UnitInformation,
    &records::CTLPortKind,
    &records::DiskDrive,
    &records::DiskDriveInformation,
    &records::SweepInfo,
    &records::DriveFlashInfo,
    &records::SmartInfo,
    &records::SATADriveInformation,
    &records::SATADriveRestoration,
    &records::WebTrace,
    &records::AutoDump,
    &records::PINInformation,
    // the parts list
    &records::VendorInfo,
    &records::PartsList,
    // the RAID-group/LU file read back
    &records::SpareDisk,
    &records::RaidLUInformation,
    // snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration
    &records::PoolDetailCapa,
    &records::PoolCtlCapa,
    &records::PairCreateTime,
    &records::MirrorLUInfo,
    &records::PairLUInfo,
    &records::PairInfo,
    &records::KorrithLuInfo,
    &records::KorrithPairInformation,
    &records::KorrithAsyncOption,
    &records::DateTime,
    &records::QVApiTime,
    &records::KorrithAsyncLuInfo,
    &records::KorrithAsyncCTGCTLInfo,
    &records::KorrithAsyncCTGInfo,
    &records::KorrithAsyncPairInformation,
    &records::RvrfSrcPath,
    &records::RvrfSrcArrayUnit,
    &records::RvrfSrcInfo,
    &records::RemoteDeviceInformation,
    &records::MestrakLuInfo,
    &records::MestrakInformation,
    &records::LuGuard,
    &records::LuGuardInformation,
    &records::LuAccessLevel,
    &records::LuMigrationReserveLUInfo,
    &records::LuMigrationPairInfo,
    &records::LuMigrationInformation,
    &records::LuMigrationReserveLU,
    &records::LuMigrationRequestPairInfo,
    &records::RequestLuMigration,
    &records::LuMigrationState,
    // iSCSI ports, iSNS, ping, targets, initiators and CHAP users
    &records::QViSCSIPortPortInfo,
    &records::QViSCSIPortCTLInfo,
    &records::QViSCSIPortInformation,
    &records::QViSNSPortInfo,
    &records::QViSNSCTLInfo,
    &records::QViSNSInformation,
    &records::QViSCSIPingPort,
    &records::QViSCSIPingCTL,
    &records::QViSCSIPing,
    &records::QViSCSITargetInfo,
    &records::QViSCSITargetPortInfo,
    &records::QViSCSITargetCTLInfo,
    &records::QViSCSITargetInformationAll,
    &records::DeleteiSCSITarget,
    &records::QViSCSIInitiatorInfo,
    &records::QViSCSIInitiatorPortInfo,
    &records::QViSCSIInitiatorCTLInfo,
    &records::QViSCSIInitiatorInformationAll,
    &records::QViSCSILoginInitiatorInfo,
    &records::QViSCSILoginInitiatorPortInfo,
    &records::QViSCSILoginInitiatorCTLInfo,
    &records::QViSCSILoginInitiatorInformationAll,
    &records::QViSCSICHAPUserInfo,
    &records::QViSCSICHAPUserPortInfo,
    &records::QViSCSICHAPUserCTLInfo,
    &records::QViSCSICHAPUserInformationAll,
    // host-group parameter tables
    &records::PlatFormID,
    &records::AlternatePathID,
    &records::FailOverID,
    &records::SpecialModeID,
    &records::HGParameterID,
    &records::FailoverInfo,
    &records::AlternatePathInfo,
    &records::PlatformInfo,
    &records::SpecialmodeInfo,
    &records::HGParameterList,
    // WWN tables, fibre-channel ports, target IDs and command devices
    &records::WWNPermInfo,
    &records::WWNPortInfo,
    &records::WWNCtlInfo,
    &records::WWNInformation,
    &records::WWNHostInfo,
    &records::WWNHGPortInfo,
    &records::WWNHGCtlInfo,
    &records::WWNHGInformation,
    &records::FibreInformationConnector,
    &records::FibreInformationPort,
    &records::FibreInformationSfc,
    &records::FibreInformationPermission,
    &records::FibreInformationSecurity,
    &records::FibreInformation,
    &records::TargetLunList,
    &records::TargetConfig,
    &records::TargetId,
    &records::CmdDevInfo,
    &records::CommandDevice,
    // host groups, their options and the LU mapping
    &records::HGInfo,
    &records::HGPortInfo,
    &records::HGCtlInfo,
    &records::HGList,
    &records::HGConfig,
    &records::DeleteHGPortList,
    &records::DeleteHGCtlList,
    &records::DeleteHGList,
    &records::InitHGPortList,
    &records::InitHGCtlList,
    &records::InitHGList,
    &records::HGOptionValidIndex,
    &records::HGOptionInfo,
    &records::HGOptionPortInfo,
    &records::HGOptionCtlInfo,
    &records::HGOption,
    &records::PortOptionValidIndex,
    &records::PortOptionCtlInfo,
    &records::PortOption,
    &records::LuMappingHGInfo,
    &records::LuMappingPortInfo,
    &records::LuMappingCtlInfo,
    &records::LuMapping,
    &records::MappingGuardList,
    // cache-resident and differential-management LUs
    &records::TurboLu_info,
    &records::TurboLu,
    &records::DMLUDetail,
    &records::DMLUInformation,
    // pools and virtual volumes
    &records::PoolDetailInfo,
    &records::PoolCtlInfo,
    &records::PoolInfo,
    &records::PoolLuAddList,
    &records::ChgPoolInfo,
    // unified and coupled LUs
    &records::IntegrationLUSet,
    &records::UniteLU,
    &records::IntegrationLUInfo,
    &records::UniteLU2,
    &records::IntegrationLUInfo2,
    &records::CouplingLU,
    &records::CouplingInfo,
    // LU formatting, quick format and parity correction
    &records::LuFormatStatus,
    &records::LuFormatStatusList,
    &records::FormatList,
    &records::FormatStatus,
    &records::FormatStatusList,
    &records::QuickFormatOption,
    &records::QuickFormatList,
    &records::QuickFormatStatus,
    &records::QuickFormatStatusList,
    &records::ParityCorrectionList,
    &records::CorrectionLuStatus,
    &records::ParityCorrectionStatusList,
    // RAID groups and logical units
    &records::RaidGroup,
    &records::RgDetail,
    &records::RgDriveInfo,
    &records::RaidGroupInformation,
    &records::CreateRgDrive,
    &records::CreateRaidGroup,
    &records::AreaInfo,
    &records::RGAreaInformation,
    &records::DriveReconstructInformation,
    &records::LogicalUnit,
    &records::LUReallocInfo,
    // registry, discovery, array users, home files and time
    &records::QVUnitParam, &records::DiscoverEntry, &records::DiscoverUnit, &records::QVUserInfo,
    &records::QVUserRegist, &records::GUIInitialize, &records::QVLabel, &records::QVTime,
    // system, tuning and cache settings
    &records::BootOption, &records::OnlineSystemParam, &records::SystemParamCtl, &records::PrefetchInformation,
    &records::OnlineVerify, &records::OnlineTuningParam, &records::MultiStreamInfo, &records::LUTuning,
    &records::TuningParam, &records::PrefetchTuning, &records::PrefetchTuningLURange, &records::PrefetchLUInfo,
    &records::CachePartition, &records::CachePartitionDetail, &records::LuCachePartition, &records::UnitIdentifier,
    &records::ControllerInfo, &records::ModeSelSns_Page0A,
    // LAN, maintenance LAN, ports, transfer control and time
    &records::LANInformation, &records::LanDetail, &records::LANInformationEx, &records::QVUserLANDetail,
    &records::QVUserLANInformation, &records::SyncPort, &records::SyncControl, &records::LANPortNumberCtl,
    &records::LANPortNumber, &records::MainteLanInfoDetail, &records::MainteIPAddress, &records::MainteLanInfo,
    &records::MainteHostAddress, &records::MainteLanAvailableList, &records::TimeZoneInfo, &records::NTPServer,
    &records::TimeInfo, &records::TimeZoneList,
    &records::ConstiteLanInfo,
    // accounts, roles, rights, account options and the audit log
    &records::QVAuditLogSyslogServer, &records::QVAuditLogSyslogServerInfo, &records::QVAuditLogInternalLog,
    &records::QVAuditLogInformation, &records::QVAuditLogInit, &records::QVAccountLogin,
    &records::QVAccountLogout, &records::ForcedLogoutInfo, &records::QVAccountDelete,
    &records::OwnUserPassword, &records::QVAccountBaseInfo, &records::QVAccountInfo,
    &records::QVAccountInfoList, &records::QVAccountRole, &records::QVAccountRoleInformation,
    &records::OwnUserPermission, &records::AccountOptionInfo, &records::AccountAdditionalInfo,
    &records::AccountOption, &records::QVAccountUserInformation,
    // alerts
    &records::EmailInfo, &records::ExProgramInfo, &records::ExProgramDirect, &records::SnmpConfigInformation,
    &records::AlertCheckUser,
    // microprogram and enclosure firmware
    &records::MicroFileInformation, &records::MicroReplaceInformation, &records::ENCDownloadOption,
    &records::ENCReplaceTime, &records::ENCRevision, &records::ENCMicroRevision, &records::ENCMicroInformation,
    &records::ENCStatus, &records::ENCUnitStatus, &records::ENCCTUStatus, &records::ENCStatusList,
    // NAS node controllers
    &records::NNCLANInformationDetail, &records::NNCLANInformation, &records::NASSystemLU, &records::NASSystemLUSize,
    &records::NASSystemLUAll, &records::NASUserLU, &records::NASUserLUAll, &records::NNCBiosRevision,
    &records::NNCBiosRevisionList, &records::NNCBiosDownloadStatus, &records::NASOSControl, &records::NASOSStatus,
    &records::NASOSStatusList, &records::NNCUpgradeStatus, &records::NNCUpgradeStatusList,
    &records::NASManageLanDetail, &records::NASManageLANInfo,
    // setup wizard, its target-ID tables, current wizard settings, LU wizard text
    &records::WZTargetLunList, &records::WZTargetConfig, &records::WZTargetId, &records::WZDualConfig,
    &records::WZDriveCapacity, &records::WZOption, &records::WZEnhancedOption, &records::WZPortOption,
    &records::WZModeParam, &records::WZInquiry, &records::WZPortType, &records::WZRomResponse,
    &records::WZControllerOption, &records::WZLanConfig, &records::WZSyncPort, &records::WZSyncControl,
    &records::WizardParam, &records::NowWZPortOptions, &records::NowWZCtrlId, &records::NowWZParameter,
    &records::LuWZSetContents,
    // performance snapshots, LU command counters, report selections
    &records::CommandAll_Info,
    &records::LuEx_CommandInfo,
    &records::LuEx_Info,
    &records::CachePartitionAll_Info,
    &records::CacheBusAll_Info,
    &records::DriveAll_Info,
    &records::ProcessorAll_Info,
    &records::VUCommandAll_Info,
    &records::VUError_Info,
    &records::VUDataAll_Info,
    &records::PerformanceAll,
    &records::StatisticalCommand_Info,
    &records::StatisticalCommand,
    &records::PerformanceOutputSpecifyInfo,
    // performance graph data, sample store, CSV export
    &records::PerformanceCollectGraphBase,
    &records::PerformanceCollectGraphPort,
    &records::PerformanceCollectGraphLU,
    &records::PerformanceCollectGraphRG,
    &records::PerformanceCollectGraphBackend,
    &records::PerformanceCollectGraphDrive,
    &records::PerformanceCollectGraphCache,
    &records::PerformanceCollectGraphProcessor,
    &records::PerformanceCollectGraphDriveOpr,
    &records::PerformanceCollectGraphCache2,
    &records::PerformanceCollectGraphLUEx,
    &records::PerformanceCollectGraphCachePartition,
    &records::PerformanceCollectGraphVUBase,
    &records::PerformanceCollectGraphVUPort,
    &records::PerformanceCollectGraphVULU,
    &records::PerformanceCollectGraph,
    &records::PerformanceTime,
    &records::PerformanceMngInfo,
    &records::PerformanceCSVOutputOpt,
    // the whole array in one record
    &records::ArrayAllInformation,
};
} // namespace

// n is dereferenced unconditionally, so the caller must pass a non-null pointer to writable
// storage. The count is fixed at compile time by sizeof. For example, with three 8-byte pointers,
// sizeof kDeclared is 24 and 24 / 8 gives 3.
const Record *const *declaredRecords(std::size_t *n) {
    *n = sizeof kDeclared / sizeof kDeclared[0];
    // The array decays to a pointer to its first element. It has static storage for the whole
    // program, so the pointer stays valid after return. Both levels are const, so the caller may
    // not write through it, and it owns nothing to free.
    return kDeclared;
}

} // namespace brelmoxj
