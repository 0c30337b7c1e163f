/*
 * Converts page 3E/3D to and from the snapshot pool records. Each factory binds a converter to one
 * operation and to the record, controller or LU that operation needs. paramToStruct fills pool 0
 * of both controllers into PoolInfo. structToParam picks the write for the bound mode, and each
 * write works on the page as read back from the array. Setter calls are chained, so the first
 * nonzero result ends the write and is returned.
 */
#include "features/copy/PoolInformationConverter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E3D.h"

// The records as the bridge and the all-information read lay them out.
static_assert(sizeof(PoolDetailInfo) == 292, "PoolDetailInfo is 292 bytes");
// These offsets pin lu_count and the lu array. A field change that moves either one then fails the
// build instead of breaking the shared layout silently.
static_assert(offsetof(PoolDetailInfo, lu_count) == 32, "lu_count offset");
static_assert(offsetof(PoolDetailInfo, lu) == 36, "lu offset");
static_assert(sizeof(PoolCtlInfo) == 296, "PoolCtlInfo is 296 bytes");
static_assert(sizeof(PoolInfo) == 592, "PoolInfo is 592 bytes");
static_assert(sizeof(ChgPoolInfo) == 16, "ChgPoolInfo is 16 bytes");
static_assert(sizeof(PoolLuAddList) == 260, "PoolLuAddList is 260 bytes");

namespace {

// The page is indexed by controller, so c runs over 0 and 1 and fills poolInfo->ctl[c].
constexpr int kPools = 2;
// Slots of a pool that the read lists and the writes clear.
constexpr int kSlots = QV_POOL_LU_MAX;

// The new result goes through null_check before any field is set. The header gives
// MemoryAllocationError as the outcome when allocation fails.
template <class Conv>
Conv *made(Conv *conv) {
    null_check(conv);
    return conv;
}

// Sets the valid byte of slots 0-63 of both pools to 0, so that a write adds
// no LU the page reported; 0 or the first failing setter's result.
int clearSlots(ModeParam3E3D *page) {
    for (int c = 0; c < kPools; ++c) {
        for (int k = 0; k < kSlots; ++k) {
            // The loop stops at the first failing setter, so the slots after it keep the values
            // read from the page.
            const int rc = page->setPoolLuValid(c, k, 0);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

}  // namespace

void capacityWords(int unit, int count, int *high, int *low) {
    // Both operands go through uint32 first, so a negative int counts as its unsigned value
    // instead of being sign-extended. For example, -1 becomes 0xFFFFFFFF. Unit 0x10000 times count
    // 0x30000 gives 0x300000000, which yields high 3 and low 0.
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit)) *
                                  static_cast<std::uint64_t>(static_cast<std::uint32_t>(count));
    if (high != nullptr)
        *high = static_cast<int>(static_cast<std::uint32_t>(product >> 32));
    if (low != nullptr)
        *low = static_cast<int>(static_cast<std::uint32_t>(product));
}

// ---------------------------------------------------------------------------
// Factories

PoolInformationConverter *PoolInformationConverter::createPoolInfo(Unit *unit, PoolInfo *info) {
    // A null unit maps to -1, which matches neither model, so conv stays null and null_check
    // handles it. Any unknown model type takes the same path.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    PoolInformationConverter *conv = nullptr;
    if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) PoolInformationConverterQV600();
    else if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) PoolInformationConverterQV700();
    null_check(conv);
    // From here on, conv is known to be non-null.
    conv->mode = kRead;
    conv->poolInfo = info;
    return conv;
}

PoolInformationConverter *PoolInformationConverter::createChgPool(Unit *, ChgPoolInfo *info) {
    auto *conv = made(new (std::nothrow) PoolInformationConverterQV600());
    conv->mode = kChange;
    conv->chgInfo = info;
    // The controller comes from the record, and change() writes that controller's threshold. A
    // null record leaves ctlNo at 0, and change() later returns QV_ERR_INTERNAL.
    conv->ctlNo = info != nullptr ? info->ctl_no : 0;
    return conv;
}

PoolInformationConverter *PoolInformationConverter::createPoolLUAdd(Unit *, int ctl, int,
                                                                    int lun) {
    auto *conv = made(new (std::nothrow) PoolInformationConverterQV600());
    conv->mode = kAddOne;
    conv->ctlNo = ctl;
    // The LU is kept in a member so that structToParam can pass its address to addLus as a
    // one-entry list.
    conv->lun = lun;
    return conv;
}

PoolInformationConverter *PoolInformationConverter::createPoolLUAllDel(Unit *, int ctl, int) {
    auto *conv = made(new (std::nothrow) PoolInformationConverterQV600());
    conv->mode = kDeleteAll;
    conv->ctlNo = ctl;
    return conv;
}

PoolInformationConverter *PoolInformationConverter::createPoolLUAddList(Unit *unit, int ctl,
                                                                        int pool,
                                                                        PoolLuAddList *list) {
    // Only the list pointer is stored, so the list must stay valid until structToParam has run.
    return made(PoolInformationConverterQV600::createAddList(unit, ctl, pool, list));
}

PoolInformationConverterQV600 *PoolInformationConverterQV600::createAddList(Unit *, int ctl, int,
                                                                            PoolLuAddList *list) {
    auto *conv = made(new (std::nothrow) PoolInformationConverterQV600());
    conv->mode = kAddList;
    conv->ctlNo = ctl;
    conv->addList = list;
    return conv;
}

