// One line per declared record.
#include "bridge/records/Declared.h"

#include "bridge/records/Accounts.h"
#include "bridge/records/Alerts.h"
#include "bridge/records/Network.h"
#include "bridge/records/Registry.h"
#include "bridge/records/Session.h"
#include "bridge/records/Settings.h"

namespace brelmoxj {

namespace {
constexpr const Record *kDeclared[] = {
    &records::QVSessionInfo,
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
};
} // namespace

const Record *const *declaredRecords(std::size_t *n) {
    *n = sizeof kDeclared / sizeof kDeclared[0];
    return kDeclared;
}

} // namespace brelmoxj
