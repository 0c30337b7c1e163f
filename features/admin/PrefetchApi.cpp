// QV_GetPrefetchInformation, QV_SetPrefetchInformation (page 3B, every
// model), QV_GetPrefetchTuning and QV_SetPrefetchTuning (page 3E/6C, QV700).
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/PrefetchInformationConverter.h"
#include "features/admin/PrefetchTuningConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Shared body of the page 3B get and set: set adds a check of info before anything else and ends
// with modeSelect, get ends with modeSense. The order is a null record, the range check (set
// only), opening the unit, initializing it, then the converter for the unit's model.
int prefetchInformationCall(const char *name, bool set, const char *unitName,
                            QVSessionInfo *session, PrefetchInformation *info) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        // A null record ends the call with 258 and, unlike the tuning calls, without a message.
        if (info == nullptr) {
            return QV_ERR_INVALID_PARAMETER;
        }
        // Page fields of 16 and 8 bits: a value they cannot hold is refused
        // before anything is resolved or sent, not cut.
        int rc = set ? checkPrefetchInformation(info) : 0;
        if (rc != 0) {
            return rc;
        }
        // initialize runs only after open succeeded; a failure of either ends the call with its
        // code, and nothing is sent.
        ApiUnit unit;
        rc = unit.open(unitName, session);
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc != 0) {
            return rc;
        }
        // Each model type ranked above QV_TYPE_QV600 takes the page-list converter, which create
        // always builds in the QV700 layout. The others get the single-page converter on the
        // stack.
        if (unit->getQVType() > QV_TYPE_QV600) {
            // The unique_ptr deletes the converter after the transfer, since create leaves it to
            // the caller.
            std::unique_ptr<PrefetchInformationConverterEx> conv(
                PrefetchInformationConverterEx::create(unit.get(), info));
            return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
        }
        PrefetchInformationConverter conv(info);
        return set ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1);
    });
}

// The model is required when the unit starts. The write check comes after start because it needs
// the unit's LU count, device type and revision.
int prefetchTuningCall(const char *name, bool set, const char *unitName, QVSessionInfo *session,
                       PrefetchTuning *info) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        // The model is refused before a controller is chosen.
        ApiUnit unit;
        int rc = unit.start(unitName, session, QV_TYPE_QV700, ApiUnit::ModelMessage::kQVType);
        if (rc == 0 && set) {
            // A get is never checked, and paramToStruct clears its record before filling it.
            rc = checkPreTuningParam(unit.get(), info);
        }
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<PrefetchTuningConverter> conv(
            PrefetchTuningConverter::create(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

}  // namespace

int QV_GetPrefetchInformation(const char *unit_name, QVSessionInfo *session,
                              PrefetchInformation *info) {
    return prefetchInformationCall("QV_GetPrefetchInformation", false, unit_name, session, info);
}

int QV_SetPrefetchInformation(const char *unit_name, QVSessionInfo *session,
                              PrefetchInformation *info) {
    return prefetchInformationCall("QV_SetPrefetchInformation", true, unit_name, session, info);
}

int QV_GetPrefetchTuning(const char *unit_name, QVSessionInfo *session, PrefetchTuning *info) {
    return prefetchTuningCall("QV_GetPrefetchTuning", false, unit_name, session, info);
}

int QV_SetPrefetchTuning(const char *unit_name, QVSessionInfo *session, PrefetchTuning *info) {
    return prefetchTuningCall("QV_SetPrefetchTuning", true, unit_name, session, info);
}
