/*
 * Implements the QV700 RAID-group converters. Creation writes page 3A in a mode select; the
 * capacity read uses page 3E/70 and the area read page 3E/66. Each create factory builds the QV700
 * class whatever the unit, and checks the nothrow allocation. The read converters send their
 * request through getProper_1 to getProper_4, so the record fields those read must be final once
 * create returns. Creation rewrites its request record in place as it writes: level, and in
 * automatic mode drive_capa.
 */
#include "features/volumes/CreateRaidGroupConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "features/volumes/RaidGroupChecks.h"
#include "features/volumes/RaidGroupPage.h"
#include "pages/ModeParam3A.h"
#include "pages/ModeParam3E66.h"
#include "pages/ModeParam3E70.h"

namespace {

// These are the create_mode values that QV_CreateRaidGroup accepts.
constexpr int kAutomaticCreate = 1;
constexpr int kManualCreate = 2;
// kChainEnd marks the last drive of the next-drive chain, in both its unit and HDU fields.
constexpr int kChainEnd = 0xFF;
// kFreeArea is the LU value page 3E/66 gives a free area; used and free areas get areakind 1 and
// 2.
constexpr int kFreeArea = 0xFFFF;
constexpr int kUsedAreaKind = 1;
constexpr int kFreeAreaKind = 2;

// Runs the setters in order; the first that fails gives the result.
class Writes {
  public:
    // Only the first non-zero result is kept. The later setters of a chain still run, because
    // their results are evaluated as arguments, but those results are dropped.
    Writes &operator<<(int rc) {
        if (rc_ == 0)
            rc_ = rc;
        return *this;
    }
    int result() const { return rc_; }

  private:
    int rc_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Creation

CreateRaidGroupConverter *CreateRaidGroupConverter::create(Unit *, CreateRaidGroup *info) {
    CreateRaidGroupConverter *conv = new (std::nothrow) CreateRaidGroupConverterQV700(info);
    null_check(conv);
    return conv;
}

int CreateRaidGroupConverterQV700::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The defined-group check comes before any setter, so a defined group leaves the page as read.
    if (raidgroup::isDefined(*page, info->rgnum))
        return apiFail(QV_ERR_RG_DEFINED, "Defined RG : RGNumber = %d", info->rgnum);

