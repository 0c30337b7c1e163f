// Steps 3 to 8 of the status frame (StatusFrame.h) for the setting functions
// whose checks need what the microprogram check learned: the controller's
// revision, its function-revision bitmap, the unit's limits. They run a gate
// before QV_Initialize (model tests) and a check after it (revision gates,
// arguments measured against the array's limits), each 0 or its code:
//
//   return runCheckedSteps({name, session, -1}, StatusTransfer::kRead,
//                          requireQV700, [](Unit *u) { return revCheck_X(u, true); },
//                          [&](Unit *u) { return std::make_unique<XConverter>(u, out); });
#ifndef BRELMOX_FEATURES_STATUS_SETTINGSTEPS_H
#define BRELMOX_FEATURES_STATUS_SETTINGSTEPS_H

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/common/StatusFrame.h"

// 279 with "Unsupported Device : QV Type = %d" below QV700.
inline int requireQV700(Unit *unit) {
    if (unit->getQVType() >= QV_TYPE_QV700)
        return 0;
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                   unit->getQVType());
}

// The unit (step 3) with the session attached (step 4), before(unit), the
// controller chosen and checked (step 6), after(unit), then the converter of
// make(unit) run and deleted before the unit (steps 7 and 8). A null
// converter is exhausted memory.
template <typename Before, typename After, typename Make>
int runCheckedSteps(const StatusCall &call, StatusTransfer how, Before &&before, After &&after,
                    Make &&make) {
    ApiUnit unit;
    int rc = unit.open(call.unitName, call.session);
    if (rc == 0)
        rc = before(unit.get());
    if (rc == 0)
        rc = unit.initialize(call.ctl);
    if (rc == 0)
        rc = after(unit.get());
    if (rc != 0)
        return rc;
    auto conv = make(unit.get());
    null_check(conv.get());
    return statusframe::transfer(unit.get(), conv.get(), how, call.ctl);
}

#endif
