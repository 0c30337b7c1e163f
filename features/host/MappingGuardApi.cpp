// The mapping guard functions.
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "features/host/HostFrame.h"
#include "features/host/MappingGuardConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The unit's microcode must compare at or above this revision; below it, the call fails as
// unsupported micro.
const char kGuardRevision[] = "x6x9/M";

// The first LU in [from, 4096) whose flag is above max: 258 naming it.
int checkFlags(const MappingGuardList &info, int from, int max) {
    // A negative start is clamped to 0. The set call first allows flags 0 or 1 from LU 0, then
    // allows only 0 from the unit's LU count onward.
    for (int lu = from < 0 ? 0 : from; lu < QV_MAPGUARD_LUS; ++lu) {
        if (info.lumap_guard[lu] > max) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : LUN = %d lumap_guard = %d", lu,
                           info.lumap_guard[lu]);
        }
    }
    return 0;
}

// The model (279 "QV Type") and the controller, then the revision (257).
int startGuardUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s, bool beforeGate,
                   const MappingGuardList *info) {
    int rc = unit.open(name, s);
    // The range check on flags runs right after open, before the model check or initialize, so a
    // bad flag fails without initializing the unit.
    if (rc == 0 && info != nullptr)
        rc = checkFlags(*info, 0, 1);
    if (rc == 0)
        rc = unit.requireModel(QV_TYPE_QV600);
    if (rc == 0)
        rc = unit.initialize(-1);
    // LUs from the unit's count on hold no flag.
    if (rc == 0 && beforeGate && info != nullptr)
        rc = checkFlags(*info, unit->getMaxLU(), 0);
    // Runs for both get and set, after every other check has passed.
    if (rc == 0 && unit->versionCompare(kGuardRevision) < 0) {
        rc = apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                     unit->getMicro(-1));
    }
    return rc;
}

}  // namespace

int QV_GetMappingGuardList(const char *name, const QVSessionInfo *s, MappingGuardList *info) {
    return apiCall("QV_GetMappingGuardList", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        // A null info is rejected before any unit is opened.
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        // Reads pass no record, so neither flag check runs.
        int rc = startGuardUnit(unit, name, s, false, nullptr);
        if (rc != 0)
            return rc;
        std::unique_ptr<MappingGuardConverter> conv(
            MappingGuardConverter::create(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetMappingGuardList(const char *name, const QVSessionInfo *s, MappingGuardList *info) {
    return apiCall("QV_SetMappingGuardList", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        // Every flag must be 0 or 1, and every flag from the unit's LU count up to the list's end
        // must be 0.
        int rc = startGuardUnit(unit, name, s, true, info);
        if (rc != 0)
            return rc;
        std::unique_ptr<MappingGuardConverter> conv(
            MappingGuardConverter::create(unit.get(), info));
        return unit->modeSelect(conv.get(), -1);
    });
}
