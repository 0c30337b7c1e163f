// QV_GetPerformanceAll: one PerformanceAll record per controller. Every
// QV700 and the QV600 revisions with the performance pages take the snapshot
// path (one PerformanceAllConverter read per controller). The RE500 and the
// older QV600 revisions take the older path: the per-LU command counters
// only, with the counters of unified child LUs folded into their parent. A
// controller whose read fails does not fail the call: its record carries the
// code.
#include <cstring>
#include <memory>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "brelmox/unified.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/statistics/GetPerformance.h"
#include "features/statistics/PerformanceAllConverter.h"
#include "features/volumes/IntegrationLuConverter.h"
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

// The element bits of an LU on the older path: the four counters.
const unsigned int kCounterBits = 0xF;
// A unified-LU read refused with check condition 5/95/36: the unit has no
// unified LUs.
const int kNoUnifiedLUs = 0x1059536;

// The older path: the LU section only, from the per-LU command counters.
int getPerformance_old(Unit *unit, unsigned long mask, PerformanceAll *info0,
                       PerformanceAll *info1) {
    PerformanceAll *info[2] = {info0, info1};
    std::unique_ptr<StatisticalCommand> work(new StatisticalCommand());
    const int luCount = boundedCount(unit->getMaxLU(), QV_PFM_LUS);
    for (int ctl = 0; ctl < 2; ++ctl) {
        PerformanceAll *r = info[ctl];
        if ((mask & kSkipController[ctl]) != 0) {
            markRecord(r, 0, 0);
            continue;
        }
        r->support = QV_PFM_LU;
        r->get_status = QV_PFM_LU;
        r->valid = static_cast<unsigned int>(mask & QV_PFM_LU);
        if ((mask & QV_PFM_LU) != 0) {
            std::memset(work.get(), 0, sizeof *work);
            const int rc = getPerformanceCTL(unit, ctl, work.get());
            if (rc != 0) {
                r->valid = QV_PFM_READ_FAILED;
                r->err_code = rc;
            } else {
                for (int j = 0; j < luCount; ++j) {
                    const StatisticalCommand_Info &from = work->lu[j];
                    CommandAll_Info &to = r->lu[j];
                    to.read_count = from.read_count;
                    to.write_count = from.write_count;
                    to.read_cache = from.read_cache;
                    to.write_cache = from.write_cache;
                    to.support = kCounterBits;
                    to.valid = kCounterBits;
                }
            }
        }
        r->mtime = localTimeNow();
    }
    return 0;
}

// Child LU k's four counters added to parent j's (wrapping at 2^32), then
// cleared.
void foldChild(PerformanceAll *r, int j, int k) {
    CommandAll_Info &parent = r->lu[j];
    CommandAll_Info &child = r->lu[k];
    parent.read_count += child.read_count;
    parent.write_count += child.write_count;
    parent.read_cache += child.read_cache;
    parent.write_cache += child.write_cache;
    child.read_count = 0;
    child.write_count = 0;
    child.read_cache = 0;
    child.write_cache = 0;
}

// The records that carry LU counters.
bool hasLUCounters(const PerformanceAll *r) {
    return (r->valid & QV_PFM_LU) != 0;
}

// The listed form: each parent names its children. A child outside the LU
// range (or the parent itself) is passed over.
void modifyCmdinfo_old(Unit *unit, IntegrationLUInfo *info, PerformanceAll *info0,
                       PerformanceAll *info1) {
    const int limit = boundedCount(unit->getMaxLU(), QV_UNITE_LU_MAX);
    for (PerformanceAll *r : {info0, info1}) {
        if (!hasLUCounters(r))
            continue;
        for (int j = 0; j < limit; ++j) {
            const UniteLU &u = info->unite_info[j];
            if (u.unite_info != QV_UNITE_PARENT)
                continue;
            const int children = boundedCount(u.child_lu_count, QV_UNITE_LU_MAX);
            for (int i = 0; i < children; ++i) {
                const int k = u.child_lun[i];
                if (k >= 0 && k < limit && k != j)
                    foldChild(r, j, k);
            }
        }
    }
}

// The chained form: the parent's next_lun is its first child, each child's
// next_lun the next one. A chain ends at its end mark, at a member outside
// the LU range or at the parent, and after child_lu_count steps (at most the
// LU count), so a cyclic chain ends too.
void modifyCmdinfo(Unit *unit, IntegrationLUInfo2 *info, PerformanceAll *info0,
                   PerformanceAll *info1) {
    const int limit = boundedCount(unit->getMaxLU(), QV_UNITE_LU2_MAX);
    for (PerformanceAll *r : {info0, info1}) {
        if (!hasLUCounters(r))
            continue;
        for (int j = 0; j < limit; ++j) {
            const UniteLU2 &u = info->unite_info[j];
            if (u.unite_info != QV_UNITE_PARENT)
                continue;
            const int steps = boundedCount(u.child_lu_count, limit);
            int k = u.next_lun;
            for (int i = 0; i < steps && k >= 0 && k < limit && k != j; ++i) {
                foldChild(r, j, k);
                k = info->unite_info[k].next_lun;
            }
        }
    }
}

// The unified-LU fold of the older path: the unit's unified-LU information,
// then each parent's children folded into it.
void modifyPerformanceInfo(Unit *unit, unsigned long mask, PerformanceAll *info0,
                           PerformanceAll *info1) {
    if (!hasLUCounters(info0) && !hasLUCounters(info1))
        return;
    int rc = 0;
    if (isNewIntegrationInfo(unit)) {
        std::unique_ptr<IntegrationLUInfo2> info(new IntegrationLUInfo2());
        std::unique_ptr<IntegrationLuInfoConverter2> conv(
            IntegrationLuInfoConverter2::create(unit, info.get()));
        rc = unit->modeSense(conv.get(), -1);
        if (rc == 0)
            modifyCmdinfo(unit, info.get(), info0, info1);
    } else {
        std::unique_ptr<IntegrationLUInfo> info(new IntegrationLUInfo());
        std::unique_ptr<IntegrationLuInfoConverter> conv(
            IntegrationLuInfoConverter::create(unit, info.get()));
        rc = unit->modeSense(conv.get(), -1);
        if (rc == 0)
            modifyCmdinfo_old(unit, info.get(), info0, info1);
    }
    if (rc == 0 || rc == kNoUnifiedLUs)
        return;
    PerformanceAll *info[2] = {info0, info1};
    for (int ctl = 0; ctl < 2; ++ctl) {
        if ((mask & kSkipController[ctl]) == 0) {
            info[ctl]->valid = QV_PFM_READ_FAILED;
            info[ctl]->err_code = rc;
        }
    }
}

}  // namespace

int QV_GetPerformanceAll(const char *unit_name, QVSessionInfo *session, unsigned long mask,
                         PerformanceAll *info0, PerformanceAll *info1) {
    return apiCall("QV_GetPerformanceAll",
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
                       // The check's refusal is logged and picks the older path; its
                       // code is not the result.
                       if (checkPerformanceAllVersion(unit.get()) == 0) {
                           getPerformanceAll(unit.get(), mask, info0, info1);
                       } else {
                           getPerformance_old(unit.get(), mask, info0, info1);
                           modifyPerformanceInfo(unit.get(), mask, info0, info1);
                       }
                       apiTraceOut(
                           "CTL0: Valid = 0x%08X, Error Code = 0x%08X, CTL1: Valid = 0x%08X, "
                           "Error Code = 0x%08X",
                           info0->valid, static_cast<unsigned int>(info0->err_code), info1->valid,
                           static_cast<unsigned int>(info1->err_code));
                       return 0;
                   });
}
