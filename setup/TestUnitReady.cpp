// TEST UNIT READY on one controller of a registered array, and the reachability
// test of array discovery.
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "setup/ApiFrame.h"
#include "setup/Discover.h"

int IPConnect_PingEchoRequest(Unit *, char *, bool *reachable) {
    if (reachable != nullptr)
        *reachable = false;
    return 0;
}

int QV_TestUnitReady(const char *unitName, int ctl) {
    static const char kName[] = "QV_TestUnitReady";
    return apiCall(kName, {apiWord(unitName), apiWord(ctl)}, [&] {
        int rc = 0;
        // No controller selection, microprogram check or session block: the
        // command goes straight to the controller asked for.
        std::unique_ptr<Unit> unit(getUnit(unitName, &rc));
        if (!unit)
            return rc != 0 ? rc : QV_ERR_INTERNAL;
        if ((rc = unit->setCurrentController(ctl)) != 0)
            return rc;
        if (!unit->isValidController(ctl))
            return apiFail(QV_ERR_CONTROLLER_INVALID,
                           "Invalid Parameter : ctl = %d is not a valid controller", ctl);
        SVPUtil *driver = unit->getSVPUtil();
        if (driver == nullptr)
            return QV_ERR_INTERNAL;
        std::unique_ptr<SVPTestUnitReady> op(
            SVPTestUnitReady::createSVPTestUnitReady(unit->getInitID(), 0));
        null_check(op.get());
        rc = driver->startConnection(op.get());
        // A CHECK CONDITION (with any sense) is an answer all the same.
        if (rc > SVPUtil::kSenseResultFloor)
            rc = 0;
        return rc;
    });
}
