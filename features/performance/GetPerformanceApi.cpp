// QV_GetPerformance: the per-LU command counters of both controllers, each
// record stamped with the one local time of the call (getPerformance).
#include "brelmox/performance.h"
#include "core/foundation/ApiGuard.h"
#include "features/statistics/GetPerformance.h"
#include "setup/ApiFrame.h"

int QV_GetPerformance(const char *unit_name, QVSessionInfo *session, StatisticalCommand *ctl0,
                      StatisticalCommand *ctl1) {
    return apiCall("QV_GetPerformance",
                   {apiWord(unit_name), apiWord(session), apiWord(ctl0), apiWord(ctl1)}, [&] {
                       ApiUnit unit;
                       int rc = unit.openAndInitialize(unit_name, session);
                       if (rc != 0)
                           return rc;
                       return getPerformance(unit.get(), ctl0, ctl1);
                   });
}
