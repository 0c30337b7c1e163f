// The LU mapping of one host group: QV_GetLuMappingList, QV_SetLuMappingList
// and the check of the caller's entries.
#include <cstring>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostFrame.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/LuMappingHGListConverter.h"
#include "features/status/UnitConditionConverter.h"

// Every entry that is not -1 must be an LU of the unit.
int chkParam_LuMappingHGInfo(Unit *unit, LuMappingHGInfo *info) {
    for (int h = 0; h < QV_LUMAP_HLUNS; ++h) {
        const int lu = info->lu[h];
        if (lu == -1)
            continue;
        const int rc = checkLUN(unit, lu);
        if (rc != 0)
            return apiFail(rc, "Invalid Parameter(lu[%d] = %d)", h, lu);
    }
    return 0;
}

namespace {

// Host groups above 0 need this revision.
const char kHostGroupRevision[] = "0652";
// The port is neither fibre channel nor iSCSI.
constexpr int kNoHostPort = 4210;

// Steps shared by the read and the write once the arguments passed: the unit,
// its model and controller, the port and group limits of the model.
int startGroupCall(ApiUnit &unit, const char *name, const QVSessionInfo *s, int ctl, int port,
                   int hg) {
    int rc = hostapi::startUnit(unit, name, s);
    if (rc != 0)
        return rc;
    return hostapi::isQV700(unit) ? checkHGParamQV700Ex(unit.get(), ctl, port, hg)
                                  : checkHGParam(unit.get(), ctl, port, hg);
}

// QV700 and QV600H: the port must be mounted (304).
int checkPortMounted(ApiUnit &unit, int ctl, int port) {
    if (!hostapi::isQV700(unit) && !unit->isQV600H())
        return 0;
    UnitCondition condition;
    std::memset(&condition, 0, sizeof condition);
    const int rc = getUnitCondition(unit.get(), &condition);
    if (rc != 0)
        return rc;
    if (isAvailablePort(ctl, port, unit.get(), &condition) != 1) {
        return apiFail(304,
                       "Invalid Parameter : The specified port is not available because it is "
                       "physically unequipped, ctl = %d, port = %d",
                       ctl, port);
    }
    return 0;
}

bool belowGroupRevision(const ApiUnit &unit, int hg) {
    return hg > 0 && unit->versionCompare(kHostGroupRevision) < 0;
}

}  // namespace

int QV_GetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                        int *mapping_mode, LuMappingHGInfo *info) {
    return apiCall(
        "QV_GetLuMappingList",
        {apiWord(name), apiWord(s), apiWord(ctl), apiWord(port), apiWord(hgno),
         apiWord(mapping_mode), apiWord(info)},
        [&] {
            if (mapping_mode == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mapping_mode = NULL");
            }
            int rc = checkHGspecificationParam(ctl, port, hgno, info);
            if (rc != 0)
                return rc;
            ApiUnit unit;
            rc = startGroupCall(unit, name, s, ctl, port, hgno);
            if (rc != 0)
                return rc;
            if (belowGroupRevision(unit, hgno)) {
                return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                               unit->getMicro(-1));
            }
            rc = checkPortMounted(unit, ctl, port);
            if (rc != 0)
                return rc;
            std::unique_ptr<LuMappingHGListConverter> conv(LuMappingHGListConverter::create(
                unit.get(), ctl, port, hgno, 0, mapping_mode, info));
            return unit->modeSense(conv.get(), -1);
        });
}

int QV_SetLuMappingList(const char *name, const QVSessionInfo *s, int ctl, int port, int hgno,
                        int ctrl_flag, LuMappingHGInfo *info) {
    return apiCall(
        "QV_SetLuMappingList",
        {apiWord(name), apiWord(s), apiWord(ctl), apiWord(port), apiWord(hgno), apiWord(ctrl_flag),
         apiWord(info)},
        [&] {
            int rc = checkHGspecificationParam(ctl, port, hgno, info);
            if (rc != 0)
                return rc;
            ApiUnit unit;
            rc = startGroupCall(unit, name, s, ctl, port, hgno);
            if (rc != 0)
                return rc;
            if (belowGroupRevision(unit, hgno)) {
                return apiFail(QV_ERR_UNSUPPORTED_MICRO,
                               "Unsupported Version : Version = %s, hgno = %d", unit->getMicro(-1),
                               hgno);
            }
            rc = chkParam_LuMappingHGInfo(unit.get(), info);
            if (rc == 0)
                rc = checkPortMounted(unit, ctl, port);
            if (rc != 0)
                return rc;
            if (hostapi::isQV700(unit) && unit->getFibrePortKind(ctl, port) != 1 &&
                unit->getiSCSIPortKind(ctl, port) != 1) {
                unit->outputPortKind();
                apiFail(kNoHostPort, "The fibre channel port or iSCSI port is not mounted.");
                apiTraceOut("Specified CTL = %d, Port = %d", ctl, port);
                return kNoHostPort;
            }
            std::unique_ptr<LuMappingHGListConverter> conv(LuMappingHGListConverter::create(
                unit.get(), ctl, port, hgno, ctrl_flag, nullptr, info));
            return unit->modeSelect(conv.get(), -1);
        });
}
