/*
 * Converts cache partitions of a QV700 array between pages 3E/63 and 3E/64 and caller-owned
 * records, and checks write values before anything is sent. The partition converter reads each
 * partition's current and reserved entries and writes back only the reserved ones. The LU
 * converter reads each LU's current and reserved partition, plus the now and pair partitions when
 * the place-change revision gate passes, and writes back the reserved and pair ones. Both
 * converters store a count taken from the unit at creation and clamp it to the record size. The
 * check functions take the unit's count at call time.
 */
#include "features/admin/CachePartitionConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E63.h"
#include "pages/ModeParam3E64.h"

// Any change to the record layouts fails these asserts and stops the build.
static_assert(sizeof(CachePartitionDetail) == 28, "CachePartitionDetail is 28 bytes");
static_assert(offsetof(CachePartitionDetail, pt_valid) == 8, "pt_valid offset");
static_assert(offsetof(CachePartitionDetail, segment_size) == 24, "segment_size offset");
static_assert(sizeof(CachePartition) == 1816, "CachePartition is 1,816 bytes");
static_assert(offsetof(CachePartition, pt_count) == 8, "pt_count offset");
static_assert(offsetof(CachePartition, free_capa_ctl1) == 20, "free_capa_ctl1 offset");
static_assert(offsetof(CachePartition, current_value) == 24, "current_value offset");
static_assert(offsetof(CachePartition, reserve_value) == 920, "reserve_value offset");
static_assert(sizeof(LuCachePartition) == 65544, "LuCachePartition is 65,544 bytes");
static_assert(offsetof(LuCachePartition, current_prt_num) == 8, "current_prt_num offset");
static_assert(offsetof(LuCachePartition, reserve_prt_num) == 16392, "reserve_prt_num offset");
static_assert(offsetof(LuCachePartition, now_prt_num) == 32776, "now_prt_num offset");
static_assert(offsetof(LuCachePartition, pair_prt_num) == 49160, "pair_prt_num offset");
// Because the records and pages hold equal counts, any loop index below the clamped count is valid
// in both.
static_assert(QV_MAX_CACHE_PARTITIONS == ModeParam3E63::kPartitions, "partitions of the page");
static_assert(QV_MAX_PARTITION_LU == ModeParam3E64::kLUs, "LUs of the page");

namespace {

// Read reports these bits, but drops FREE_CAPA_CTL1 when the owner's getConfigure returns 0.
constexpr int kTopIndex = QV_CPRT_PT_COUNT | QV_CPRT_USER_CAPACITY | QV_CPRT_FREE_CAPA_CTL0 |
                          QV_CPRT_FREE_CAPA_CTL1 | QV_CPRT_CURRENT_VALUE |
                          QV_CPRT_RESERVE_VALUE;  // 0x3F
constexpr int kDetailIndex = QV_CPRT_PT_VALID | QV_CPRT_PT_SIZE_MIN | QV_CPRT_PT_SIZE |
                             QV_CPRT_CTL | QV_CPRT_SEGMENT_SIZE;  // 0x1F
// Place-change bits are always in support_index but enter valid_index only when hasPlaceChange
// holds.
constexpr int kLuSupport = QV_LUPRT_CURRENT | QV_LUPRT_RESERVE | QV_LUPRT_NOW | QV_LUPRT_PAIR;
constexpr int kLuValid = QV_LUPRT_CURRENT | QV_LUPRT_RESERVE;
constexpr int kLuPlaceChange = QV_LUPRT_NOW | QV_LUPRT_PAIR;

constexpr int kNoPartition = 255;  // the page byte of "none"
constexpr int kMaxByte = 255;

// A partition byte of page 3E/64 as the record holds it: 255 is -1.
int partitionOf(int byte) {
    // For example, 255 becomes -1 and 7 stays 7.
    return byte == kNoPartition ? -1 : byte;
}

// A partition number a page byte can carry: -1 (none) or 0-255.
bool isPartitionByte(int v) {
    // For example, -1 and 255 pass, while 256 and -2 are refused because a page byte cannot carry
    // them.
    return v >= -1 && v <= kMaxByte;
}

bool hasPlaceChange(Unit *unit) {
    // This is the same gate for read, write and check, so a pair value is checked exactly when it
    // would be written. A null unit counts as no place change.
    return unit != nullptr && revCheck_ChangePlacePartition(unit, false) == 0;
}

int partitionCountOf(Unit *unit) {
    return unit == nullptr
               ? 0
               : boundedCount(unit->getMaxCachePartitionCount(), QV_MAX_CACHE_PARTITIONS);
}

int luCountOf(int maxLU) {
    return boundedCount(maxLU, QV_MAX_PARTITION_LU);
}

}  // namespace

