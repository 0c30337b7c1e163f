// Unit reboot: QV_UnitReboot and QV_UnitRebootNoWait.
#include "features/firmware/Reboot.h"

#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroReplace.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// First wait after the reboot command on models below QV600 (seconds).
constexpr int kOldModelRebootWait = 120;

// Steps 1 to 6 of a reboot: the unit is resolved, checked, its cache
// synchronised and the reboot command sent. On 0, *unitOut holds the unit and
// *rebootOut the reboot object.
int sendReboot(const char *name, const QVSessionInfo *s, std::unique_ptr<Unit> *unitOut,
               std::unique_ptr<MicroReplace> *rebootOut) {
    int rc = 0;
    std::unique_ptr<Unit> unit(getUnitAddInfo(name, &rc));
    if (!unit)
        return rc != 0 ? rc : QV_ERR_INTERNAL;
    rc = unit->setQVSession(s);
    if (rc != 0)
        return rc;

    // RE500 goes without a controller check, on the registered controller.
    if (unit->getQVType() >= QV_TYPE_QV600) {
        rc = QV_Initialize(unit.get(), -1);
        if (rc != QV_ERR_CONNECT)
            rc = convertRebootError(unit.get(), rc, "connect");
    }
    if (rc == 0)
        rc = convertRebootError(unit.get(), unit->syncCache(), "shutdown");
    // A controller that is not ready (from the check or the synchronisation)
    // can still take the reboot.
    if (rc == QV_CC_CONTROLLER_OK)
        rc = 0;
    if (rc == 0) {
        rebootOut->reset(MicroReplace::createMicroReplace(unit.get()));
        rc = convertRebootError(unit.get(), (*rebootOut)->reboot(unit->getCurrentController()),
                                "reboot");
    }
    *unitOut = std::move(unit);
    return rc;
}

}  // namespace

int convertRebootError(Unit *unit, int rc, const char *step) {
    if (rc == 0 || unit == nullptr || unit->getQVType() != QV_TYPE_QV700)
        return rc;
    if (rc != QV_ERR_SEND_FAILED && rc != QV_ERR_INTERFACE && rc != QV_ERR_CONNECT &&
        rc != QV_ERR_NO_REPLY)
        return rc;
    apiErrorPut(rc, "Reboot communication error(%s), Convert return code -> 0x%08X",
                step != nullptr ? step : "", QV_ERR_QV700_REBOOT_COMM);
    return QV_ERR_QV700_REBOOT_COMM;
}

int rebootUnitNoWait(const char *name, const QVSessionInfo *s) {
    // The reboot object goes before the unit it is bound to.
    std::unique_ptr<Unit> unit;
    std::unique_ptr<MicroReplace> reboot;
    return sendReboot(name, s, &unit, &reboot);
}

int rebootUnit(const char *name, const QVSessionInfo *s) {
    std::unique_ptr<Unit> unit;
    std::unique_ptr<MicroReplace> reboot;
    int rc = sendReboot(name, s, &unit, &reboot);
    if (rc != 0 || !unit || !reboot)
        return rc;
    reboot->setInitWaitTime(unit->getQVType() < QV_TYPE_QV600 ? kOldModelRebootWait
                                                              : unit->getRebootTime());
    unit->setSkipAccountAuth(true);
    rc = reboot->rebootWait(unit.get());
    return rc == MicroReplace::kWaitFailed ? QV_ERR_REBOOT_TIMEOUT : rc;
}

int QV_UnitReboot(const char *name, const QVSessionInfo *s) {
    return apiCall("QV_UnitReboot", {apiWord(name), apiWord(s)},
                   [&] { return rebootUnit(name, s); });
}

int QV_UnitRebootNoWait(const char *name, const QVSessionInfo *s) {
    return apiCall("QV_UnitRebootNoWait", {apiWord(name), apiWord(s)},
                   [&] { return rebootUnitNoWait(name, s); });
}
