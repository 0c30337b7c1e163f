// The performance collection switch API: QV_GetPfmStatisCfg reads the switch
// word of page 3E/41 into the caller's value, QV_SetPfmStatisCfg writes the
// caller's value there. The QV600 and QV700 families only, on revisions that
// collect performance statistics at all.
#include <memory>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/statistics/PfmStatisConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Processor, back-end, drive and drive-operation collection.
const unsigned long kExtendedKinds = 0x78;
// First QV600 revision that collects the kinds above (every QV700 revision
// compares above it).
const char kExtendedKindsRevision[] = "x6x7/A";

// 0 when the current controller's revision may switch every kind on, or cfg
// switches none of the extended kinds on; else 258.
int checksetParam(Unit *unit, unsigned long *cfg) {
    if (unit->versionCompare(kExtendedKindsRevision) >= 0)
        return 0;
    if ((*cfg & kExtendedKinds) == 0)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter cfg = %d", static_cast<int>(*cfg));
}

// The common steps: the unit of the QV600 family or later, a working
// controller, a revision with performance statistics.
int startSwitchUnit(ApiUnit &unit, const char *name, QVSessionInfo *session) {
    int rc = unit.start(name, session, QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
    if (rc == 0)
        rc = checkPerformanceAllVersion(unit.get());
    return rc;
}

}  // namespace

int QV_GetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long *cfg) {
    return apiCall("QV_GetPfmStatisCfg", {apiWord(unit_name), apiWord(session), apiWord(cfg)}, [&] {
        if (cfg == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : cfg = NULL");
        ApiUnit unit;
        int rc = startSwitchUnit(unit, unit_name, session);
        if (rc != 0)
            return rc;
        std::unique_ptr<PfmStatisConverter> conv(PfmStatisConverter::create(unit.get(), cfg));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetPfmStatisCfg(const char *unit_name, QVSessionInfo *session, unsigned long cfg) {
    return apiCall(
        "QV_SetPfmStatisCfg",
        {apiWord(unit_name), apiWord(session), apiWord(static_cast<unsigned int>(cfg))}, [&] {
            ApiUnit unit;
            int rc = startSwitchUnit(unit, unit_name, session);
            if (rc == 0)
                rc = checksetParam(unit.get(), &cfg);
            if (rc != 0)
                return rc;
            std::unique_ptr<PfmStatisConverter> conv(PfmStatisConverter::create(unit.get(), &cfg));
            return unit->modeSelect(conv.get(), -1);
        });
}
