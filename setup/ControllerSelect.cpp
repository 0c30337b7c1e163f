// Controller selection: QV_Initialize picks a controller that answers and runs
// the microprogram check of page 33 on it, moving to the other controller when
// the first one fails for any reason but a configuration mismatch.
#include <cstdio>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/Log.h"
#include "core/protocol/LanConf.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "setup/MicroCheck.h"

namespace {

bool isWorking(int rc) {
    return rc == 0 || rc == QV_CC_CONTROLLER_OK;
}

// The dotted text of a page's 32-bit address word, into dst[16].
void addressText(int word, char *dst) {
    addressToDotNotation(static_cast<unsigned long>(static_cast<unsigned int>(word)), dst);
}

using Check = int (Unit::*)(int);

int selectController(Unit *unit, int ctl, Check check) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    unit->setCurrentController(0);
    if (unit->isValidController(0) && ctl <= 0) {
        int rc = (unit->*check)(0);
        if (!unit->isValidController(1) || ctl == 0)
            return rc;
        if (isWorking(rc)) {
            if (ctl == -1)
                return rc;
        } else if (rc == QV_ERR_CONFIG_MISMATCH) {
            return rc;
        } else {
            unit->setValidController(0, 0);
        }
    }
    // A refusal here (controller 1 of a single unit) is logged and the check below decides.
    unit->setCurrentController(1);
    if (!unit->isValidController(1) || ctl == 0) {
        apiErrorPut(QV_ERR_CONTROLLER_INVALID, "The specified controller is incorrect : ctl = %d",
                    ctl);
        return QV_ERR_CONTROLLER_INVALID;
    }
    int rc = (unit->*check)(1);
    if (!isWorking(rc))
        unit->setValidController(1, 0);
    return rc;
}

// Makes controller ctl (0 or 1) the unit's current one before a check; any
// other number is refused (QV_ERR_CONTROLLER_INVALID) and logged.
int selectCheckedController(Unit *unit, int ctl) {
    if (ctl < 0 || ctl > 1) {
        apiErrorPut(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : ctl = %d", ctl);
        return QV_ERR_CONTROLLER_INVALID;
    }
    return unit->setCurrentController(ctl);
}

}  // namespace

int QV_Initialize(Unit *unit, int ctl) {
    return selectController(unit, ctl, &Unit::checkMicroVersion);
}

int QV_Initialize_NONBLOCK(Unit *unit, int ctl) {
    return selectController(unit, ctl, &Unit::checkMicroVersion_NONBLOCK);
}

int luInitialize(Unit *unit) {
    return QV_Initialize(unit, -1);
}

int Unit::checkMicroVersion(int ctl) {
    int rc = selectCheckedController(this, ctl);
    if (rc != 0)
        return rc;
    std::unique_ptr<ModeParam33> page(getModeParam33(&rc));
    if (rc != 0)
        return rc;

    rc = checkMicroVersion(page.get(), ctl);
    if (rc != 0)
        return rc;
    char serial[16] = {};
    switch (qvType_) {
        case QV_TYPE_RE500:
            page->getSerialNumber(serial);
            snprintf(serial_, sizeof serial_, "%.*s", kSerialLen, serial);
            if (is128LUMode())
                maxLU_ = 128;
            break;
        case QV_TYPE_QV600:
            page->getSerialNumber(serial);
            snprintf(serial_, sizeof serial_, "%.*s", kSerialLen, serial);
            if (isQV600H()) {
                maxLU_ = 2048;
                maxRG_ = 90;
            }
            addressText(page->getCurrentIPAddress(0), ctlIPAddress_[0]);
            addressText(page->getCurrentIPAddress(1), ctlIPAddress_[1]);
            break;
        case QV_TYPE_QV700:
            rc = getUnitInfoQV700(page.get());
            break;
        default:
            break;
    }
    return rc;
}

int Unit::checkMicroVersion_NONBLOCK(int ctl) {
    int rc = selectCheckedController(this, ctl);
    if (rc != 0)
        return rc;
    // One quick read: no retries and a connect that gives up after the time-out.
    unsigned long retries = 0;
    if (lanConf_ != nullptr) {
        retries = lanConf_->getlan_retryCount();
        lanConf_->setlan_notRetry();
        lanConf_->setlan_OpenMode(1);
    }
    delete getModeParam33(&rc);
    if (lanConf_ != nullptr) {
        lanConf_->setlan_OpenMode(0);
        lanConf_->setlan_retryCount(retries);
    }
    return rc;
}
