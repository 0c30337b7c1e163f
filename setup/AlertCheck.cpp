// The unit's alert check: page 33 is read and checked on the controller, then
// the alert summary page 39 is read and its flags summed into one value.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "setup/MicroCheck.h"

namespace {

constexpr int kAlertPage = 0x39;

// Zeroes *flags before anything else, so every failure after the null check leaves 0 there, and
// each step's non-zero code returns at once. The page-33 check runs in its own block, so that page
// is freed before page 0x39 is read.
int runAlertCheck(Unit *unit, int ctl, int *flags, bool qv700) {
    if (flags == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    *flags = 0;
    SVPUtil *driver = unit->getSVPUtil();
    if (driver == nullptr)
        return QV_ERR_INTERNAL;
    int rc = unit->setCurrentController(ctl);
    if (rc != 0)
        return rc;
    {
        std::unique_ptr<ModeParam33> info(unit->getModeParam33(&rc));
        if (rc != 0)
            return rc;
        rc = unit->checkMicroVersion(info.get(), ctl);
        if (rc != 0)
            return rc;
    }
    std::unique_ptr<ModeParam> page(driver->modeSense(kAlertPage, 0, &rc));
    if (rc != 0)
        return rc;
    // modeSense hands back the base page type. A page of any class other than ModeParam39 is
    // refused with QV_ERR_INTERFACE instead of being summed.
    const ModeParam39 *alerts = dynamic_cast<const ModeParam39 *>(page.get());
    if (alerts == nullptr)
        return QV_ERR_INTERFACE;
    *flags = alertSummaryFlags(*alerts, qv700, unit->getQVType() == QV_TYPE_VU350);
    return rc;
}

}  // namespace

int Unit::alertCheck(int ctl, int *flags) {
    return runAlertCheck(this, ctl, flags, false);
}

int Unit::alertCheckQV700(int ctl, int *flags) {
    return runAlertCheck(this, ctl, flags, true);
}
