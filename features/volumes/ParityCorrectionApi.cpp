// QV_EntryParityCorrectionList and QV_GetParityCorrectionStatusList
// (ParityCorrectionConverter).
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/ParityCorrectionConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The unit steps of both functions: a working controller and a microprogram
// with parity correction (the gate's own 257 and 279 messages).
int startParityCorrection(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    // The microprogram gate is consulted only after the unit opens and initializes successfully.
    // The first failure is returned unchanged.
    int rc = unit.openAndInitialize(name, s);
    if (rc == 0)
        rc = checkParityCorrectMicroVersion(unit.get(), true);
    return rc;
}

}  // namespace

int QV_EntryParityCorrectionList(const char *name, const QVSessionInfo *s,
                                 ParityCorrectionList *info) {
    // A null info is refused before any unit is opened.
    return apiCall("QV_EntryParityCorrectionList", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = startParityCorrection(unit, name, s);
        // The list is checked against the opened unit before any converter is built. Only the
        // entry path has this check; the status path only reads.
        if (rc == 0)
            rc = checkParityCorrectParam(unit.get(), info);
        if (rc != 0)
            return rc;
        std::unique_ptr<ParityCorrectionConverter> conv(
            ParityCorrectionConverter::createEntryLu(unit.get(), info));
        // conv is owned by the unique_ptr and deleted when the lambda returns, whatever modeSelect
        // gives.
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_GetParityCorrectionStatusList(const char *name, const QVSessionInfo *s,
                                     ParityCorrectionStatusList *info) {
    return apiCall(
        "QV_GetParityCorrectionStatusList", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            ApiUnit unit;
            const int rc = startParityCorrection(unit, name, s);
            if (rc != 0)
                return rc;
            std::unique_ptr<ParityCorrectionConverter> conv(
                ParityCorrectionConverter::createReferLu(unit.get(), info));
            // modeSense reads the pages through the converter into info. The result is returned as
            // is.
            return unit->modeSense(conv.get(), -1);
        });
}