    Writes w;
    w << page->setRGNumber(info->rgnum);
    // The caller's level is replaced by its page form, which the header gives as 0 becoming 128.
    info->level = raidgroup::levelToPage(info->level);
    w << page->setRGLevel(info->level) << page->setWidth(info->parity_hdu_count)
      << page->setDepth(info->parity_count);
    if (info->create_mode == kAutomaticCreate) {
        w << page->setSelBit(1) << page->setDriveType(info->drive_type);
        // A failure here returns at once with the earlier setters already applied. On success
        // drive_capa holds the capacity code.
        const int rc = convertdrivecapacity(info);
        if (rc != 0)
            return rc;
        w << page->setDriveLastLBA(info->drive_capa);
    } else if (info->create_mode == kManualCreate) {
        // The product is taken in long long so a large width times depth cannot overflow. For
        // example, width 4 and depth 2 give 8 drives, d[0] through d[7].
        const long long n = static_cast<long long>(info->parity_hdu_count) * info->parity_count;
        if (n < 1 || n > QV_RG_DRIVES)
            return QV_ERR_INVALID_PARAMETER;
        const CreateRgDrive *d = info->rgdrv;
        w << page->setSelBit(0) << page->setStartUnit(d[0].unit_no)
          << page->setStartHDU(d[0].hdu_no);
        // Each drive's entry, addressed by its own unit and HDU, names the next drive. For 3
        // drives: d0 names d1, d1 names d2, and d2 gets kChainEnd.
        for (long long i = 0; i + 1 < n; ++i) {
            w << page->setNextDriveUnit(d[i + 1].unit_no, d[i].unit_no, d[i].hdu_no)
              << page->setNextDriveHDU(d[i + 1].hdu_no, d[i].unit_no, d[i].hdu_no);
        }
        w << page->setNextDriveUnit(kChainEnd, d[n - 1].unit_no, d[n - 1].hdu_no)
          << page->setNextDriveHDU(kChainEnd, d[n - 1].unit_no, d[n - 1].hdu_no);
    }
    // A mode other than 1 or 2 would write only the number, level, width and depth; the API
    // refuses such modes earlier.
    return w.result();
}

// ---------------------------------------------------------------------------
// Creation capacity

RaidGroupCapacityConverter *RaidGroupCapacityConverter::create(Unit *, CreateRaidGroup *createinfo,
                                                               RgDetail *capainfo) {
    RaidGroupCapacityConverter *conv =
        new (std::nothrow) RaidGroupCapacityConverterQV700(createinfo, capainfo);
    null_check(conv);
    // The level is converted here rather than in paramToStruct, because getProper_1 sends it in
    // the read request before the page arrives.
    if (createinfo != nullptr)
        createinfo->level = raidgroup::levelToPage(createinfo->level);
    return conv;
}

int RaidGroupCapacityConverter::getProper_1(int, unsigned int) {
    return createinfo != nullptr ? createinfo->level : 0;
}

int RaidGroupCapacityConverter::getProper_2(int, unsigned int) {
    return createinfo != nullptr ? createinfo->parity_hdu_count : 0;
}

int RaidGroupCapacityConverter::getProper_3(int, unsigned int) {
    return createinfo != nullptr ? createinfo->parity_count : 0;
}

int RaidGroupCapacityConverter::getProper_4(int, unsigned int) {
    // For example, drive type 2 with capacity code 3 gives 2 × 16 + 3 = 35.
    return createinfo != nullptr ? createinfo->drive_type * 16 + createinfo->drive_capa : 0;
}

int RaidGroupCapacityConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E70>(pages, 0);
    if (page == nullptr || capainfo == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(capainfo, 0, sizeof *capainfo);
    capainfo->valid_index = 1;
    capainfo->minimum_capa = page->getRgBlock();
    // The capacity is split into the two record words by the raidgroup helpers; minimum_capa takes
    // the block count as is.
    const int capacity = page->getRgCapacity();
    capainfo->total_capa_h = raidgroup::capacityHigh(capacity);
    capainfo->total_capa_l = raidgroup::capacityLow(capacity);
    return 0;
}

// ---------------------------------------------------------------------------
// Areas

RGAreaInformationConverter *RGAreaInformationConverter::create(Unit *, unsigned int rgnum,
                                                               RGAreaInformation *info) {
    RGAreaInformationConverter *conv =
        new (std::nothrow) RGAreaInformationConverterQV700(rgnum, info);
    null_check(conv);
    return conv;
}

int RGAreaInformationConverter::getProper_1(int, unsigned int) {
    return static_cast<int>(rgnum);
}

int RGAreaInformationConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E66>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // Filling with 0xFF leaves every area past area_count, and every field not written, all ones.
    std::memset(info, 0xFF, sizeof *info);
    info->rgnum = page->getRGNumber();
    // Group 255 on the page means the group is undefined; the record keeps its 0xFF fill apart
    // from rgnum.
    if (info->rgnum == 255)
        return apiFail(QV_ERR_RG_UNDEFINED, "Not Defined RG : RGNumber = %d", info->rgnum);
    info->lumaxcapa = page->getLUMaxCapa();
    const int count = boundedCount(page->getUsedAreaCount(), QV_RG_AREAS);
    int filled = 0;
    for (int a = 0; a < count; ++a) {
        const int lun = page->getLUN(a);
        const int size = page->getAreaSize(a);
        // An area past the page's data has no LU field (-1); the record
        // ends there.
        if (lun < 0)
            break;
        AreaInfo &area = info->area[a];
        if (lun == kFreeArea) {
            area.areakind = kFreeAreaKind;
            area.lun = 0;
            // befor_lun is the LU field of the preceding area, or -1 for the first area. If area 0
            // is LU 3 and area 1 is free, area 1 gets 3; after another free area it gets
            // kFreeArea.
            area.befor_lun = a == 0 ? -1 : page->getLUN(a - 1);
            area.area_capa_h = raidgroup::capacityHigh(size);
            area.area_capa_l = raidgroup::capacityLow(size);
        } else {
            area.areakind = kUsedAreaKind;
            area.lun = lun;
            area.befor_lun = 0;
            area.area_capa_h = 0;
            // A used area puts its whole size in the low word with a high word of 0; only free
            // areas are split by the capacity helpers.
            area.area_capa_l = size;
        }
        ++filled;
    }
    // area_count counts the areas before the first one without an LU field, and never exceeds the
    // bounded count.
    info->area_count = filled;
    return 0;
}
