/*
 * Translates between RaidGroup records and the RAID-group table of mode page 3A.
 * RaidGroupConverter serves RE500 and older arrays through a single ModeParam.
 * RaidGroupConverterQV600 works on the page array, and RaidGroupConverterQV700 only writes delete
 * and delete-all requests. paramToStruct fills the records after a read. structToParam edits the
 * page obtained by the select path before it is written back, so fields a mode leaves alone keep
 * the array's values. The mode is fixed at construction, and each method refuses the direction
 * that does not match it.
 */
#include "features/volumes/RaidGroupConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitTypeInfo.h"
#include "features/volumes/RaidGroupPage.h"
#include "pages/ModeParam3A.h"

namespace {

using raidgroup::capacityHigh;
using raidgroup::capacityLow;
using raidgroup::levelFromPage;
using raidgroup::levelToPage;

// The first microprogram that deletes a RE500 group's LUs with the group.
constexpr char kDeleteLUsRevision[] = "0509";
// The first QV600 microprogram that reports the minimum capacity.
constexpr char kMinimumCapaRevision[] = "0602";
// QV600 device type 2 holds groups 0 to 6.
constexpr int kQV600SGroups = 7;

// RE500 reports these last LBAs with setting 0 for the drive sizes whose
// setting codes are 1, 2, 4 and 8.
struct KnownLastLBA {
    // One pair of known values: a last LBA and the drive-size code it stands for.
    int lba;
    int code;
};
constexpr KnownLastLBA kKnownLastLBAs[] = {
    {17171159, 1}, {34910226, 2}, {69843428, 4}, {140066231, 8}};

// Clears QV_RG_MAX records, so info must point to at least that many. Records beyond the page's
// group count stay zero.
void zeroRecords(RaidGroup *info) {
    std::memset(info, 0, sizeof(RaidGroup) * QV_RG_MAX);
}

// Width and depth positive, start position not negative.
bool geometryValid(const RaidGroup &r) {
    // Only add and expand check this geometry. Delete never calls it.
    return r.width > 0 && r.depth > 0 && r.port >= 0 && r.row >= 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// RE500 and older

RaidGroupConverter::RaidGroupConverter(RaidGroup *info, int mode)
    : SingleStructConverter(0x3A, 0), info(info), mode(mode) {}

int RaidGroupConverter::paramToStruct(ModeParam *param) {
    // A converter built for a write mode fails with QV_ERR_INTERNAL if it is used for a read.
    if (mode != READ_MODE)
        return QV_ERR_INTERNAL;
    auto *page = dynamic_cast<ModeParam3A *>(param);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    zeroRecords(info);
    // Page entries beyond QV_RG_MAX are dropped.
    const int n = boundedCount(page->getRaidNum(), QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        RaidGroup &r = info[i];
        r.rgnum = i;
        r.level = page->getRaidLevel(i);
        r.port = page->getStartPort(i);
        r.row = page->getStartRow(i);
        r.width = page->getWidth(i);
        r.depth = page->getDepth(i);
        r.lastLBASet = page->getLastLBASet(i);
        r.lastLBA = page->getLastLBA(i);
        r.rest = page->getRGRest(i);
        // For example, a setting of 0 with last LBA 34910226 becomes setting 2 and last LBA 0. An
        // unlisted LBA keeps setting 0 and its value.
        if (r.lastLBASet == 0) {
            for (const KnownLastLBA &k : kKnownLastLBAs) {
                if (r.lastLBA == k.lba) {
                    r.lastLBASet = k.code;
                    r.lastLBA = 0;
                    break;
                }
            }
        }
        // The page level is converted only on RE500. Older generations return the page's value
        // unchanged.
        if (getQVType() == QV_TYPE_RE500)
            r.level = levelFromPage(r.level);
    }
    return 0;
}

int RaidGroupConverter::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3A *>(param);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The initialise-all flag is cleared before the mode check, so every write except delete-all
    // sends it as 0 even if the read page had it set.
    page->setInit(0);
    if (mode == READ_MODE)
        return QV_ERR_INTERNAL;
    if (mode == DELETE_ALL_MODE) {
        page->setInit(1);
        // The loop covers the page's own group count rather than QV_RG_MAX, and it sets each
        // entry's set flag to 0.
        for (int i = 0; i < page->getRaidNum(); ++i) {
            page->setRGSet(i, 0);
            page->setRaidLevel(i, 0);
            page->setStartPort(i, 0);
            page->setStartRow(i, 0);
            page->setWidth(i, 0);
            page->setDepth(i, 0);
            page->setRGRest(i, 0);
        }
        return 0;
    }
    if (info == nullptr || mode < ADD_MODE || mode > DELETE_MODE)
        return QV_ERR_INTERNAL;

    const int g = info->rgnum;
    int limit = page->getRaidNum();
    // On RE500, device type H allows groups 0-5. Otherwise the limit is the unit's getMaxRG when a
    // unit is known, or the page count when it is not. Older generations always use the page
    // count.
    if (getQVType() == QV_TYPE_RE500)
        limit = getDeviceType() == QV_DEVICE_H ? 6 : (unit != nullptr ? unit->getMaxRG() : limit);
    if (g < 0 || g >= limit)
        return QV_ERR_INVALID_PARAMETER;

    // A delete here does not check that the group is defined. The delete-LUs flag is added only
    // when the microprogram revision compares at or above kDeleteLUsRevision.
    if (mode == DELETE_MODE) {
        page->setRGSet(g, 1);
        page->setRGDel(g, 1);
        if (Unit::versionCompare(getMicroRevision(), kDeleteLUsRevision) >= 0)
            page->setRLUDel(g, 1);
        return 0;
    }
    if (!geometryValid(*info))
        return QV_ERR_INVALID_PARAMETER;
    page->setRGSet(g, 1);
    page->setRGDel(g, 0);
    // The no-parity flag is cleared for both add and expand.
    page->setNoPty(g, 0);
    if (mode == ADD_MODE) {
        // A non-zero width marks a defined entry, so add refuses it. Expand skips this check and
        // keeps the level and start position it read.
        if (page->getWidth(g) != 0)
            return QV_ERR_INVALID_PARAMETER;
        page->setRaidLevel(g,
                           getQVType() == QV_TYPE_RE500 ? levelToPage(info->level) : info->level);
        page->setStartPort(g, info->port);
        page->setStartRow(g, info->row);
    }
    page->setWidth(g, info->width);
    page->setDepth(g, info->depth);
    return 0;
}

// ---------------------------------------------------------------------------
// QV600 and QV700

RaidGroupConverterEx *RaidGroupConverterEx::create(Unit *unit, RaidGroup *info, int mode) {
    RaidGroupConverterEx *conv = nullptr;
    // A null unit selects -1, so no converter is built and conv stays null when it reaches
    // null_check.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_QV600:
            conv = new (std::nothrow) RaidGroupConverterQV600(info, mode);
            break;
        case QV_TYPE_QV700:
            // QV700 keeps the unit's group count for its range check in structToParam.
            conv = new (std::nothrow) RaidGroupConverterQV700(info, mode, unit->getMaxRG());
            break;
        default:
            break;
    }
    null_check(conv);
    return conv;
}

