// The argument checks of an LU definition and its placement in the areas of a
// QV700 RAID group.
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// Upper bounds the argument checks below accept: RAID group 0-255, staging 0-65,535, QV600 LU
// 0-65,535, RE500 LU 0-255, use type 0-255.
constexpr int kMaxRaidGroup = 255;
constexpr int kMaxStaging = 65535;
constexpr int kQV600MaxLu = 65535;
constexpr int kRE500MaxLu = 255;
constexpr unsigned int kMaxUseType = 255;
// befor_lun: the start of the RAID group, the first free area.
constexpr int kAtStart = -1;
// The two negative befor_lun values are requests rather than LU numbers, so luParamCheck2 lets
// them pass and checkRGArea replaces them with a real preceding LU or kNoLu.
constexpr int kFirstFree = -2;
// The preceding-LU word of a new LU with none before it.
constexpr int kNoLu = 0xFFFF;
// Values of an area's areakind: a used area holds an LU, a free one can take the new LU.
constexpr int kUsedArea = 1;
constexpr int kFreeArea = 2;

// The LU of area i, or -1 past the areas read.
int lunOf(const RGAreaInformation &areas, int n, int i) {
    // The -1 past the end becomes 0xFFFFFFFF once the callers cast it to unsigned, which is the
    // "no LU after" value of *following.
    return i >= 0 && i < n ? areas.area[i].lun : -1;
}

}  // namespace

namespace luapi {

int refuseQV700(Unit *unit) {
    if (unit->getQVType() == QV_TYPE_QV700)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                       unit->getQVType());
    return 0;
}

int openBeforeQV700(ApiUnit &unit, const char *name) {
    const int rc = unit.open(name, nullptr);
    // The model is checked only after a successful open, since unit.get() is used only then.
    return rc != 0 ? rc : refuseQV700(unit.get());
}

int openOlderLU(ApiUnit &unit, const char *name) {
    const int rc = openBeforeQV700(unit, name);
    return rc != 0 ? rc : luInitialize(unit.get());
}

int checkLogicalUnitAddParam(const LogicalUnit *rec) {
    if (rec->rgNumber < 0 || rec->rgNumber > kMaxRaidGroup)
        return QV_ERR_INVALID_PARAMETER;
    if (rec->staging < 0 || rec->staging > kMaxStaging)
        return QV_ERR_INVALID_PARAMETER;
    return 0;
}

int luParamCheck2(const LogicalUnit *rec, int qvType, Unit *unit) {
    const int maxLu = unit->getMaxLU();
    switch (qvType) {
        case QV_TYPE_QV700:
            // The upper bound comes from the unit: with getMaxLU() 2048, 0-2047 pass and 2048
            // fails.
            if (rec->luNumber < 0 || rec->luNumber >= maxLu)
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Outside the effective number(LUNumber = %d), Number = 0 - %d",
                               rec->luNumber, maxLu - 1);
            // The unsigned cast makes one comparison reject both large values and negatives other
            // than -1 and -2; for example, -3 turns into a value near 4 billion.
            if (rec->befor_lun != kAtStart && rec->befor_lun != kFirstFree &&
                static_cast<unsigned int>(rec->befor_lun) >= static_cast<unsigned int>(maxLu))
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Outside the effective number(BeforLUNumber = %d), Number = 0 - %d",
                               rec->befor_lun, maxLu - 1);
            if (rec->defaultCTL != 0 && rec->defaultCTL != 1)
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter DefaultCtl, DefaultCtl = %d", rec->defaultCTL);
            return 0;
        case QV_TYPE_QV600:
            return rec->luNumber < 0 || rec->luNumber > kQV600MaxLu ? QV_ERR_INVALID_PARAMETER : 0;
        case QV_TYPE_RE500:
            return rec->luNumber < 0 || rec->luNumber > kRE500MaxLu ? QV_ERR_INVALID_PARAMETER : 0;
        default:
            // Models other than these three get no LU number check here.
            return 0;
    }
}