// ---- Partitions (3E/63) ----

CachePartitionConverter *CachePartitionConverter::create(Unit *unit, CachePartition *info,
                                                         unsigned int mode) {
    // The maximum is taken once here, so later changes on the unit do not reach this converter.
    const int maxCount = unit != nullptr ? unit->getMaxCachePartitionCount() : 0;
    CachePartitionConverter *conv =
        new (std::nothrow) CachePartitionConverterQV700(unit, info, maxCount, mode);
    null_check(conv);
    return conv;
}

// This applies the same bound as partitionCountOf, so the write check and the write itself cover
// the same partitions.
int CachePartitionConverter::getPartitionCount() const {
    return boundedCount(maxPartitions, QV_MAX_CACHE_PARTITIONS);
}

int CachePartitionConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E63 *page = pageAs<ModeParam3E63>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    int index = kTopIndex;
    // With a null owner the full index is kept, and free_capa_ctl1 is read.
    if (owner != nullptr && owner->getConfigure() == 0) {
        index &= ~QV_CPRT_FREE_CAPA_CTL1;
    }
    info->support_index = index;
    info->valid_index = index;
    const int count = getPartitionCount();
    info->pt_count = count;
    info->user_capacity = page->getUserCapacity();
    info->free_capa_ctl0 = page->getFreeCapaCTL0();
    if ((index & QV_CPRT_FREE_CAPA_CTL1) != 0) {
        info->free_capa_ctl1 = page->getFreeCapaCTL1();
    }
    for (int n = 0; n < count; ++n) {
        CachePartitionDetail &cur = info->current_value[n];
        cur.support_index = kDetailIndex;
        cur.valid_index = kDetailIndex;
        cur.pt_size = page->getCurrentPartition(n);
        // Validity is derived from the size: a partition of size 0 is reported with pt_valid 0.
        cur.pt_valid = cur.pt_size > 0 ? 1 : 0;
        cur.pt_size_min = page->getPartitionMin(n);
        cur.ctl = page->getCurrentCTL(n);
        cur.segment_size = page->getCurrentSegSize(n);

        // The reserved entry gets no minimum, so its pt_size_min stays 0 from the clear.
        CachePartitionDetail &res = info->reserve_value[n];
        res.support_index = kDetailIndex;
        res.valid_index = kDetailIndex;
        res.pt_size = page->getReservePartition(n);
        res.pt_valid = res.pt_size > 0 ? 1 : 0;
        res.ctl = page->getReserveCTL(n);
        res.segment_size = page->getReserveSegSize(n);
    }
    return 0;
}

int CachePartitionConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E63 *page = pageAs<ModeParam3E63>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int count = getPartitionCount();
    int rc = 0;
    // The loop stops at the first failing setter. Partitions after it are not written, though
    // earlier ones are already in the page.
    for (int n = 0; rc == 0 && n < count; ++n) {
        CachePartitionDetail &res = info->reserve_value[n];
        // The zeroing is done in the caller's record itself, so after a set, invalid entries read
        // back as zeros.
        if (res.pt_valid == 0) {
            res.pt_size = 0;
            res.ctl = 0;
            res.segment_size = 0;
        }
        rc = page->setReservePartition(res.pt_size, n);
        if (rc == 0) {
            // Taking the low byte is harmless for valid entries, because checkCachePartitionParam
            // has already refused a ctl outside 0 to 255.
            rc = page->setReserveCTL(res.ctl & 0xFF, n);
        }
        if (rc == 0) {
            rc = page->setReserveSegSize(res.segment_size, n);
        }
    }
    return rc;
}