// ---------------------------------------------------------------------------
// Read

int PoolInformationConverter::readPools(ParamPG **pages) {
    // The converter asks for a single page (getPGCount is 1), so index 0 is the only one.
    ModeParam3E3D *page = pageAs<ModeParam3E3D>(pages, 0);
    if (page == nullptr || poolInfo == nullptr)
        return QV_ERR_INTERNAL;
    // The whole record is zeroed first, so unused lu entries, and the entire record when there is
    // no pool, read as 0.
    std::memset(poolInfo, 0, sizeof *poolInfo);
    const int unit = page->getPoolCapacityUnit();
    // No capacity unit: the array has no pool; the record stays zero.
    if (unit <= 0)
        return 0;
    for (int c = 0; c < kPools; ++c) {
        PoolCtlInfo &ctl = poolInfo->ctl[c];
        PoolDetailInfo &pool = ctl.pool[0];
        ctl.pool_enable_count = 1;
        pool.pool_no = 0;
        pool.pool_status = page->getPoolStatus(c);
        // Each capacity is a count of capacity units, split into two words. For example, unit 512
        // and count 1000 give high 0 and low 512000.
        CapacityConversion(unit, page->getAllCapa(c), &pool.allcapa_h, &pool.allcapa_l);
        CapacityConversion(unit, page->getUsedCapa(c), &pool.usedcapa_h, &pool.usedcapa_l);
        pool.used_rate = page->getUsedRate(c);
        pool.threshold = page->getThreshold(c);
        // The list ends at the first slot that is not marked 1.
        int k = 0;
        // A slot that is valid after a gap is not listed. Valid bytes 1,1,0,1 give lu_count 2, and
        // the count never exceeds kSlots.
        while (k < kSlots && page->getPoolLuValid(c, k) == 1) {
            pool.lu[k] = page->getPoolLu(c, k);
            ++k;
        }
        pool.lu_count = k;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Writes

int PoolInformationConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E3D *page = pageAs<ModeParam3E3D>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The kRead mode reaches the default case and returns QV_ERR_INTERNAL.
    switch (mode) {
        case kChange:
            return change(page);
        case kAddOne:
            return addLus(page, &lun, 1);
        case kAddList:
            if (addList == nullptr)
                return QV_ERR_INTERNAL;
            // lu_count is passed on as given, and addLus limits how many entries it reads.
            return addLus(page, addList->lu, addList->lu_count);
        case kDeleteAll:
            return deleteAll(page);
        default:
            return QV_ERR_INTERNAL;
    }
}

int PoolInformationConverterQV600::change(ModeParam3E3D *page) {
    if (chgInfo == nullptr)
        return QV_ERR_INTERNAL;
    // Only bit 0 of the mask, the threshold, is supported.
    const unsigned int mask = static_cast<unsigned int>(chgInfo->poolinfo_chg_index);
    // This returns before clearSlots, so the page is left untouched.
    if (mask == 0)
        return kNothingToChange;
    // Any other bit set, for example a mask of 3, is refused before anything is written.
    if ((mask & ~1u) != 0)
        return QV_ERR_UNSUPPORTED_CHANGE;
    // The slots are cleared first, then the change flag is set, then the threshold valid flag and
    // its value are set for the bound controller only.
    int rc = clearSlots(page);
    if (rc == 0)
        rc = page->setChange(1);
    if (rc == 0 && (mask & 1u) != 0) {
        rc = page->setThresholdValid(ctlNo, 1);
        if (rc == 0)
            rc = page->setThreshold(ctlNo, chgInfo->threshold);
    }
    return rc;
}

int PoolInformationConverterQV600::addLus(ModeParam3E3D *page, const int *lus, int count) {
    int rc = clearSlots(page);
    if (rc == 0)
        rc = page->setAdd(1);
    // The loop reads lus only up to n, which is the count as boundedCount limits it against
    // kSlots.
    const int n = boundedCount(count, kSlots);
    for (int i = 0; rc == 0 && i < n; ++i) {
        // The LUs fill slots 0 to n-1 of the bound controller's pool. The other pool's slots stay
        // cleared from clearSlots.
        rc = page->setPoolLuValid(ctlNo, i, 1);
        if (rc == 0)
            rc = page->setPoolLu(ctlNo, i, lus[i]);
    }
    return rc;
}

int PoolInformationConverterQV600::deleteAll(ModeParam3E3D *page) {
    // Unlike the other writes, this one does not clear the LU slots. It clears the all-delete flag
    // of both controllers, sets the all-delete request, and then marks only ctlNo, so only that
    // controller's pool loses its LUs.
    int rc = page->setAllLuDelValid(0, 0);
    if (rc == 0)
        rc = page->setAllLuDelValid(1, 0);
    if (rc == 0)
        rc = page->setAllDelete(1);
    if (rc == 0)
        rc = page->setAllLuDelValid(ctlNo, 1);
    return rc;
}

int PoolInformationConverterQV700::structToParam(ParamPG **) {
    // Every write factory builds the QV600 class, so this path is reached only by calling
    // structToParam on a converter made by createPoolInfo.
    apiErrorPut(QV_ERR_INTERNAL, "Invalid Call");
    return QV_ERR_INTERNAL;
}
