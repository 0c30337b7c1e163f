// The unit steps the host-connectivity API functions share.
#ifndef BRELMOX_FEATURES_HOST_HOSTFRAME_H
#define BRELMOX_FEATURES_HOST_HOSTFRAME_H

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/ApiFrame.h"

namespace hostapi {

// Resolves the unit and attaches the session; a model before QV600 is 279
// "Unsupported Device : device = %d".
inline int openUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    int rc = unit.open(name, s);
    if (rc != 0)
        return rc;
    if (unit->getQVType() <= QV_TYPE_RE500) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    }
    return 0;
}

// openUnit, then QV_Initialize(unit, -1).
inline int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    const int rc = openUnit(unit, name, s);
    return rc != 0 ? rc : unit.initialize(-1);
}

inline bool isQV700(const ApiUnit &unit) {
    return unit->getQVType() == QV_TYPE_QV700;
}

}  // namespace hostapi

#endif
