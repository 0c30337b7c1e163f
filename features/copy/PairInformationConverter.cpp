/*
 * Reads the snapshot pool capacities (page 3E/3D) and the pair list (page 3E/89) into a PairInfo
 * record. create picks the model class and stores the unit's LU count. paramToStruct fills pool 0
 * of both controllers, then walks the LUs and hands each P-VOL to fillPvol, which follows its
 * mirror LU numbers to those LUs' own records. The model classes differ only in mirrorCap, the
 * number of mirror slots read per P-VOL.
 */
#include "features/copy/PairInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/copy/PoolInformationConverter.h"
#include "pages/ModeParam3E3D.h"
#include "pages/ModeParam3E89.h"

static_assert(sizeof(PairCreateTime) == 24, "PairCreateTime is 24 bytes");
static_assert(sizeof(MirrorLUInfo) == 52, "MirrorLUInfo is 52 bytes");
static_assert(offsetof(MirrorLUInfo, time) == 28, "time offset");
static_assert(sizeof(PairLUInfo) == 804, "PairLUInfo is 804 bytes");
static_assert(offsetof(PairLUInfo, m_info) == 24, "m_info offset");
static_assert(sizeof(PoolDetailCapa) == 12, "PoolDetailCapa is 12 bytes");
static_assert(sizeof(PoolCtlCapa) == 16, "PoolCtlCapa is 16 bytes");
static_assert(sizeof(PairInfo) == 1645020, "PairInfo is 1,645,020 bytes");
static_assert(offsetof(PairInfo, pair_count) == 32, "pair_count offset");
// 36 + 2,046 × 804 = 1,645,020: there are 2,046 P-VOL entries after lu's offset, each made of 24
// bytes plus 15 mirror entries of 52.
static_assert(offsetof(PairInfo, lu) == 36, "lu offset");

namespace {

constexpr int kPools = 2;
// A V-VOL in pair status 6 carries no mirror number, capacity, rate or time.
constexpr int kStatusNoData = 6;
// The page holds the creation year as an offset from this base.
constexpr int kYearBase = 2000;
constexpr int kMirrorsWithExpansion = 15;
constexpr int kMirrorsWithout = 14;

}  // namespace

PairInformationConverter *PairInformationConverter::create(Unit *unit, PairInfo *info) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    PairInformationConverter *conv = nullptr;
    if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) PairInformationConverterQV600(info);
    else if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) PairInformationConverterQV700(info);
    null_check(conv);
    // This is reached only with a unit, because a null unit gives type -1 and no converter.
    conv->maxLU = unit->getMaxLU();
    return conv;
}

void PairInformationConverter::CapacityConversion(int unit, int count, int *high,
                                                  int *low) const {
    capacityWords(unit, count, high, low);
}

int PairInformationConverterQV600::mirrorCap() {
    return kMirrorsWithout;
}

int PairInformationConverterQV700::mirrorCap() {
    Unit *u = getUnit();
    if (u == nullptr)
        return kMirrorsWithout;
    const int cap =
        revCheck_SSpairExpand(u, false) == 0 ? kMirrorsWithExpansion : kMirrorsWithout;
    // The minimum is taken unsigned: an array reporting 8 mirrors gives 8 even with expansion,
    // while a negative count turns into a large unsigned value, so the 14 or 15 wins.
    return static_cast<int>(getSmallValue_Unsigned(
        static_cast<unsigned int>(u->getMaxTindralMirrorCount()), static_cast<unsigned int>(cap)));
}

int PairInformationConverter::paramToStruct(ParamPG **pages) {
    auto *pools = pageAs<ModeParam3E3D>(pages, 0);
    auto *pairs = pageAs<ModeParam3E89>(pages, 1);
    if (pools == nullptr || pairs == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);

    const int unit = pools->getPoolCapacityUnit();
    for (int c = 0; c < kPools; ++c) {
        // Each controller reports exactly one pool, number 0; the rest of ctl stays zero from the
        // memset.
        info->ctl[c].pool_enable_count = 1;
        info->ctl[c].pool[0].pool_no = 0;
        // A unit of 0 (or none on the page) gives zero capacities.
        CapacityConversion(unit < 0 ? 0 : unit, pools->getAllCapa(c),
                           &info->ctl[c].pool[0].poolcapa_h, &info->ctl[c].pool[0].poolcapa_l);
    }

    const int count = pairs->getPairCount();
    // A negative count reads as 0. A count above the listed entries stays as reported, e.g. 3,000
    // with 2,046 entries filled.
    info->pair_count = count < 0 ? 0 : count;
    if (info->pair_count == 0)
        return 0;
    const int vunit = pairs->getVVOLCapacityUnit();
    const int cap = boundedCount(mirrorCap(), QV_PAIR_MIRROR_MAX);
    const int luBound = boundedCount(maxLU, QV_LU_MAX);
    int i = 0;
    // i also stops at QV_PAIR_PVOL_MAX, the 2,046 lu entries; any further P-VOLs are not listed.
    for (int j = 0; j < luBound && i < QV_PAIR_PVOL_MAX; ++j) {
        // The P-VOLs: a pair status (a record on the page) and attribute 0.
        if (pairs->getPairStatus(j) <= 0 || pairs->getPairAttribute(j) != 0)
            continue;
        // A negative V-VOL unit is passed as 0, which gives zero capacities as it does for the
        // pools.
        fillPvol(*pairs, j, vunit < 0 ? 0 : vunit, cap, luBound, info->lu[i]);
        ++i;
    }
    return 0;
}

void PairInformationConverter::fillPvol(const ModeParam3E89 &page, int j, int vunit, int cap,
                                        int luBound, PairLUInfo &out) const {
    out.lun = j;
    out.capacity = page.getCapacity(j);
    CapacityConversion(vunit, page.getAllUsedCapa(j), &out.pool_usedcapa_h,
                       &out.pool_usedcapa_l);
    out.pool_usedrate = page.getPoolUsedRate(j);
    int k = 0;
    // k counts every mirror read, status-6 ones included: mirrors 5 and 9 followed by 0xFFFF give
    // k = 2.
    for (; k < cap; ++k) {
        const int g = page.getMirrorLUN(j, k);
        // 0xFFFF (-1) ends the list; so does an LU outside the unit's LUs,
        // which has no record to read.
        if (g < 0 || g >= luBound)
            break;
        MirrorLUInfo &m = out.m_info[k];
        m.lun = g;
        m.pair_status = page.getPairStatus(g);
        m.ctl_no = page.getPoolCtl(g);
        m.pool_no = 0;
        // A status-6 mirror keeps its lun, status and controller; its other fields stay zero from
        // the memset, and mirror_no is set to -1.
        if (m.pair_status == kStatusNoData) {
            m.mirror_no = -1;
            continue;
        }
        m.mirror_no = page.getMirrorNo(g);
        // Only the low word is wanted for a mirror's used capacity, so high is passed as null.
        CapacityConversion(vunit, page.getUsedCapa(g), nullptr, &m.usedcapa);
        m.changed_rate = page.getChangedRate(g);
        m.time.year = page.getPairCreateYear(g) + kYearBase;
        m.time.month = page.getPairCreateMonth(g);
        m.time.day = page.getPairCreateDay(g);
        m.time.hour = page.getPairCreateHour(g);
        m.time.minute = page.getPairCreateMinute(g);
        m.time.second = page.getPairCreateSecond(g);
    }
    out.mirror_count = k;
}
