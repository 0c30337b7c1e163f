// Drive-unit type information gates.
#include "core/unit/UnitTypeInfo.h"

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"

// A null unit gives QV_ERR_INTERNAL before anything is read. The report flag only decides whether
// a refusal is also written to the API log; it never changes the code returned.
int checkIntermixVersion(Unit *unit, bool report) {
    if (unit == nullptr)
        return QV_ERR_INTERNAL;
    const int model = unit->getQVType();
    if (model == QV_TYPE_QV700)
        return 0;
    if (model == QV_TYPE_QV600) {
        // An AT variant passes whatever its revision. Any other QV600 passes when versionCompare
        // against "x658" is not negative, so that revision itself is accepted.
        if (unit->isQV600AT() || unit->versionCompare("x658") >= 0)
            return 0;
        if (report) {
            apiErrorPut(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                        unit->getMicro(-1));
        }
        return QV_ERR_UNSUPPORTED_MICRO;
    }
    if (report)
        apiErrorPut(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", model);
    return QV_ERR_UNSUPPORTED_DEVICE;
}

bool isUnitTypeInfo(Unit *unit) {
    return checkIntermixVersion(unit, false) == 0;
}

// Checks the model, then the device type, then the revision, so a null unit or any other model is
// refused without calling versionCompare.
bool isUsableUnitTypeSubCode(Unit *unit) {
    if (unit == nullptr || unit->getQVType() != QV_TYPE_QV600)
        return false;
    const int device = unit->getDeviceType();
    if (device != QV_DEVICE_BASE && device != QV_DEVICE_S && device != QV_DEVICE_AT_XS)
        return false;
    return unit->versionCompare("x6x9/M") >= 0;
}
