// The whole-array LU mapping functions and the mapping-mode switch.
#include <cstring>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "features/host/HostFrame.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"

int QV_GetLuMappingListAll(const char *name, const QVSessionInfo *s, LuMapping *info) {
    return apiCall("QV_GetLuMappingListAll", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        // This check comes before the unit is started, so a null record opens nothing.
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = hostapi::startUnit(unit, name, s);
        if (rc != 0)
            return rc;
        if (hasExtendedLogin(unit.get())) {
            // Port by port: what no port fills reads -1.
            std::memset(info, 0xFF, sizeof *info);
            return getLuMappingListInformation(unit.get(), info);
        }
        // Without the extended login function, one 3E/80 read fills the whole record, and no
        // condition record is passed for a read.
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
        // The record check and the all-ports condition read both come before any write, and the
        // first failure returns before a converter exists.
        if (rc == 0)
            rc = chkParam_LuMapping(unit.get(), info);
        UnitCondition condition;
        if (rc == 0)
            rc = hostapi::readConditionForAllPorts(unit.get(), &condition);
        if (rc != 0)
            return rc;
        // What the read takes from 3E/95 port by port is written back the
        // same way: 3E/80 holds only 128 host groups per port.
        if (hasExtendedLogin(unit.get()))
            return setLuMappingListInformation(unit.get(), info, true, true);
        // This uses mode 2 and the condition read above; on QV type 4, create also sets the port
        // and host-group limits before the write.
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
        // Any non-zero mode means on. On a QV700 only the 3E/67 mode byte changes; elsewhere a
        // change of mode also rewrites every 3E/80 entry as -1.
        std::unique_ptr<MappingModeConverter> conv(MappingModeConverter::create(unit.get(), mode));
        return unit->modeSelect(conv.get(), -1);
    });
}
