/*
 * Holds the revision limits and the value checks used by the tuning calls. The mode checks compare
 * only the low byte of a value against the start of a fixed list, and the count sets how much of
 * the list a model or revision allows. Range checks cast to unsigned, so a negative value fails
 * the upper bound. checkOnlineTuningParam chooses the checks by model and revision and stops at
 * the first failure.
 */
#include "features/admin/TuningChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

const char kTuningRevision[] = "0652";
const char kMultiStreamRevision[] = "x6x7/A";

namespace {

constexpr int kSetModes[] = {0, 1};
constexpr int kDefaultModes[] = {0, 1, 2, 3, 5};
constexpr unsigned int kMinPreCount = 1;
constexpr unsigned int kMaxPreCount = 10;
constexpr unsigned int kMinPreSize = 64;
constexpr unsigned int kMaxPreSize = 10240;
constexpr int kMaxByte = 255;

// The low byte of value among the first count entries of list.
template <int N>
bool lowByteListed(int value, int count, const int (&list)[N]) {
    // Only the low byte is compared, so 257 matches 1. boundedCount(count, N) decides how many
    // list entries are tried.
    const int low = value & 0xFF;
    const int n = boundedCount(count, N);
    for (int k = 0; k < n; ++k) {
        if (list[k] == low) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool hasMultiStream(const char *revision) {
    return Unit::versionCompare(revision, kMultiStreamRevision) >= 0;
}

int checkSetMode(int value, int count) {
    if (lowByteListed(value, count, kSetModes)) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective number(set_mode = %d)", value);
}

int checkDefault(int value, int count) {
    if (lowByteListed(value, count, kDefaultModes)) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective number(def_mode = %d)", value);
}

int checkDefaultLUN(Unit *unit, OnlineTuningParam *info) {
    // The cast turns a negative def_lun into a very large value, so -1 fails like any number at or
    // above the LU count. A unit reporting 0 or fewer LUs refuses every value.
    const unsigned int lun = static_cast<unsigned int>(info->def_lun);
    const int max = unit->getMaxLU();
    return max > 0 && lun < static_cast<unsigned int>(max) ? 0 : QV_ERR_INVALID_PARAMETER;
}

int checkMultiParam(Unit *, OnlineTuningParam *info) {
    // Casting to unsigned makes -1 a very large value, which the upper bound refuses just as it
    // refuses 11.
    const unsigned int count = static_cast<unsigned int>(info->multi.pre_count);
    if (count < kMinPreCount || count > kMaxPreCount) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective number(PreCount = %d)",
                       info->multi.pre_count);
    }
    const unsigned int size = static_cast<unsigned int>(info->multi.pre_size);
    if (size < kMinPreSize || size > kMaxPreSize) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective number(PreSize = %d)",
                       info->multi.pre_size);
    }
    // The page keeps the next prefetch mode in one byte: refused, not cut.
    if (info->multi.next_pre_mode < 0 || info->multi.next_pre_mode > kMaxByte) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective number(NextPreMode = %d)",
                       info->multi.next_pre_mode);
    }
    return 0;
}

int checkControlMode(Unit *unit, OnlineTuningParam *info) {
    // A non-zero result from revCheck_CacheTrace skips both trace checks and accepts the record.
    if (revCheck_CacheTrace(unit, false) != 0) {
        return 0;
    }
    if (static_cast<unsigned int>(info->cache_control_mode) > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Outside the effective number(cache_control_mode = %u)",
                       static_cast<unsigned int>(info->cache_control_mode));
    }
    if (static_cast<unsigned int>(info->detailed_trace_mode) > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Outside the effective number(detailed_trace_mode = %u)",
                       static_cast<unsigned int>(info->detailed_trace_mode));
    }
    return 0;
}

int checkOnlineTuningParam(Unit *unit, OnlineTuningParam *info) {
    int rc = 0;
    if (unit->getQVType() == QV_TYPE_QV600) {
        // Below kMultiStreamRevision set_mode is not checked and def_mode may be 0 to 3. From that
        // revision on, set_mode must be 0 or 1 and def_mode may also be 5.
        const bool multi = unit->versionCompare(kMultiStreamRevision) >= 0;
        if (multi) {
            rc = checkSetMode(info->set_mode, 2);
        }
        if (rc == 0) {
            rc = checkDefault(info->def_mode, multi ? 5 : 4);
        }
        // def_mode 2 needs a valid default LU. The prefetch values are checked only for set_mode 1
        // with def_mode 0.
        if (rc == 0 && info->def_mode == 2) {
            rc = checkDefaultLUN(unit, info);
        }
        if (rc == 0 && info->set_mode == 1 && info->def_mode == 0) {
            rc = checkMultiParam(unit, info);
        }
        return rc;
    }
    // For every other model, set_mode must be 0 and def_mode 0 or 1, and then the trace modes are
    // checked.
    rc = checkSetMode(info->set_mode, 1);
    if (rc == 0) {
        rc = checkDefault(info->def_mode, 2);
    }
    if (rc == 0) {
        rc = checkControlMode(unit, info);
    }
    return rc;
}
