// QV_GetPerformanceAll: one PerformanceAll record per controller. Every
// QV700 and the QV600 revisions with the performance pages take the snapshot
// path (one PerformanceAllConverter read per controller). A controller whose
// read fails does not fail the call: its record carries the code.
#include <cstring>
#include <memory>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/statistics/GetPerformance.h"
#include "features/statistics/PerformanceAllConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Mask bits that leave a controller out, by controller.
const unsigned long kSkipController[2] = {0x80000000ul, 0x40000000ul};
// The code of a controller whose revision could not be read although it
// has an address.
const int kRevisionUnusable = 0x60000;

// Record of a controller left out, or whose read failed: zero but for the
// failure mark, its code and the time.
void markRecord(PerformanceAll *r, unsigned int valid, int code) {
    std::memset(r, 0, sizeof *r);
    r->valid = valid;
    r->err_code = code;
    r->mtime = localTimeNow();
}

int readSnapshot(Unit *unit, int ctl, unsigned long mask, PerformanceAll *r) {
    const char *host = unit->getHostName(ctl);
    if (!unit->isMicroRevisionEnable(ctl) && host != nullptr && host[0] != '\0')
        return kRevisionUnusable;
    std::unique_ptr<PerformanceAllConverter> conv(
        PerformanceAllConverter::create(unit, ctl, static_cast<unsigned int>(mask), r));
    return unit->modeSense(conv.get(), ctl);
}

// The snapshot path: controller 0, then 1, each read on itself.
int getPerformanceAll(Unit *unit, unsigned long mask, PerformanceAll *info0,
                      PerformanceAll *info1) {
    PerformanceAll *info[2] = {info0, info1};
    for (int ctl = 0; ctl < 2; ++ctl) {
        PerformanceAll *r = info[ctl];
        if ((mask & kSkipController[ctl]) != 0) {
            markRecord(r, 0, 0);
            continue;
        }
        const int rc = readSnapshot(unit, ctl, mask, r);
        if (rc == 0)
            r->mtime = localTimeNow();
        else
            markRecord(r, QV_PFM_READ_FAILED, rc);
    }
    return 0;
}

}  // namespace

int QV_GetPerformanceAll(const char *unit_name, QVSessionInfo *session, unsigned long mask,
                         PerformanceAll *info0, PerformanceAll *info1) {
    return apiCall(
        "QV_GetPerformanceAll",
        {apiWord(unit_name), apiWord(session), apiWord(static_cast<unsigned int>(mask)),
         apiWord(info0), apiWord(info1)},
        [&] {
            if (info0 == nullptr || info1 == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter : info0 = NULL or info1 = NULL");
            std::memset(info0, 0, sizeof *info0);
            std::memset(info1, 0, sizeof *info1);
            ApiUnit unit;
            int rc = unit.openAndInitialize(unit_name, session);
            if (rc != 0)
                return rc;
            // The revisions just read stay as they are for the reads below.
            if (unit->getQVType() > QV_TYPE_ZI400) {
                unit->enableMicroFlag(0);
                if (unit->getConfigure() == 1)
                    unit->enableMicroFlag(1);
            }
            rc = checkPerformanceAllVersion(unit.get());
            if (rc != 0)
                return rc;  // the older-revision path is not available yet
            getPerformanceAll(unit.get(), mask, info0, info1);
            apiTraceOut("CTL0: Valid = 0x%08X, Error Code = 0x%08X, CTL1: Valid = 0x%08X, "
                        "Error Code = 0x%08X",
                        info0->valid, static_cast<unsigned int>(info0->err_code), info1->valid,
                        static_cast<unsigned int>(info1->err_code));
            return 0;
        });
}
