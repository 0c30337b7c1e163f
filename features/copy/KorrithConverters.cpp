/*
 * Fills the caller's Korrith records from mode pages and writes the asynchronous option back to
 * its page. Each create function builds a QV700 converter, the asynchronous ones picked by unit
 * and device type, and passes a null result to null_check. Each paramToStruct zeroes the whole
 * record, then copies page fields into it, so a field the page does not give reads 0. eachPair
 * packs the LUs that are in a pair into the first slots of the LU array and counts them.
 * CheckArgument_KRSOption checks an option record before QV_SetKorrithAsyncOption runs the write
 * converter, and structToParam writes the same fields that check accepts.
 */
#include "features/copy/KorrithConverters.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E68.h"
#include "pages/ModeParam3EC0.h"
#include "pages/ModeParam3EC1.h"
#include "pages/ModeParam3EC3.h"

// The layouts the bridge and the all-information read share.
static_assert(sizeof(KorrithLuInfo) == 48, "KorrithLuInfo is 48 bytes");
// An edit that changes a size or moves one of these fields stops the build here, not at run time.
static_assert(offsetof(KorrithLuInfo, remote_serial) == 24, "remote_serial offset");
static_assert(offsetof(KorrithLuInfo, remote_lu) == 44, "remote_lu offset");
static_assert(sizeof(KorrithPairInformation) == 196612, "KorrithPairInformation size");
static_assert(sizeof(DateTime) == 24, "DateTime is 24 bytes");
static_assert(sizeof(QVApiTime) == 12, "QVApiTime is 12 bytes");
static_assert(sizeof(KorrithAsyncLuInfo) == 84, "KorrithAsyncLuInfo is 84 bytes");
static_assert(offsetof(KorrithAsyncLuInfo, member_valid) == 44, "member_valid offset");
static_assert(offsetof(KorrithAsyncLuInfo, synchronized_time) == 60, "synchronized_time offset");
static_assert(sizeof(KorrithAsyncCTGCTLInfo) == 44, "KorrithAsyncCTGCTLInfo is 44 bytes");
static_assert(sizeof(KorrithAsyncCTGInfo) == 88, "KorrithAsyncCTGInfo is 88 bytes");
static_assert(sizeof(KorrithAsyncPairInformation) == 345476, "KorrithAsyncPairInformation size");
static_assert(offsetof(KorrithAsyncPairInformation, ctg) == 344068, "ctg offset");
static_assert(sizeof(KorrithAsyncOption) == 20, "KorrithAsyncOption is 20 bytes");

namespace {

// Member-valid bits of an asynchronous pair.
constexpr int kSyncRateValid = 0x1;
constexpr int kDiffRateValid = 0x2;
constexpr int kDiffCapacityValid = 0x4;
constexpr int kSyncTimeValid = 0x8;

// Fields this function leaves unset keep the zeros paramToStruct wrote before the walk.
void fillPair(const ModeParam3EC0 &page, int j, KorrithAsyncLuInfo &e) {
    e.lun = j;
    e.pair_status = page.getPairStatus(j);
    e.pair_attr = page.getPairAttr(j);
    e.ctg_num = page.getCtgNum(j);
    e.remote_lu = page.getRemoteLu(j);
    page.getRemoteSerial(j, e.remote_serial);
    e.lu_capacity = page.getLUsize(j);
    e.member_valid = page.getMemberValid(j);
    // A member mask the page does not hold (-1) validates nothing.
    const int valid = e.member_valid < 0 ? 0 : e.member_valid;
    // Each bit is tested on its own: a mask of 0x5 fills the synchronized rate and the difference
    // capacity and leaves the difference rate and time at 0.
    if (valid & kSyncRateValid)
        e.synchronized_rate = page.getSyncRate(j);
    if (valid & kDiffCapacityValid)
        e.difference_capacity = page.getDiffCapacity(j);
    if (valid & kDiffRateValid)
        e.difference_rate = page.getDiffRate(j);
    if (valid & kSyncTimeValid) {
        e.synchronized_time.year = page.getSyncTimeYear(j);
        e.synchronized_time.month = page.getSyncTimeMonth(j);
        e.synchronized_time.day = page.getSyncTimeDay(j);
        e.synchronized_time.hour = page.getSyncTimeHour(j);
        e.synchronized_time.minute = page.getSyncTimeMinute(j);
        e.synchronized_time.second = page.getSyncTimeSecond(j);
    }
}

void fillGroup(const ModeParam3EC3 &page, int g, int c, KorrithAsyncCTGCTLInfo &e) {
    // A group/controller entry that the page marks invalid stays all zero, ctg_valid included.
    if (page.getCTGValid(g, c) == 0)
        return;
    e.ctg_valid = 1;
    e.lapsed_time.hour = page.getLapsedTimeHour(g, c);
    e.lapsed_time.minute = page.getLapsedTimeMinute(g, c);
    e.lapsed_time.second = page.getLapsedTimeSecond(g, c);
    e.remains_difference = page.getRemainsDifference(g, c);
    e.rate_status = page.getRateStatus(g, c);
    // The transfer rate is read only for rate status 1, and the prediction time only for
    // prediction status 1 or 4; other statuses leave these fields at 0.
    if (e.rate_status == 1)
        e.transfer_rate = page.getTransferRate(g, c);
    e.prediction_status = page.getPredictionStatus(g, c);
    if (e.prediction_status == 1 || e.prediction_status == 4) {
        e.prediction_time.hour = page.getPredictionTimeHour(g, c);
        e.prediction_time.minute = page.getPredictionTimeMinute(g, c);
        e.prediction_time.second = page.getPredictionTimeSecond(g, c);
    }
}

}  // namespace

