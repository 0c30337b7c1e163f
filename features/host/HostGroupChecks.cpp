#include "features/host/HostGroupChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/host/HostGroupConverter.h"
#include "features/host/ISCSISlotCounts.h"

namespace {

constexpr int kShortName = 8;
constexpr int kLongName = 16;
// The first revision whose host-group names are 16 characters.
constexpr char kLongNameRevision[] = "x6x9/M";

constexpr int kPortKindFibre = 1;
constexpr int kPortKindISCSI = 3;

int badCtl(int ctl) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
}
int badPort(int port) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
}
int badGroup(int hg) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
}
int noInfo() {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
}

}  // namespace

int checkHGNameLen(Unit *unit, int *length) {
    int max = kShortName;
    if (unit != nullptr && unit->versionCompare(kLongNameRevision) >= 0) {
        max = kLongName;
    }
    if (length != nullptr) {
        *length = max;
    }
    return 0;
}

int checkCreateHGParam(int ctl, int port, int hg, const HGConfig *info, Unit *unit) {
    if (ctl < 0 || ctl > 1)
        return badCtl(ctl);
    if (port < 0 || port > 3)
        return badPort(port);
    if (hg < 0 || hg > 127)
        return badGroup(hg);
    if (info == nullptr)
        return noInfo();
    return HostGroupConverter::checkHGName(info->hgname, unit);
}

int checkHGspecificationParam(int ctl, int port, int hg, const void *info) {
    if (ctl < 0 || ctl > 1)
        return badCtl(ctl);
    if (port < 0 || port > 3)
        return badPort(port);
    if (hg < 0 || hg > 254)
        return badGroup(hg);
    if (info == nullptr)
        return noInfo();
    return 0;
}

int checkHGParam(Unit *unit, int, int port, int hg) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (port >= unit->getMaxPort())
        return badPort(port);
    if (hg > 127)
        return badGroup(hg);
    return 0;
}

int checkHGParamQV700(Unit *unit, int, int port, int hg) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (port >= unit->getMaxPort())
        return badPort(port);
    if (hg >= unit->getMaxHGCount())
        return badGroup(hg);
    return 0;
}

int checkHGParamQV700Ex(Unit *unit, int ctl, int port, int hg) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (port >= unit->getMaxPort())
        return badPort(port);
    int limit = unit->getMaxHGCount();
    if (revCheck_iSCSILoginExpand(unit, false) == 0) {
        switch (unit->getPortKind(ctl, port)) {
            case kPortKindFibre:
                break;
            case kPortKindISCSI:
                limit = getiSCSITargetMaxCount(unit);
                break;
            default:
                return 0;
        }
    }
    if (hg >= limit)
        return badGroup(hg);
    return 0;
}
