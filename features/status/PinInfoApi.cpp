// Pinned-data API: the per-LU counts (QV_GetPinInfo2), the counts with the
// sums over unified LUs (QV_GetIntegrationPinInfo), the time estimate of
// RE500 (QV_GetPinInfoGetTime), and QV_GetPinInfo, which every model refuses.
//
// Each runs the status frame: entry line, argument check, unit (with the
// caller's session where it takes one), model gates, controller selection,
// one converter, exit line; exhausted memory (or a model without a
// converter class) gives 0xFFFF without an exit line.
#include <cstdint>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/status/IntegrationPinInfo.h"
#include "features/status/PINConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Bytes per second the pinned data is taken at: over LAN, over the serial line.
constexpr std::uint64_t kRateLan = 1250000;
constexpr std::uint64_t kRateSerial = 1200;

// The command's LUN of a RE500 is one byte.
constexpr int kMaxLun = 255;

}  // namespace

int QV_GetPinInfo2(const char *unit_name, const QVSessionInfo *session, int *counts) {
    return apiCall("QV_GetPinInfo2", {apiWord(unit_name), apiWord(session), apiWord(counts)}, [&] {
        if (counts == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        int rc = unit.start(unit_name, session);
        if (rc != 0)
            return rc;
        std::unique_ptr<StructConverter> conv;
        if (unit->getQVType() == QV_TYPE_RE500) {
            const int subpage = unit->is128LUMode() ? kPinSubpage128 : kPinSubpage;
            conv.reset(new PINConverter2(subpage, unit->getMaxLU(), counts));
        } else {
            conv.reset(PINConverter2Ex::create(unit.get(), counts));
        }
        null_check(conv.get());
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_GetIntegrationPinInfo(const char *unit_name, const QVSessionInfo *session,
                             PINInformation *info) {
    return apiCall(
        "QV_GetIntegrationPinInfo", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            ApiUnit unit;
            int rc = unit.start(unit_name, session);
            if (rc != 0)
                return rc;
            std::unique_ptr<IntegrationPinInfo> conv(IntegrationPinInfo::create(unit.get(), info));
            null_check(conv.get());
            rc = unit->modeSense(conv.get(), -1);
            // An array without pinned-data pages answers 5/95/36: no pinned data.
            return rc == QV_CHECK_CONDITION(0x05, 0x95, 0x36) ? 0 : rc;
        });
}

int QV_GetPinInfoGetTime(const char *unit_name, int lun, int *minutes) {
    return apiCall(
        "QV_GetPinInfoGetTime", {apiWord(unit_name), apiWord(lun), apiWord(minutes)}, [&] {
            ApiUnit unit;
            int rc = unit.open(unit_name, nullptr);
            if (rc != 0)
                return rc;
            if (minutes == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            if (unit->getQVType() > QV_TYPE_RE500)
                return QV_ERR_UNSUPPORTED_DEVICE;
            // A LUN the command cannot carry is refused, not cut to its low byte.
            if (lun < 0 || lun > kMaxLun)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lun = %d", lun);
            rc = unit.initialize();
            if (rc == 0)
                rc = checkPinInfoVersion(unit.get());
            if (rc != 0)
                return rc;
            std::uint64_t total = 0;
            PINConverter conv(lun, &total);
            rc = unit->diagnostic(&conv, -1);
            if (rc != 0)
                return rc;
            const std::uint64_t rate = unit->getInitID() == QV_CONNECT_LAN ? kRateLan : kRateSerial;
            *minutes = static_cast<int>(total / rate / 60 + 1);
            return 0;
        });
}

int QV_GetPinInfo(const char *unit_name, int lun, int *count) {
    return apiCall("QV_GetPinInfo", {apiWord(unit_name), apiWord(lun), apiWord(count)}, [&] {
        if (count == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = unit.open(unit_name, nullptr);
        if (rc != 0)
            return rc;
        return unit->getQVType() > QV_TYPE_RE500 ? QV_ERR_UNSUPPORTED_DEVICE
                                                 : QV_ERR_UNSUPPORTED_MICRO;
    });
}
