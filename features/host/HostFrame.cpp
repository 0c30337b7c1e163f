/*
 * Implements the unit and port steps shared by the host-connectivity functions. Each step returns
 * 0 or the code it logged, so callers chain them and stop at the first non-zero code.
 * startGroupCall checks the addressing before it resolves the unit, and checks the model limits
 * after. readsPortCondition decides whether the unit condition is read at all. Only QV700 checks
 * the kind of each port.
 */
#include "features/host/HostFrame.h"

#include <cstring>

#include "brelmox/host.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupChecks.h"
#include "features/common/UnitConditionConverter.h"

namespace hostapi {

namespace {

// The first microprogram with host groups other than 0.
constexpr char kGroupRevision[] = "0652";

// Both requireHostPort and requireAnyHostPort use this text, so the two failures read the same.
constexpr char kNoHostPort[] = "The fibre channel port or iSCSI port is not mounted.";

}  // namespace

// Every host-group function passes through here, so QV600 is the lowest model any of them accepts.
int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    return unit.start(name, s, QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
}

int checkGroupOfModel(Unit *unit, int ctl, int port, int hg) {
    return isQV700(unit) ? checkHGParamQV700Ex(unit, ctl, port, hg)
                         : checkHGParam(unit, ctl, port, hg);
}

int startGroupCall(ApiUnit &unit, const char *name, const QVSessionInfo *s, int ctl, int port,
                   int hg, const void *info) {
    // The addressing check needs no unit, so bad arguments are refused before the unit is
    // resolved. The model check uses unit.get(), so it runs only after startUnit returned 0.
    int rc = checkHGspecificationParam(ctl, port, hg, info);
    if (rc == 0)
        rc = startUnit(unit, name, s);
    return rc != 0 ? rc : checkGroupOfModel(unit.get(), ctl, port, hg);
}

int requireGroupRevision(Unit *unit, int hg, bool namesGroup) {
    // A group number of 0 or below passes without reading the microprogram revision.
    if (hg <= 0 || unit->versionCompare(kGroupRevision) >= 0)
        return 0;
    if (namesGroup) {
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s, hgno = %d",
                       unit->getMicro(-1), hg);
    }
    return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                   unit->getMicro(-1));
}

bool readsPortCondition(const Unit *unit) {
    return isQV700(unit) || unit->isQV600H();
}

int readPortCondition(Unit *unit, UnitCondition *cond) {
    // The condition is cleared first, so callers on models that skip the read still get a zeroed
    // condition, not uninitialised memory.
    std::memset(cond, 0, sizeof *cond);
    return readsPortCondition(unit) ? getUnitCondition(unit, cond) : 0;
}

int requireMountedPort(Unit *unit, int ctl, int port) {
    // Returning early here means the zero-filled condition of the other models never reaches
    // isAvailablePort.
    if (!readsPortCondition(unit))
        return 0;
    UnitCondition condition;
    const int rc = readPortCondition(unit, &condition);
    if (rc != 0)
        return rc;
    if (isAvailablePort(ctl, port, unit, &condition) != 1) {
        return apiFail(QV_ERR_PORT_NOT_AVAILABLE,
                       "Invalid Parameter : The specified port is not available because it is "
                       "physically unequipped, ctl = %d, port = %d",
                       ctl, port);
    }
    return 0;
}

int requireHostPort(Unit *unit, int ctl, int port) {
    // The port passes if either the fibre-channel query or the iSCSI query returns 1.
    if (!isQV700(unit) || unit->getFibrePortKind(ctl, port) == 1 ||
        unit->getiSCSIPortKind(ctl, port) == 1)
        return 0;
    // The port layout is logged before the error, and the trace line with the port numbers follows
    // it.
    unit->outputPortKind();
    apiErrorPut(QV_ERR_NO_FC_ISCSI_PORT, "%s", kNoHostPort);
    apiTraceOut("Specified CTL = %d, Port = %d", ctl, port);
    return QV_ERR_NO_FC_ISCSI_PORT;
}

int requireAnyHostPort(Unit *unit) {
    if (!isQV700(unit) || unit->getFibreConnect() || unit->getiSCSIConnect())
        return 0;
    return apiFail(QV_ERR_NO_FC_ISCSI_PORT, "%s", kNoHostPort);
}

int readConditionForAllPorts(Unit *unit, UnitCondition *cond) {
    const int rc = readPortCondition(unit, cond);
    // The host-port check runs only after the condition read succeeded.
    return rc != 0 ? rc : requireAnyHostPort(unit);
}

}  // namespace hostapi
