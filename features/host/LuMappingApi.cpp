// The whole-array LU mapping functions and the mapping-mode switch.
#include <cstring>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/RevisionGates.h"
#include "features/host/HostFrame.h"
#include "features/host/LuMapping.h"
#include "features/status/UnitConditionConverter.h"

namespace {

// The array has neither a fibre-channel nor an iSCSI port.
constexpr int kNoHostPort = 4210;

bool extendedLogin(Unit *unit) {
    return revCheck_iSCSILoginExpand(unit, false) == 0;
}

}  // namespace

int QV_GetLuMappingListAll(const char *name, const QVSessionInfo *s, LuMapping *info) {
    return apiCall("QV_GetLuMappingListAll", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = hostapi::startUnit(unit, name, s);
        if (rc != 0)
            return rc;
        if (extendedLogin(unit.get())) {
            // Port by port: what no port fills reads -1.
            std::memset(info, 0xFF, sizeof *info);
            return getLuMappingListInformation(unit.get(), info);
        }
        std::unique_ptr<LuMappingListConverter> conv(
            LuMappingListConverter::create(unit.get(), info, 1, nullptr));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetLuMappingListAll(const char *name, const QVSessionInfo *s, LuMapping *info) {
    return apiCall("QV_SetLuMappingListAll", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = hostapi::startUnit(unit, name, s);
        if (rc == 0)
            rc = chkParam_LuMapping(unit.get(), info);
        UnitCondition condition;
        std::memset(&condition, 0, sizeof condition);
        if (rc == 0 && (hostapi::isQV700(unit) || unit->isQV600H()))
            rc = getUnitCondition(unit.get(), &condition);
        if (rc != 0)
            return rc;
        if (hostapi::isQV700(unit)) {
            if (!unit->getFibreConnect() && !unit->getiSCSIConnect()) {
                return apiFail(kNoHostPort, "The fibre channel port or iSCSI port is not mounted.");
            }
            // What the read takes from 3E/95 port by port is written back the
            // same way: 3E/80 holds only 128 host groups per port.
            if (extendedLogin(unit.get()))
                return setLuMappingListInformation(unit.get(), info, true, true);
        }
        std::unique_ptr<LuMappingListConverter> conv(
            LuMappingListConverter::create(unit.get(), info, 2, &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_ChangeMappingMode(const char *name, const QVSessionInfo *s, int mode) {
    return apiCall("QV_ChangeMappingMode", {apiWord(name), apiWord(s), apiWord(mode)}, [&] {
        ApiUnit unit;
        int rc = hostapi::startUnit(unit, name, s);
        if (rc != 0)
            return rc;
        std::unique_ptr<MappingModeConverter> conv(MappingModeConverter::create(unit.get(), mode));
        return unit->modeSelect(conv.get(), -1);
    });
}
