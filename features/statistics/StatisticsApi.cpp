// The statistics read API: QV_GetStatisticalInformation fills the caller's
// StatisticalInformation with the statistics of both controllers, read
// through the converters of the array's model generation;
// QV_GetIntegrationStatisInfo only logs its call.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/statistics.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/statistics/StatisticalInformationConverter.h"
#include "features/statistics/StatisticalInformationConverterEx.h"
#include "features/statistics/StatisticalInformationConverterEx2.h"
#include "features/statistics/UnifiedStatisConverter.h"
#include "setup/ApiFrame.h"

namespace {

// First RE500 revision whose statistics include the unified-LU step.
const char kUnifiedLURevision[] = "0509";

int unsupported(const Unit &unit) {
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                   unit.getQVType());
}

// RE500: controller 0, then controller 1, each asked for through the current
// controller; the request names the controller whose statistics it wants.
// The array's configuration is not looked at: its answer decides. The first
// error ends the read. From revision "0509" on the unified-LU step follows
// (page 3E/23, or 3E/32 in 128-LU mode).
int readRE500(Unit *unit, StatisticalInformation *info, int request) {
    int rc = 0;
    for (int ctl = 0; ctl < 2 && rc == 0; ++ctl) {
        std::unique_ptr<StatisticalInformationConverter> conv(
            StatisticalInformationConverter::create(unit, info, request, ctl));
        rc = unit->diagnostic(conv.get(), -1);
    }
    if (rc == 0 && unit->versionCompare(kUnifiedLURevision) >= 0)
        rc = runUnifiedStatistics(unit, UnifiedStatisConverter::create(unit, info));
    return rc;
}

// The QV600 family: category by category, controller 0 then 1, then the
// unified-LU step, all inside the dispatcher of the variant.
int readQV600(Unit *unit, StatisticalInformation *info, int request) {
    std::unique_ptr<StatisticalInformationConverterEx> conv(
        StatisticalInformationConverterEx::create(unit, info, request));
    return conv->getStatisticalInformation();
}

// The QV700 family: page 3E/61 category by category, controller 0 then 1,
// then the unified-LU step over page 3E/84, all inside the dispatcher of the
// device type (none for another device type: 0xFFFF before any request).
int readQV700(Unit *unit, StatisticalInformation *info, int request) {
    std::unique_ptr<StatisticalInformationConverterEx2> conv(
        StatisticalInformationConverterEx2::create(unit, info, request));
    return conv->getStatisticalInformation();
}

// The read of the unit's model generation; any other generation is refused.
int readStatistics(Unit *unit, StatisticalInformation *info, int request) {
    switch (unit->getQVType()) {
        case QV_TYPE_RE500:
            return readRE500(unit, info, request);
        case QV_TYPE_QV600:
            return readQV600(unit, info, request);
        case QV_TYPE_QV700:
            return readQV700(unit, info, request);
        default:
            return unsupported(*unit);
    }
}

}  // namespace

int QV_GetStatisticalInformation(const char *name, const QVSessionInfo *session, int request,
                                 StatisticalInformation *info) {
    return apiCall("QV_GetStatisticalInformation",
                   {apiWord(name), apiWord(session), apiWord(request), apiWord(info)}, [&] {
                       if (info == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       int rc = unit.open(name, session);
                       if (!unit)
                           return rc;
                       if (rc == 0)
                           rc = unit.initialize(-1);
                       // Zeroed whatever the session and the controller
                       // selection gave: nothing of the caller's stays.
                       std::memset(info, 0, sizeof *info);
                       if (rc == 0)
                           rc = readStatistics(unit.get(), info, request);
                       return rc;
                   });
}

int QV_GetIntegrationStatisInfo(const char *name, const QVSessionInfo *session, void *info) {
    return apiCall("QV_GetIntegrationStatisInfo", {apiWord(name), apiWord(session), apiWord(info)},
                   [] { return 0; });
}
