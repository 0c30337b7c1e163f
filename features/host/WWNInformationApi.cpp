// QV_GetWWNInformation and QV_SetWWNInformation: the LUN-security tables of
// the QV600 family through WWNInformationConverter.
#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/host/HostFrame.h"
#include "features/host/WWNInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Entry line, the record, the unit (QV600 family only), its controller,
// then work(unit).
template <typename Work>
int wwnCall(const char *fn, const char *name, WWNInformation *info, Work &&work) {
    // Order of checks: null record, unit open without a session, model type, then initialize. A
    // unit that is not a QV600 is refused before initialize runs, and work runs only when
    // initialize returns 0.
    return apiCall(fn, {apiWord(name), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(name, nullptr);
        if (rc != 0) {
            return rc;
        }
        if (unit->getQVType() != QV_TYPE_QV600) {
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                           unit->getQVType());
        }
        rc = unit.initialize();
        return rc != 0 ? rc : work(unit.get());
    });
}

}  // namespace

// The read converter gets a null condition; the converter is deleted when the lambda returns.
int QV_GetWWNInformation(const char *unit_name, WWNInformation *info) {
    return wwnCall("QV_GetWWNInformation", unit_name, info, [&](Unit *unit) {
        std::unique_ptr<WWNInformationConverter> conv(
            WWNInformationConverter::create(unit, info, nullptr));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetWWNInformation(const char *unit_name, WWNInformation *info) {
    return wwnCall("QV_SetWWNInformation", unit_name, info, [&](Unit *unit) {
        // The port condition is read before the converter is built. It stays alive in this lambda
        // until modeSelect returns, because the QV600H converter keeps its pointer.
        UnitCondition condition;
        const int rc = hostapi::readPortCondition(unit, &condition);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<WWNInformationConverter> conv(
            WWNInformationConverter::create(unit, info, &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}