int RaidGroupConverterQV600::paramToStruct(ParamPG **pages) {
    if (mode != QV_RG_MODE_READ)
        return QV_ERR_INTERNAL;
    ModeParam3A *page = pageAs<ModeParam3A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    zeroRecords(info);
    // Each revision and capability test runs once, before the loop, and applies to every record.
    const bool minimumCapa = Unit::versionCompare(getMicroRevision(), kMinimumCapaRevision) >= 0;
    const bool intermix = unit != nullptr && checkIntermixVersion(unit, false) == 0;
    const bool subCode = unit != nullptr && isUsableUnitTypeSubCode(unit);
    const int n = boundedCount(page->getRaidNum(), QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        RaidGroup &r = info[i];
        r.rgnum = i;
        r.level = levelFromPage(page->getRaidLevel(i));
        // On this generation, port receives the start HDU and row receives the start unit.
        r.port = page->getStartHDU(i);
        r.row = page->getStartUnit(i);
        r.width = page->getWidth(i);
        r.depth = page->getDepth(i);
        if (minimumCapa)
            r.minimum_capa = page->getMinimumCapa(i);
        const int rest = page->getRGRest(i);
        // The free capacity is split into high and low words by the raidgroup helpers.
        r.rest_h = capacityHigh(rest);
        r.rest = capacityLow(rest);
        r.lumaxcapa = page->getLUmaxcapa(i);
        // The unit type is 2 only when the intermix check succeeds and the page type is 1.
        // Otherwise it is 1, and a sub code is read only for type 2.
        r.unit_type = intermix && page->getRGType(i) == 1 ? 2 : 1;
        if (subCode && r.unit_type == 2)
            r.unit_type_sub_code = page->getRGTypeSubCode(i);
    }
    return 0;
}

int RaidGroupConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3A *page = pageAs<ModeParam3A>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    page->setInit(0);
    if (mode == QV_RG_MODE_READ)
        return QV_ERR_INTERNAL;
    if (mode == QV_RG_MODE_DELETE_ALL) {
        page->setInit(1);
        for (int i = 0; i < page->getRaidNum(); ++i) {
            page->setRGSet(i, 0);
            page->setRaidLevel(i, 0);
            page->setStartHDU(i, 0);
            page->setStartUnit(i, 0);
            page->setWidth(i, 0);
            page->setDepth(i, 0);
        }
        return 0;
    }
    if (info == nullptr || mode < QV_RG_MODE_ADD || mode > QV_RG_MODE_DELETE)
        return QV_ERR_INTERNAL;

    const int g = info->rgnum;
    // Device type S allows groups 0-6. Every other device type uses the page's group count.
    const int limit = getDeviceType() == QV_DEVICE_S ? kQV600SGroups : page->getRaidNum();
    if (g < 0 || g >= limit)
        return QV_ERR_INVALID_PARAMETER;

    if (mode == QV_RG_MODE_DELETE) {
        // Unlike RE500, a delete of an entry with width 0 (undefined) is refused.
        if (page->getWidth(g) == 0)
            return QV_ERR_RG_UNDEFINED;
        page->setRGSet(g, 1);
        page->setRGDel(g, 1);
        page->setRLUDel(g, 1);
        return 0;
    }
    if (!geometryValid(*info))
        return QV_ERR_INVALID_PARAMETER;
    page->setRGSet(g, 1);
    page->setRGDel(g, 0);
    if (mode == QV_RG_MODE_ADD) {
        if (page->getWidth(g) != 0)
            return QV_ERR_RG_DEFINED;
        page->setRaidLevel(g, levelToPage(info->level));
        page->setStartHDU(g, info->port);
        page->setStartUnit(g, info->row);
    } else if (page->getWidth(g) == 0) {
        return QV_ERR_RG_UNDEFINED;
    }
    page->setWidth(g, info->width);
    page->setDepth(g, info->depth);
    return 0;
}

int RaidGroupConverterQV700::structToParam(ParamPG **pages) {
    // Read mode logs and fails before the page is even fetched.
    if (mode == QV_RG_MODE_READ)
        return apiFail(QV_ERR_INTERNAL, "internal error(QV700)");
    ModeParam3A *page = pageAs<ModeParam3A>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The result of setMode is returned as the delete-all result.
    if (mode == QV_RG_MODE_DELETE_ALL)
        return page->setMode(2);
    if (mode != QV_RG_MODE_DELETE)
        return 0;
    if (info == nullptr)
        return QV_ERR_INTERNAL;
    const int g = info->rgnum;
    // The group number must be below the unit's group count and must fit a byte.
    if (g < 0 || g >= maxRG || g > 255)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : RGNumber = %d", g);
    if (!raidgroup::isDefined(*page, g))
        return apiFail(QV_ERR_RG_UNDEFINED, "Not Defined RG : RGNumber = %d", g);
    // The group number is written only if setMode succeeded. The first non-zero code is returned.
    int rc = page->setMode(1);
    if (rc == 0)
        rc = page->setRGNumber(g);
    return rc;
}