// ---- LU assignment (3E/64) ----

LuCachePartitionConverter *LuCachePartitionConverter::create(Unit *unit, LuCachePartition *info) {
    // The LU count is taken once at creation, as with the partition maximum.
    const int maxLU = unit != nullptr ? unit->getMaxLU() : 0;
    LuCachePartitionConverter *conv =
        new (std::nothrow) LuCachePartitionConverterQV700(info, maxLU);
    null_check(conv);
    return conv;
}

int LuCachePartitionConverter::getLuCount() const {
    return luCountOf(maxLU);
}

int LuCachePartitionConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E64 *page = pageAs<ModeParam3E64>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Nothing is cleared here. Entries at or beyond the LU count keep what the caller left, as do
    // now and pair when the gate fails.
    info->support_index = kLuSupport;
    info->valid_index = kLuValid;
    const int count = getLuCount();
    for (int n = 0; n < count; ++n) {
        info->current_prt_num[n] = partitionOf(page->getCurrentPartition(n));
        info->reserve_prt_num[n] = partitionOf(page->getReservePartition(n));
    }
    if (hasPlaceChange(unit)) {
        info->valid_index |= kLuPlaceChange;
        for (int n = 0; n < count; ++n) {
            info->now_prt_num[n] = partitionOf(page->getNowPartition(n));
            info->pair_prt_num[n] = partitionOf(page->getPairPartition(n));
        }
    }
    return 0;
}

int LuCachePartitionConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E64 *page = pageAs<ModeParam3E64>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int count = getLuCount();
    int rc = 0;
    for (int n = 0; rc == 0 && n < count; ++n) {
        // An entry of -1 is skipped, so the array keeps its own reserved byte for that LU.
        if (info->reserve_prt_num[n] != -1) {
            rc = page->setReservePartition(info->reserve_prt_num[n] & 0xFF, n);
        }
    }
    if (rc == 0 && hasPlaceChange(unit)) {
        for (int n = 0; rc == 0 && n < count; ++n) {
            // Pair entries are written for every LU, and -1 masked to the low byte becomes 255,
            // the page's 'none'.
            rc = page->setPairPartition(info->pair_prt_num[n] & 0xFF, n);
        }
    }
    return rc;
}

// ---- Checks ----

int checkCachePartitionParam(Unit *unit, CachePartition *info) {
    // info must already be non-null, which partitionCall checks first. The count comes from the
    // unit now, not from a converter.
    const int count = partitionCountOf(unit);
    for (int n = 0; n < count; ++n) {
        const CachePartitionDetail &res = info->reserve_value[n];
        // Entries with pt_valid 0 are not checked, because structToParam zeroes them before
        // sending.
        if (res.pt_valid != 0 && (res.ctl < 0 || res.ctl > kMaxByte)) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : reserve_value[%d].ctl = %d", n, res.ctl);
        }
    }
    return 0;
}

int checkLuCachePartitionParam(Unit *unit, LuCachePartition *info) {
    // For example, with 10 LUs only entries 0 to 9 are checked, and an entry of 300 at index 4
    // returns the parameter error.
    const int count = unit != nullptr ? luCountOf(unit->getMaxLU()) : 0;
    for (int n = 0; n < count; ++n) {
        if (!isPartitionByte(info->reserve_prt_num[n])) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : reserve_prt_num[%d] = %d",
                           n, info->reserve_prt_num[n]);
        }
    }
    // Without place change no pair value is sent, so none is checked.
    if (!hasPlaceChange(unit)) {
        return 0;
    }
    for (int n = 0; n < count; ++n) {
        if (!isPartitionByte(info->pair_prt_num[n])) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : pair_prt_num[%d] = %d", n,
                           info->pair_prt_num[n]);
        }
    }
    return 0;
}
