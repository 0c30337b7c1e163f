// One line per declared record.
#include "bridge/records/Declared.h"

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
};
} // namespace

const Record *const *declaredRecords(std::size_t *n) {
    *n = sizeof kDeclared / sizeof kDeclared[0];
    return kDeclared;
}

} // namespace brelmoxj