// Caps the model's LU count at QV_KORRITH_LU_MAX, which also bounds the slot index eachPair hands
// out, since that index never exceeds j.
int korrithLuLimit(int maxLU) {
    return boundedCount(maxLU, QV_KORRITH_LU_MAX);
}

namespace {

// Walks the LUs of a pair page up to the model's LU count, ending past the
// page's records, and hands each LU in a pair (status not 0) to fill with
// its status and its slot in the record: fill(lu, status, slot). Returns the
// number of pairs.
template <class Page, class Fill>
int eachPair(Page &page, int maxLU, Fill fill) {
    // For example, statuses 0, 3, 0, 5, -1 give fill(1, 3, 0) and fill(3, 5, 1), stop at LU 4, and
    // return 2.
    const int n = korrithLuLimit(maxLU);
    int i = 0;
    for (int j = 0; j < n; ++j) {
        const int status = page.getPairStatus(j);
        if (status < 0)
            break;  // past the page's records
        if (status == 0)
            continue;
        fill(j, status, i);
        ++i;
    }
    return i;
}

}  // namespace

// ---- Synchronous pairs ----

KorrithPairInformationConverter *KorrithPairInformationConverter::create(
    Unit *unit, KorrithPairInformation *info) {
    // A null unit gives a maxLU of 0, so the walk visits no LU and pair_count stays 0. This create
    // does not check the unit type.
    KorrithPairInformationConverter *conv = new (std::nothrow)
        KorrithPairInformationConverterQV700(info, unit != nullptr ? unit->getMaxLU() : 0);
    null_check(conv);
    return conv;
}

int KorrithPairInformationConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E68>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // Slots past pair_count and any field a pair leaves unset read 0.
    std::memset(info, 0, sizeof *info);
    info->pair_count = eachPair(*page, maxLU, [&](int j, int status, int i) {
        KorrithLuInfo &e = info->lu[i];
        // Both the supported and the valid items are set to the synchronous set for every pair.
        e.support_index = QV_KORRITH_SYNC_ITEMS;
        e.valid_index = QV_KORRITH_SYNC_ITEMS;
        e.lun = j;
        e.pair_status = status;
        e.pair_attr = page->getVOLAttribute(j);
        e.changed_rate = page->getChangedRate(j);
        page->getRemoteSerialNo(j, e.remote_serial);
        e.remote_lu = page->getRemoteLUN(j);
    });
    return 0;
}

// ---- Asynchronous pairs ----

