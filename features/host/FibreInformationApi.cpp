// QV_GetFibreInformation and QV_SetFibreInformation: the fibre-channel ports
// of both controllers through FibreInformationConverter.
#include <cstring>
#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/host/FibreInformationConverter.h"
#include "features/host/HostFrame.h"
#include "features/common/UnitConditionConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The message apiFail reports when a set on a QV700 unit finds no fibre connection.
constexpr char kNoFibrePort[] = "The fiber channel port is not mounted.";

// The steps both functions share after the entry line: the records, the
// unit and its controller, the fibre-channel host interface and, on QV700,
// a variant the converters know.
int startFibreCall(ApiUnit &unit, const char *name, QVSessionInfo *session,
                   const FibreInformation *ctl0, const FibreInformation *ctl1) {
    // The records are checked before the unit is opened, so a missing record fails without
    // touching the unit.
    if (ctl0 == nullptr || ctl1 == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    // initialize runs only after open returned 0, and the first nonzero code of the two is
    // returned as is.
    int rc = unit.open(name, session);
    if (rc == 0) {
        rc = unit.initialize();
    }
    if (rc != 0) {
        return rc;
    }
    // A unit outside fibre mode returns QV_ERR_UNSUPPORTED_CONFIG directly, with no apiFail
    // message.
    if (!unit->isFibreMode()) {
        return QV_ERR_UNSUPPORTED_CONFIG;
    }
    const int device = unit->getDeviceType();
    // Only these four QV700 device types pass, and they are the ones
    // FibreInformationConverter::create builds a class for; any other variant stops here with a
    // logged message.
    if (hostapi::isQV700(unit) && device != QV_DEVICE_BASE && device != QV_DEVICE_H &&
        device != QV_DEVICE_S && device != QV_DEVICE_AT_XS) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", device);
    }
    return 0;
}

// The entry line of fn, then startFibreCall and work(unit).
template <typename Work>
int fibreCall(const char *fn, const char *name, QVSessionInfo *session, FibreInformation *ctl0,
              FibreInformation *ctl1, Work &&work) {
    // The four arguments go to apiCall as words next to the function name; the ApiUnit is created
    // inside the lambda, so it lives only for this call.
    return apiCall(fn, {apiWord(name), apiWord(session), apiWord(ctl0), apiWord(ctl1)}, [&] {
        ApiUnit unit;
        const int rc = startFibreCall(unit, name, session, ctl0, ctl1);
        // work runs only after every step of startFibreCall returned 0.
        return rc != 0 ? rc : work(unit);
    });
}

}  // namespace

int QV_GetFibreInformation(const char *unit_name, QVSessionInfo *session, FibreInformation *ctl0,
                           FibreInformation *ctl1) {
    return fibreCall("QV_GetFibreInformation", unit_name, session, ctl0, ctl1, [&](ApiUnit &unit) {
        UnitCondition condition;
        // The condition stays zeroed on models other than QV700, because only QV700 reads it here
        // before the converter is built.
        std::memset(&condition, 0, sizeof condition);
        if (hostapi::isQV700(unit)) {
            const int rc = getUnitCondition(unit.get(), &condition);
            if (rc != 0) {
                return rc;
            }
        }
        // create leaves deletion to the caller, so unique_ptr deletes the converter once modeSense
        // returns.
        std::unique_ptr<FibreInformationConverter> conv(
            FibreInformationConverter::create(unit.get(), ctl0, ctl1, &condition));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetFibreInformation(const char *unit_name, QVSessionInfo *session, FibreInformation *ctl0,
                           FibreInformation *ctl1) {
    return fibreCall("QV_SetFibreInformation", unit_name, session, ctl0, ctl1, [&](ApiUnit &unit) {
        UnitCondition condition;
        // A set reads the port condition on every model, and does so before the QV700
        // fibre-connect check.
        const int rc = hostapi::readPortCondition(unit.get(), &condition);
        if (rc != 0) {
            return rc;
        }
        if (hostapi::isQV700(unit) && !unit->getFibreConnect()) {
            return apiFail(QV_ERR_FIBRE_PORT_MISSING, "%s", kNoFibrePort);
        }
        std::unique_ptr<FibreInformationConverter> conv(
            FibreInformationConverter::create(unit.get(), ctl0, ctl1, &condition));
        // The converter writes both records into the page it is given, and modeSelect returns that
        // code or its own.
        return unit->modeSelect(conv.get(), -1);
    });
}
