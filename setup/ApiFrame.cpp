// The unit steps of the API-function frame.
#include "setup/ApiFrame.h"

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/unit/UnitManager.h"
#include "setup/MicroCheck.h"

namespace {

// Refuses (and deletes) a VU350 or ZI400 unit.
Unit *refuseOldModel(Unit *unit, int *rc) {
    // A null unit passes through with the *rc the lookup set. Any type not above QV_TYPE_ZI400
    // gets the unsupported-device code in *rc and is deleted here, so the caller gets nullptr and
    // never owns it.
    if (unit == nullptr || unit->getQVType() > QV_TYPE_ZI400)
        return unit;
    *rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", unit->getQVType());
    delete unit;
    return nullptr;
}

}  // namespace

Unit *getUnit(const char *name, int *rc) {
    // A local sink lets callers pass a null rc and still have the lookup and refusal codes written
    // somewhere.
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    return refuseOldModel(UnitManager::getUnit(name, rc), rc);
}

Unit *getUnitAddInfo(const char *name, int *rc) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    return refuseOldModel(UnitManager::getUnitAddInfo(name, rc), rc);
}

int ApiUnit::open(const char *name, const QVSessionInfo *s, bool addInfo) {
    int rc = 0;
    unit_.reset(addInfo ? getUnitAddInfo(name, &rc) : getUnit(name, &rc));
    // A null unit with rc still 0 would otherwise read as success, so QV_ERR_INTERNAL covers that
    // case.
    if (!unit_)
        return rc != 0 ? rc : QV_ERR_INTERNAL;
    return unit_->setQVSession(s);
}

int ApiUnit::requireModel(int minModel, ModelMessage form) const {
    if (!unit_)
        return QV_ERR_INTERNAL;
    // Types compare as ordered numbers: any type at or above minModel passes, for example a QV700
    // unit when minModel is QV_TYPE_QV600.
    if (unit_->getQVType() >= minModel)
        return 0;
    if (form == ModelMessage::kDevice)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit_->getQVType());
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                   unit_->getQVType());
}

int ApiUnit::initialize(int ctl) {
    if (!unit_)
        return QV_ERR_INTERNAL;
    return QV_Initialize(unit_.get(), ctl);
}

int ApiUnit::openAndInitialize(const char *name, const QVSessionInfo *s) {
    // open runs with addInfo false, so the registered reboot times are not applied on this path.
    int rc = open(name, s);
    if (rc == 0)
        rc = initialize();
    return rc;
}

int ApiUnit::start(const char *name, const QVSessionInfo *s, int minModel, ModelMessage form) {
    int rc = open(name, s);
    if (rc == 0)
        rc = requireModel(minModel, form);
    if (rc == 0)
        rc = initialize();
    return rc;
}