KorrithAsyncPairInformationConverter *KorrithAsyncPairInformationConverter::create(
    Unit *unit, KorrithAsyncPairInformation *info) {
    KorrithAsyncPairInformationConverter *conv = nullptr;
    // Device types 0, 1, and 2 or 4 each get their own variant. Any other type, a type other than
    // QV700 or a null unit leaves conv null, and null_check handles it before setUnit could be
    // called.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        const int maxLU = unit->getMaxLU();
        switch (unit->getDeviceType()) {
            case 0:
                conv = new (std::nothrow) KorrithAsyncPairInformationConverterQV700(info, maxLU);
                break;
            case 1:
                conv = new (std::nothrow) KorrithAsyncPairInformationConverterQV700H(info, maxLU);
                break;
            case 2:
            case 4:
                conv = new (std::nothrow) KorrithAsyncPairInformationConverterQV700S(info, maxLU);
                break;
            default:
                break;
        }
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int KorrithAsyncPairInformationConverter::paramToStruct(ParamPG **pages) {
    auto *pairs = pageAs<ModeParam3EC0>(pages, 0);
    auto *groups = pageAs<ModeParam3EC3>(pages, 1);
    // Both pages must be present; if either is missing, the call returns QV_ERR_INTERNAL before
    // info is cleared.
    if (pairs == nullptr || groups == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    info->pair_count =
        eachPair(*pairs, maxLU, [&](int j, int, int i) { fillPair(*pairs, j, info->lu[i]); });
    // Every group and controller is visited whatever the pair count, so each ctg entry is either
    // filled or left zero.
    for (int g = 0; g < QV_KORRITH_CTG_MAX; ++g) {
        for (int c = 0; c < QV_KORRITH_CTL_MAX; ++c) {
            fillGroup(*groups, g, c, info->ctg[g].ctl[c]);
        }
    }
    return 0;
}

// ---- Asynchronous options ----

KorrithAsyncOptionConverter *KorrithAsyncOptionConverter::create(Unit *unit,
                                                                 KorrithAsyncOption *info,
                                                                 unsigned mode) {
    KorrithAsyncOptionConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) KorrithAsyncOptionConverterQV700(info, mode);
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int KorrithAsyncOptionConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3EC1>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    // Cycle time is the only item this converter reports as supported and valid.
    info->support_index = QV_KORRITH_OPTION_CYCLE_TIME;
    info->valid_index = QV_KORRITH_OPTION_CYCLE_TIME;
    info->cycle_time = page->getCycleTime();
    return 0;
}

int KorrithAsyncOptionConverterQV700::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3EC1>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // ctrl_flag is always written; the cycle time is written only when ctrl_flag is 0 and
    // set_index has its bit. This is the case CheckArgument_KRSOption fully checks.
    int rc = setterResult(page->setCtrlflag(info->ctrl_flag));
    if (rc == 0 && info->ctrl_flag == 0 && (info->set_index & QV_KORRITH_OPTION_CYCLE_TIME) != 0)
        rc = setterResult(page->setCycleTime(info->cycle_time));
    return rc;
}

int CheckArgument_KRSOption(Unit *, KorrithAsyncOption *info) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Read as unsigned, a negative flag such as -1 becomes 0xFFFFFFFF and is refused by the check
    // for more than 1.
    const unsigned flag = static_cast<unsigned>(info->ctrl_flag);
    if (flag > 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : ctrl_flag = %u", flag);
    // Flag 1 is accepted with no check of set_index or cycle_time, because structToParam then
    // writes the flag alone.
    if (flag == 1)
        return 0;
    const unsigned index = static_cast<unsigned>(info->set_index);
    // set_index must be exactly the cycle-time bit; a mask with any other bit, or 0, is refused.
    if (index != QV_KORRITH_OPTION_CYCLE_TIME)
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Parameter Error : ctrl_flag = %u, set_index = 0x%08X", flag, index);
    const unsigned cycle = static_cast<unsigned>(info->cycle_time);
    // cycle_time is compared as unsigned, so a negative value is outside the range and is refused.
    if (cycle < QV_KORRITH_CYCLE_TIME_MIN || cycle > QV_KORRITH_CYCLE_TIME_MAX)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : cycle_time = %u", cycle);
    return 0;
}