int luParamCheck3(const LogicalUnit *rec, Unit *unit) {
    const int maxPart = unit->getMaxCachePartitionCount();
    // The unsigned cast also rejects a negative partition number.
    if (static_cast<unsigned int>(rec->cachepart_no) >= static_cast<unsigned int>(maxPart))
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Outside the effective cache part number(Number = %d), MAX Number = %d",
                       rec->cachepart_no, maxPart - 1);
    if (static_cast<unsigned int>(rec->lu_use_type) > kMaxUseType)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective LU use type, type = %d",
                       rec->lu_use_type);
    // Only 64 is accepted unless the revision gate returns 0, which adds 256 and 512.
    const bool sizes = revCheck_StripeSize(unit, false) == 0;
    const int s = rec->stripe;
    if (!(s == 64 || (sizes && (s == 256 || s == 512))))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective stripe size, size = %u",
                       static_cast<unsigned int>(s));
    const unsigned int valid = static_cast<unsigned int>(rec->pair_cachepart_valid);
    // A pair cache partition may be given only when the revision gate passes and getConfigure() is
    // 1. In that case valid must be 0 or 1, and the pair number is range-checked only when valid
    // is 1. Otherwise valid must be 0.
    if (revCheck_ChangePlacePartition(unit, false) == 0 && unit->getConfigure() == 1) {
        if (valid > 1)
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Outside the effective pair chache part valid, valid = %u", valid);
        const unsigned int pair = static_cast<unsigned int>(rec->pair_cachepart_no);
        if (valid == 1 && pair >= static_cast<unsigned int>(maxPart))
            return apiFail(
                QV_ERR_INVALID_PARAMETER,
                "Outside the effective pair cache part number(Number = %u), MAX Number = %d", pair,
                maxPart - 1);
    } else if (valid != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Outside the effective pair chache part valid, valid = %u", valid);
    }
    return 0;
}

int checkRGArea(const RGAreaInformation *areas, LogicalUnit *rec, unsigned int *following) {
    // Only the areas the array reported, within the record.
    const int n = boundedCount(areas->area_count, QV_RG_AREAS);
    int freeAt = -1;
    // A group without any free area is refused, whatever befor_lun asks for.
    for (int i = 0; i < n && freeAt < 0; ++i) {
        if (areas->area[i].areakind == kFreeArea)
            freeAt = i;
    }
    if (freeAt < 0)
        return apiFail(QV_ERR_RG_NO_SPACE, "Not Space in RG: RGNo = %d", rec->rgNumber);
    const int before = rec->befor_lun;
    // With an explicit LU, the new LU goes into the free area right after that LU. Example: areas
    // [used LU 5, free, used LU 9] with befor_lun 5 gives at 0, area 1 is free, and *following is
    // 9. With only two areas, *following is 0xFFFFFFFF.
    if (before != kAtStart && before != kFirstFree) {
        int at = -1;
        for (int i = 0; i < n && at < 0; ++i) {
            if (areas->area[i].areakind == kUsedArea && areas->area[i].lun == before)
                at = i;
        }
        if (at < 0)
            return apiFail(QV_ERR_RG_LU_NOT_IN_GROUP, "Not Defined in RG: RGNo = %d", before);
        if (at + 1 >= n || areas->area[at + 1].areakind != kFreeArea)
            return apiFail(QV_ERR_RG_NEXT_AREA_USED, "LU Exist : LUNo = %d", before);
        *following = static_cast<unsigned int>(lunOf(*areas, n, at + 2));
        return 0;
    }
    // Area 0 exists here, because a free area was found, so n is at least 1.
    if (before == kAtStart && areas->area[0].areakind == kUsedArea)
        return apiFail(QV_ERR_RG_FIRST_AREA_USED, "LU Exist First Area: LUNo = %d",
                       areas->area[0].lun);
    // When the new LU takes area 0, nothing precedes it.
    if (before == kAtStart || freeAt == 0) {
        rec->befor_lun = kNoLu;
        *following = static_cast<unsigned int>(lunOf(*areas, n, 1));
    } else {
        // Otherwise the first free area's own befor_lun becomes the preceding LU, and the area
        // after it supplies the following LU.
        rec->befor_lun = areas->area[freeAt].befor_lun;
        *following = static_cast<unsigned int>(lunOf(*areas, n, freeAt + 1));
    }
    return 0;
}

}  // namespace luapi
