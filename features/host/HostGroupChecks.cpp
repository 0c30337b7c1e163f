/*
 * Validates the controller, port, group and record arguments of the host-group calls. Each check
 * returns 0, or it returns the code of the first failing value after apiFail reports it.
 * checkHGPlace holds the shared range test that the create and specification checks build on. The
 * per-model checks instead read their port and group limits from the Unit. checkHGNameLen gives
 * the name length that the converter's name rule measures against.
 */
#include "features/host/HostGroupChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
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
    // A null unit keeps the 8-character limit. A unit whose versionCompare against the revision is
    // 0 or more gets 16.
    if (unit != nullptr && unit->versionCompare(kLongNameRevision) >= 0) {
        max = kLongName;
    }
    if (length != nullptr) {
        *length = max;
    }
    return 0;
}

int checkHGPlace(int ctl, int port, int hg, int ports, int groups) {
    if (ctl < 0 || ctl > 1)
        return badCtl(ctl);
    if (port < 0 || port >= ports)
        return badPort(port);
    if (hg < 0 || hg >= groups)
        return badGroup(hg);
    return 0;
}

int checkCreateHGParam(int ctl, int port, int hg, const HGConfig *info, Unit *unit) {
    // The create check bounds the group by QV_HG_GROUPS rather than kHGAddressGroups, so create
    // accepts fewer groups than the specification check.
    int rc = checkHGPlace(ctl, port, hg, kHGAddressPorts, QV_HG_GROUPS);
    if (rc == 0 && info == nullptr)
        rc = noInfo();
    // The name is read only when both the place check and the info check returned 0, so info is
    // non-null at that point.
    return rc != 0 ? rc : HostGroupConverter::checkHGName(info->hgname, unit);
}

int checkHGspecificationParam(int ctl, int port, int hg, const void *info) {
    const int rc = checkHGPlace(ctl, port, hg, kHGAddressPorts, kHGAddressGroups);
    return rc == 0 && info == nullptr ? noInfo() : rc;
}

int checkHGParam(Unit *unit, int, int port, int hg) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (port >= unit->getMaxPort())
        return badPort(port);
    // The group limit here is fixed at 127 whatever the unit reports, and ctl is not used.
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
    // With extended login, a port whose kind is neither fibre (1) nor iSCSI (3) returns 0 before
    // any group test. Other ports take their limit from getPortGroupCount: for example, hg 40
    // passes when that count is 64 and fails when it is 40.
    if (hasExtendedLogin(unit)) {
        const int kind = unit->getPortKind(ctl, port);
        if (kind != kPortKindFibre && kind != kPortKindISCSI)
            return 0;
        limit = getPortGroupCount(unit, ctl, port);
    }
    if (hg >= limit)
        return badGroup(hg);
    return 0;
}
