#include "features/host/HostGroupChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"

int checkHGspecificationParam(int ctl, int port, int hg, const void *info) {
    if (ctl < 0 || ctl > 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
    if (port < 0 || port > 3)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    if (hg < 0 || hg > 254)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    if (info == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    return 0;
}

int checkHGParam(Unit *unit, int, int port, int hg) {
    if (port >= unit->getMaxPort())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    if (hg > 127)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    return 0;
}

int checkHGParamQV700Ex(Unit *unit, int ctl, int port, int hg) {
    if (port >= unit->getMaxPort())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    int limit = unit->getMaxHGCount();
    if (revCheck_iSCSILoginExpand(unit, false) == 0) {
        switch (unit->getPortKind(ctl, port)) {
            case 1:
                break;
            case 3:
                limit = getiSCSITargetMaxCount(unit);
                break;
            default:
                return 0;
        }
    }
    if (hg >= limit)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    return 0;
}
