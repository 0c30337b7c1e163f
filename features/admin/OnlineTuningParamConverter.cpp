/*
 * Moves the online tuning values between mode page 3E/3A and the caller's OnlineTuningParam
 * record. create picks the QV700, QV600H or QV600 converter for the unit and passes it the unit's
 * LU count. paramToStruct clears the record and fills it from the sensed page. structToParam
 * checks the set_mode/def_mode pair, writes the default mode first and then the values that pair
 * selects, and stops at the first setter that fails. luCount bounds every per-LU loop.
 */
#include "features/admin/OnlineTuningParamConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/TuningChecks.h"
#include "pages/ModeParam3E3A.h"

// The record is the caller's public structure, so its size and offsets are pinned at compile time;
// memset over sizeof *info and the lu[] indexing rely on them. With lu at byte 48 and one byte per
// LUTuning, 2,048 bytes remain from lu's start.
static_assert(sizeof(MultiStreamInfo) == 16, "MultiStreamInfo is 16 bytes");
static_assert(sizeof(LUTuning) == 1, "LUTuning is 1 byte");
static_assert(sizeof(OnlineTuningParam) == 2096, "OnlineTuningParam is 2,096 bytes");
static_assert(offsetof(OnlineTuningParam, def_mode) == 12, "def_mode offset");
static_assert(offsetof(OnlineTuningParam, def_lun) == 16, "def_lun offset");
static_assert(offsetof(OnlineTuningParam, dir_sweep) == 20, "dir_sweep offset");
static_assert(offsetof(OnlineTuningParam, cache_control_mode) == 24, "cache_control_mode offset");
static_assert(offsetof(OnlineTuningParam, multi) == 32, "multi offset");
static_assert(offsetof(OnlineTuningParam, lu) == 48, "lu offset");

namespace {

// Default modes the converters write into the page.
constexpr int kModeSweep = 0;      // sweep values (and LU prefetch starts, trace modes)
constexpr int kModeMultiPage = 4;  // multi-stream values (set_mode 1, def_mode 0)

// QV700 index words: the sweep values always, the trace modes with cache trace.
constexpr int kQV700Support = 0xF;
// kQV700Valid | kQV700TraceValid is 0x3 | 0xC = 0xF, so a unit with cache trace reports every
// supported bit as valid.
constexpr int kQV700Valid = 0x3;
constexpr int kQV700TraceValid = 0xC;

// A byte of the caller's record as the page byte it stands for.
int byteOf(char c) {
    // Going through unsigned char keeps a byte above 0x7F positive where char is signed: a stored
    // char of -1 becomes 255.
    return static_cast<unsigned char>(c);
}

// Logs both modes with the error and returns its code. Every caller reaches it before any setter
// runs, so the page holds no partial change.
int refusedPair(const OnlineTuningParam &info) {
    apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : set_mode = %d, def_mode = %d",
                info.set_mode, info.def_mode);
    return QV_ERR_INVALID_PARAMETER;
}

}  // namespace

OnlineTuningParamConverter *OnlineTuningParamConverter::create(Unit *unit,
                                                               OnlineTuningParam *info) {
    // A null unit falls through to the QV600 converter with 0 LUs, so its luCount is 0 and no
    // per-LU field is read or written.
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    OnlineTuningParamConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) OnlineTuningParamConverterQV700(info, lus);
    } else if (unit != nullptr && unit->isQV600H()) {
        conv = new (std::nothrow) OnlineTuningParamConverterQV600H(info, lus);
    } else {
        conv = new (std::nothrow) OnlineTuningParamConverterQV600(info, lus);
    }
    null_check(conv);
    return conv;
}

int OnlineTuningParamConverter::luCount(const ModeParam3E3A &page) const {
    // Entries are taken as evenly spaced: the first sits at index 0, and the step is the gap to
    // index 1. With first 10, step 2 and a 20-byte body, entries sit at 10, 12, 14, 16 and 18,
    // giving (20 - 10 - 1) / 2 + 1 = 5. A negative first, a step of 0 or less, or a body no longer
    // than first gives 0.
    const int first = page.getIndex(0);
    const int step = page.getIndex(1) - first;
    const Bytes *body = page.getBody();
    const int length = body != nullptr ? body->getLength() : 0;
    const int onPage =
        (first < 0 || step <= 0 || length <= first) ? 0 : (length - first - 1) / step + 1;
    return boundedCount(boundedCount(maxLU, QV_MAX_TUNING_LU), onPage);
}

// ---- QV600 family ----

int OnlineTuningParamConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E3A *page = pageAs<ModeParam3E3A>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Clearing first leaves the index words at 0, and on revisions without multi-stream the multi
    // fields too, instead of the caller's old values.
    std::memset(info, 0, sizeof *info);
    info->dir_sweep = static_cast<char>(page->getDirSweep());
    info->dir_sweep_stop = static_cast<char>(page->getDirSweepStop());
    if (hasMultiStream(revision)) {
        info->multi.multistream_mode = page->getMultiStreamMode();
        info->multi.pre_count = page->getPreCount();
        info->multi.next_pre_mode = page->getNextPreMode();
        info->multi.pre_size = page->getPreSize();
    }
    const int n = luCount(*page);
    for (int lu = 0; lu < n; ++lu) {
        info->lu[lu].pre_start = static_cast<char>(page->getPreStart(lu));
    }
    return 0;
}

int OnlineTuningParamConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E3A *page = pageAs<ModeParam3E3A>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int def = info->def_mode;
    int rc = 0;
    // Only set_mode 0 with def_mode 0 to 3 takes this branch. The default mode is written before
    // its values, def_mode 1 and 3 write nothing else, and each later setter runs only while rc is
    // still 0.
    if (info->set_mode == 0 && def >= 0 && def <= 3) {
        rc = page->setDefaultMode(def);
        if (rc == 0 && def == 0) {
            rc = page->setDirSweep(byteOf(info->dir_sweep));
            if (rc == 0) {
                rc = page->setDirSweepStop(byteOf(info->dir_sweep_stop));
            }
            const int n = luCount(*page);
            for (int lu = 0; rc == 0 && lu < n; ++lu) {
                rc = page->setPreStart(lu, byteOf(info->lu[lu].pre_start));
            }
        } else if (rc == 0 && def == 2) {
            rc = page->setDefaultLu(info->def_lun);
        }
        return rc;
    }
    if (info->set_mode == 1 && def == 0) {
        // The page gets default mode 4 here, not the record's def_mode of 0.
        rc = page->setDefaultMode(kModeMultiPage);
        if (rc == 0) {
            rc = page->setPreCount(info->multi.pre_count);
        }
        if (rc == 0) {
            rc = page->setNextPreMode(info->multi.next_pre_mode);
        }
        if (rc == 0) {
            rc = page->setPreSize(info->multi.pre_size);
        }
        return rc;
    }
    if (info->set_mode == 1 && def == 5) {
        return page->setDefaultMode(def);
    }
    return refusedPair(*info);
}

// ---- QV700 family ----

bool OnlineTuningParamConverterQV700::hasCacheTrace() const {
    // Cache trace counts as present only when the revision check returns 0; a null unit has none.
    return unit != nullptr && revCheck_CacheTrace(unit, false) == 0;
}

int OnlineTuningParamConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E3AQV700 *page =
        pageAs<ModeParam3E3AQV700>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    // The trace bits 0xC are added to valid_index only with cache trace. Without it, the two trace
    // modes stay 0 from the memset.
    info->support_index = kQV700Support;
    info->valid_index = kQV700Valid;
    info->dir_sweep = static_cast<char>(page->getDirSweep());
    info->dir_sweep_stop = static_cast<char>(page->getDirSweepStop());
    if (hasCacheTrace()) {
        info->valid_index |= kQV700TraceValid;
        info->cache_control_mode = page->getCacheControlMode();
        info->detailed_trace_mode = page->getDetailedTraceMode();
    }
    return 0;
}

int OnlineTuningParamConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E3AQV700 *page =
        pageAs<ModeParam3E3AQV700>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The pair is checked before the first setter, so a refused pair leaves the page untouched.
    if (info->set_mode != 0) {
        return refusedPair(*info);
    }
    if (info->def_mode == 1) {
        return page->setDefaultMode(1);
    }
    if (info->def_mode != 0) {
        return refusedPair(*info);
    }
    int rc = page->setDefaultMode(kModeSweep);
    if (rc == 0) {
        rc = page->setDirSweep(byteOf(info->dir_sweep));
    }
    if (rc == 0) {
        rc = page->setDirSweepStop(byteOf(info->dir_sweep_stop));
    }
    // The trace modes are written only where paramToStruct would have read them.
    if (rc == 0 && hasCacheTrace()) {
        rc = page->setCacheControlMode(info->cache_control_mode);
        if (rc == 0) {
            rc = page->setDetailedTraceMode(info->detailed_trace_mode);
        }
    }
    return rc;
}
