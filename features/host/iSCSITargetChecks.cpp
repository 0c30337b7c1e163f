// The argument checks of the target functions and the read of every iSCSI
// port's targets.
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ModelTable.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/iSCSIRequest.h"

// Only ports whose kind is 1 are read. Each such (controller, port) pair gets its own converter,
// built to fill info, and its own mode sense with -1 as the second argument. The first nonzero
// mode-sense code ends both loops, so info then holds only the ports read before it. The result is
// 0 when every read succeeds or when no port has kind 1.
int getQViSCSITargetInformationAll(Unit *unit, QViSCSITargetInformationAll *info) {
    const int ctls = iscsi::controllers(unit);
    const int ports = iscsi::recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (unit->getiSCSIPortKind(c, p) != 1) {
                continue;
            }
            // The unique_ptr deletes each port's converter after its read, including on the early
            // return of a failing code.
            std::unique_ptr<QViSCSITargetConverter> conv(
                QViSCSITargetConverter::createTgGetAll(unit, c, p, info));
            const int rc = unit->modeSense(conv.get(), -1);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

int CheckParameter_Target(Unit *unit, int target) {
    // Valid targets run from 0 to getiSCSITargetMaxCount(unit) - 1. For example, with a count of
    // 64, targets 0 to 63 pass, while -1 and 64 fail with QV_ERR_INVALID_PARAMETER.
    if (target < 0 || target >= getiSCSITargetMaxCount(unit)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : target = %d", target);
    }
    return 0;
}

int CheckParameter_createTarget(Unit *unit, int ctl, int port, int target) {
    const int rc = CheckParameter_CTL_Port(ctl, port);
    // The target is checked only when the controller and port pass, so the caller gets the first
    // failure's code and only one message.
    return rc != 0 ? rc : CheckParameter_Target(unit, target);
}

int CheckParameter_deleteTarget(Unit *unit, int ctl, int port, DeleteiSCSITarget *info) {
    int rc = CheckParameter_CTL_Port(ctl, port);
    if (rc != 0) {
        return rc;
    }
    // Deleting target 0 is refused with its own code before any other entry is examined, even when
    // the other entries are malformed.
    if (info->delete_target[0] == 1) {
        return apiFail(QV_ERR_ISCSI_TARGET_ZERO,
                       "Invalid Parameter : The specified iSCSI Target is Target#0, CTL = %d, "
                       "Port = %d",
                       ctl, port);
    }
    // Entries 0 to n - 1 must be 0 or 1. For example, a 2 at entry 5 returns
    // QV_ERR_INVALID_PARAMETER naming target 5.
    const int n = getiSCSITargetMaxCount(unit);
    for (int t = 0; t < n; ++t) {
        const int v = info->delete_target[t];
        if (v != 0 && v != 1) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Target = %d, value = %u",
                           t, static_cast<unsigned int>(v));
        }
    }
    // Without the extended login, every entry from n up to QV_ISCSI_TARGETS must be 0. With it,
    // those entries are not examined here.
    if (!hasExtendedLogin(unit)) {
        for (int t = n; t < QV_ISCSI_TARGETS; ++t) {
            const int v = info->delete_target[t];
            if (v != 0) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter(FuncRev iSCSI 256 Login = OFF) : Target = %d, "
                               "value = %u",
                               t, static_cast<unsigned int>(v));
            }
        }
    }
    return 0;
}

int CheckParameter_TargetSecurity(int ctl, int port, unsigned int security) {
    const int rc = CheckParameter_CTL_Port(ctl, port);
    if (rc != 0) {
        return rc;
    }
    // security is unsigned, so only 0 and 1 pass; a caller's -1 arrives as a large value and is
    // refused.
    if (security != 0 && security != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : security = %u", security);
    }
    return 0;
}
