/*
 * Converts the QV700 prefetch tuning page 3E/6C to and from a PrefetchTuning record, and checks a
 * record before it is written. The read, the write and the check all take the number of LU entries
 * from prefetchTuningLUs, which bounds the unit's LU count by the record's entries and by the
 * page's LU records for the device type. Each of the three asks revCheck_MultiStream_lu anew
 * whether to handle setting_range and the per-LU multi-stream records. structToParam only hands
 * values to the page's setters, so range limits are enforced by checkPreTuningParam, run before it
 * on a set.
 */
#include "features/admin/PrefetchTuningConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E6C.h"

// Layout by arithmetic: lu_range at 36 holds 4,096 ranges of 16 bytes, ending at 36 + 65,536 =
// 65,572, where lu starts. Then 4,096 LU records of 8 bytes end at 65,572 + 32,768 = 98,340, the
// record's size.
static_assert(sizeof(PrefetchTuningLURange) == 16, "PrefetchTuningLURange is 16 bytes");
static_assert(sizeof(PrefetchLUInfo) == 8, "PrefetchLUInfo is 8 bytes");
static_assert(sizeof(PrefetchTuning) == 98340, "PrefetchTuning is 98,340 bytes");
static_assert(offsetof(PrefetchTuning, set_mode) == 8, "set_mode offset");
static_assert(offsetof(PrefetchTuning, setting_range) == 12, "setting_range offset");
static_assert(offsetof(PrefetchTuning, pre_std) == 32, "pre_std offset");
static_assert(offsetof(PrefetchTuning, lu_range) == 36, "lu_range offset");
static_assert(offsetof(PrefetchTuning, lu) == 65572, "lu offset");

namespace {

constexpr unsigned int kMaxSeqCount = 10;
constexpr unsigned int kMaxPreSize = 65535;
constexpr int kMinPreSizeShown = 1;  // the range the size messages state

// LU records of the page classes by device type.
constexpr int kBaseLUs = 2048;
constexpr int kHLUs = 4096;
constexpr int kSLUs = 512;

// A null unit counts as lacking per-LU multi-stream settings. A zero from revCheck_MultiStream_lu
// means the unit has them.
bool hasMultiStreamLu(Unit *unit) {
    return unit != nullptr && revCheck_MultiStream_lu(unit, false) == 0;
}

// A switch of the record: 0 or 1.
bool isSwitch(int v) {
    return v == 0 || v == 1;
}

// 258 with "Invalid Parameter : <name> = %d" unless v is 0 or 1.
int checkSwitch(const char *name, int v) {
    if (isSwitch(v)) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = %d", name, v);
}

// A prefetch size: 0 or, as an unsigned number, at most 65535.
int checkSize(const char *name, int v, int lu) {
    // The unsigned cast folds both bounds into one compare: 0 and 65535 pass, while 65536 fails
    // and -1 becomes 4294967295 and fails.
    if (static_cast<unsigned int>(v) <= kMaxPreSize) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Outside the effective number(%s = %d, lu = %d), Range :%d - %d", name, v, lu,
                   kMinPreSizeShown, static_cast<int>(kMaxPreSize));
}

// 258 with "Invalid Parameter : <name>(LU = %d), value = %u" unless v is 0 or 1.
int checkLuSwitch(const char *name, int v, int lu) {
    if (isSwitch(v)) {
        return 0;
    }
    // %u prints a negative value in its unsigned form, so -1 appears as 4294967295.
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s(LU = %d), value = %u", name,
                   lu, static_cast<unsigned int>(v));
}

}  // namespace

// QV_DEVICE_S and QV_DEVICE_AT_XS share the 512-record page. Any other type gives 0, which leaves
// every per-LU loop empty.
int prefetchTuningPageLUs(int deviceType) {
    switch (deviceType) {
        case QV_DEVICE_BASE:
            return kBaseLUs;
        case QV_DEVICE_H:
            return kHLUs;
        case QV_DEVICE_S:
        case QV_DEVICE_AT_XS:
            return kSLUs;
        default:
            return 0;
    }
}

// For example, a base model with 3,000 LUs gives min(2048, 4096) = 2048 and then min(3000, 2048) =
// 2048, while a QV700H with 3,000 LUs gives 3,000.
int prefetchTuningLUs(int maxLU, int deviceType) {
    const int entries = boundedCount(prefetchTuningPageLUs(deviceType), QV_MAX_PREFETCH_LU);
    return boundedCount(maxLU, entries);
}

PrefetchTuningConverter *PrefetchTuningConverter::create(Unit *unit, PrefetchTuning *info) {
    // Only the LU count is taken from the unit here. A null unit gives 0, so the converter then
    // moves no per-LU entries.
    const int maxLU = unit != nullptr ? unit->getMaxLU() : 0;
    PrefetchTuningConverter *conv = new (std::nothrow) PrefetchTuningConverterQV700(info, maxLU);
    null_check(conv);
    return conv;
}

int PrefetchTuningConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E6C *page = pageAs<ModeParam3E6C>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The whole 98,340-byte record is cleared. Entries past the LU count and set_mode therefore
    // read back as zero, and so do setting_range and lu_range on a unit without per-LU
    // multi-stream settings.
    std::memset(info, 0, sizeof *info);
    info->support_index = QV_PREFETCH_SUPPORT_INDEX;
    info->valid_index = QV_PREFETCH_VALID_INDEX;
    info->multi_stream_read = page->getMultiStreamRead();
    info->multi_stream_write = page->getMultiStreamWrite();
    info->seq_count = page->getPreCount();
    info->next_pre_mode = page->getNextPreMode();
    info->pre_std = page->getPreStandard();
    const int count = luCount();
    for (int n = 0; n < count; ++n) {
        info->lu[n].pre_size_basis = page->getBasePreSize(n);
        info->lu[n].pre_size_fixation = page->getFixPreSize(n);
    }
    // QV_PREFETCH_VALID_MULTI_LU is ORed into valid_index only when setting_range and lu_range are
    // filled.
    if (hasMultiStreamLu(unit)) {
        info->valid_index |= QV_PREFETCH_VALID_MULTI_LU;
        info->setting_range = page->getSettingRange();
        for (int n = 0; n < count; ++n) {
            PrefetchTuningLURange &r = info->lu_range[n];
            r.multi_stream_read = page->getMultiStreamRead_lu(n);
            r.multi_stream_write = page->getMultiStreamWrite_lu(n);
            r.next_pre_mode = page->getNextPreMode_lu(n);
            r.pre_std = page->getPreStandard_lu(n);
        }
    }
    return 0;
}

int PrefetchTuningConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E6C *page = pageAs<ModeParam3E6C>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The default mode goes first. set_mode 1 stops there, so nothing else in the record reaches
    // the page, though checkPreTuningParam has still checked all of it.
    int rc = page->setDefaultMode(info->set_mode);
    if (rc != 0 || info->set_mode == 1) {
        return rc;
    }
    rc = page->setMultiStreamRead(info->multi_stream_read);
    if (rc == 0) {
        rc = page->setMultiStreamWrite(info->multi_stream_write);
    }
    if (rc == 0) {
        rc = page->setPreCount(info->seq_count);
    }
    if (rc == 0) {
        rc = page->setNextPreMode(info->next_pre_mode);
    }
    if (rc == 0) {
        rc = page->setPreStandard(info->pre_std);
    }
    const int count = luCount();
    // The loop ends at the first failing setter, and LUs before it stay written on the page
    // object.
    for (int n = 0; rc == 0 && n < count; ++n) {
        rc = page->setBasePreSize(n, info->lu[n].pre_size_basis);
        if (rc == 0) {
            rc = page->setFixPreSize(n, info->lu[n].pre_size_fixation);
        }
    }
    // Without per-LU multi-stream settings, setting_range and lu_range are ignored, matching the
    // read.
    if (rc != 0 || !hasMultiStreamLu(unit)) {
        return rc;
    }
    rc = page->setSettingRange(info->setting_range);
    for (int n = 0; rc == 0 && n < count; ++n) {
        const PrefetchTuningLURange &r = info->lu_range[n];
        rc = page->setMultiStreamRead_lu(n, r.multi_stream_read);
        if (rc == 0) {
            rc = page->setMultiStreamWrite_lu(n, r.multi_stream_write);
        }
        if (rc == 0) {
            rc = page->setNextPreMode_lu(n, r.next_pre_mode);
        }
        if (rc == 0) {
            rc = page->setPreStandard_lu(n, r.pre_std);
        }
    }
    return rc;
}

int checkPreTuningParam(Unit *unit, PrefetchTuning *info) {
    // A null unit or record gives 258 with no message.
    if (unit == nullptr || info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = checkSwitch("set_mode", info->set_mode);
    if (rc == 0) {
        rc = checkSwitch("multi_stream_read", info->multi_stream_read);
    }
    if (rc == 0) {
        rc = checkSwitch("multi_stream_write", info->multi_stream_write);
    }
    // Taken as an unsigned number, 10 passes, while 11 and any negative count fail.
    if (rc == 0 && static_cast<unsigned int>(info->seq_count) > kMaxSeqCount) {
        rc = apiFail(QV_ERR_INVALID_PARAMETER,
                     "Outside the effective number(seq_count = %d), MaxSeqCount = %d",
                     info->seq_count, static_cast<int>(kMaxSeqCount));
    }
    if (rc == 0) {
        rc = checkSwitch("next_pre_mode", info->next_pre_mode);
    }
    if (rc == 0) {
        rc = checkSwitch("pre_std", info->pre_std);
    }
    // The bound comes from the unit directly, but through the same prefetchTuningLUs the converter
    // uses. Check and write therefore cover the same LUs while the unit's LU count is unchanged.
    const int count = prefetchTuningLUs(unit->getMaxLU(), unit->getDeviceType());
    for (int n = 0; rc == 0 && n < count; ++n) {
        rc = checkSize("pre_size_basis", info->lu[n].pre_size_basis, n);
        if (rc == 0) {
            rc = checkSize("pre_size_fixation", info->lu[n].pre_size_fixation, n);
        }
    }
    if (rc != 0 || !hasMultiStreamLu(unit)) {
        return rc;
    }
    // setting_range is tested once, before the per-LU records, and its failure returns at once.
    if (!isSwitch(info->setting_range)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : setting_range = %u",
                       static_cast<unsigned int>(info->setting_range));
    }
    // LUs are checked in order, and the first bad setting is reported with its field and LU.
    for (int n = 0; rc == 0 && n < count; ++n) {
        const PrefetchTuningLURange &r = info->lu_range[n];
        rc = checkLuSwitch("multi_stream_read", r.multi_stream_read, n);
        if (rc == 0) {
            rc = checkLuSwitch("multi_stream_write", r.multi_stream_write, n);
        }
        if (rc == 0) {
            rc = checkLuSwitch("next_pre_mode", r.next_pre_mode, n);
        }
        if (rc == 0) {
            rc = checkLuSwitch("pre_std", r.pre_std, n);
        }
    }
    return rc;
}
