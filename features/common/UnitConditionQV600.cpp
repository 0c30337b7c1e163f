// Unit-condition conversion of QV600 (base, S, AT) and QV600H.
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/common/DriveConfigPage.h"
#include "features/common/UnitConditionConverter.h"
#include "features/common/UnitConditionText.h"
#include "pages/ModeParam33.h"

namespace {

// Record capacities: cache entries per controller, two entries per unit for power supplies, fans
// and enclosures, and unit-type entries.
constexpr int kCacheSlots = 32;   // per controller in the record
constexpr int kPartEntries = 62;  // ps, enclosure
constexpr int kUnitTypes = 31;    // unit_type, unit_type_sub_code, unit_kind
constexpr int kLoopEntries = 8;
constexpr int kDrivesPerUnit = 15;  // QV600 drive grid
// 30 rows of 15 positions; countDriveUnits indexes its flags as row x 15 + position, so record 14
// is unit 0's last position.
constexpr int kDriveRecords = 450;  // the drive-status grid, 30 units x 15
constexpr int kCountedUnits = 15;   // units counted from the drives at most

// Whether the drive-status read reports anything for a slot: a mounted drive
// (bit 0 of its 4-bit status) or a drive state other than 0. Data drives get
// a state for the statuses 1, 8, 9, 11 and 13; a spare drive of status 0 gets
// one in spare mode 1 (when the array has spares); every other state is 0.
bool slotReportsDrive(int status, bool spare, bool usedData, int spares, int mode) {
    // Example: status 9 has bit 0 set and counts as mounted whatever the slot's role; status 8 has
    // it clear but still reports for a used data slot; status 0 reports only for a spare slot when
    // spares exist and the mode is 1.
    const bool mounted = (status & 1) != 0;
    if (spare)
        return mounted || (spares != 0 && status == 0 && mode == 1);
    // A slot that is neither spare nor used data reports nothing, even when its status has the
    // mount bit set.
    if (!usedData)
        return false;
    return mounted || status == 8;
}

// The drive units in use counted from the drives of pages 30 and 33, as the
// drive-status read lays them out: rows of page 30 by 15 positions, record
// u x 15 + h; on a QV600 that is no AT the missing drive 14 of unit 0 is
// reported as "does not exist" (a non-zero mount). Units count from 0 while
// one of their 15 records reports something, at most 15.
int countDriveUnits(const ModeParam33 &p33, const DriveConfigPage &p30, bool noDrive14OfUnit0) {
    // Zero-initialized, so records of rows past page 30's row count read as reporting nothing.
    bool reports[kDriveRecords] = {};
    // Rows stay within 450 / 15 = 30, which keeps r x 15 + p inside reports.
    const int rows = boundedCount(p30.rows(), kDriveRecords / kDrivesPerUnit);
    const int spares = p30.spareCount();
    const int mode = p30.spareMode();
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < kDrivesPerUnit; ++p) {
            reports[r * kDrivesPerUnit + p] = slotReportsDrive(
                p33.getDriveStatus(r, p), p30.isSpare(r, p), p30.isUsedData(r, p), spares, mode);
        }
    }
    // Record 14 is unit 0, position 14; forcing it true makes unit 0 count even when no other
    // drive of it reports.
    if (noDrive14OfUnit0)
        reports[14] = true;
    // Counting starts at unit 0 and stops at the first unit whose 15 records all report nothing,
    // so a gap hides every later unit. Example: units 0 and 1 report, unit 2 is empty and unit 3
    // reports, giving 2. At most 15 units are examined, although up to 30 rows are filled.
    int units = 0;
    for (; units < kCountedUnits; ++units) {
        bool any = false;
        for (int h = 0; h < kDrivesPerUnit; ++h)
            any = any || reports[units * kDrivesPerUnit + h];
        if (!any)
            break;
    }
    return units;
}

}  // namespace

UnitConditionConverterQV600::UnitConditionConverterQV600(Unit *unit, UnitCondition *info)
    : UnitConditionConverterEx(unit, info) {}

UnitConditionConverterQV600 *UnitConditionConverterQV600::createQV600(Unit *unit,
                                                                      UnitCondition *info) {
    // nothrow new yields null instead of throwing when allocation fails, and that result goes
    // through null_check before it is returned.
    UnitConditionConverterQV600 *conv = new (std::nothrow) UnitConditionConverterQV600(unit, info);
    null_check(conv);
    return conv;
}

int UnitConditionConverterQV600::paramToStruct(ParamPG **pages) {
    // Every get helper below reads through page33_, so it is set first; a successful conversion
    // clears it again at the end.
    page33_ = pageAs<ModeParam33>(pages, 0);
    if (info_ == nullptr || page33_ == nullptr || owner() == nullptr)
        return QV_ERR_INTERNAL;
    prepareRecord();
    // Zeroed after prepareRecord, so sub codes of units that getUnitTypeSubCode skips, and the
    // revision bytes, read 0.
    std::memset(info_->unit_type_sub_code, 0, sizeof info_->unit_type_sub_code);
    std::memset(info_->function_revision, 0, sizeof info_->function_revision);
    clearOptionBoard();

    getRevisionInformation();
    getCacheInformation(2);
    getPSInformation(15);
    getFANInformation(15);
    getENCInformation(15);
    getBatteryInformation();
    info_->device_type = static_cast<signed char>(page33_->getDeviceType());
    info_->device_type_QV600_sub_code = static_cast<signed char>(page33_->getSubDeviceType());
    getIPInformation();
    getLOOPInformation(2);
    getSerialInformation();
    info_->add_info_index |= 0x1;
    // unit_count must be stored before getUnitType, which falls back on it to mark units in use;
    // getUnitTypeSubCode must follow getUnitType because it fills only units whose type is 2.
    info_->unit_count = getDriveUnitCount(pages);
    getUnitType();
    getUnitTypeSubCode();
    info_->ctl_num = page33_->getControllerNumber();
    page33_ = nullptr;
    return 0;
}

void UnitConditionConverterQV600::getCacheInformation(int slots) {
    // c is this controller's number: cache holds its slots and cache2 those of controller 1 - c,
    // which takes c to be 0 or 1. Example: c = 1 fills cache2 from controller 0.
    const int c = page33_->getControllerNumber();
    const int n = boundedCount(slots, kCacheSlots);
    for (int i = 0; i < n; ++i) {
        info_->cache[i].option = page33_->getCacheOption(c, i);
        info_->cache[i].condition = page33_->getCacheCondition(c, i);
        info_->cache2[i].option = page33_->getCacheOption(1 - c, i);
        info_->cache2[i].condition = page33_->getCacheCondition(1 - c, i);
    }
}

void UnitConditionConverterQV600::getPSInformation(int units) {
    // Two entries per unit at 2u and 2u + 1, up to 31 units. QV600 passes 15 units and fills
    // entries 0 to 29; QV600H passes 31 and fills all 62.
    const int n = boundedCount(units, kPartEntries / 2);
    for (int u = 0; u < n; ++u) {
        for (int p = 0; p < 2; ++p) {
            info_->ps[2 * u + p] = static_cast<char>(
                getPartsStatus(page33_->getPSEquip(u, p), page33_->getPSCondition(u, p)));
        }
    }
}

// Same two-per-unit layout as the power supplies.
void UnitConditionConverterQV600::getFANInformation(int units) {
    const int n = boundedCount(units, kPartEntries / 2);
    for (int u = 0; u < n; ++u) {
        for (int p = 0; p < 2; ++p) {
            info_->fan[2 * u + p] = static_cast<char>(
                getPartsStatus(page33_->getFanEquip(u, p), page33_->getFanCondition(u, p)));
        }
    }
}

void UnitConditionConverterQV600::getENCInformation(int units) {
    const int n = boundedCount(units, kPartEntries / 2);
    for (int u = 0; u < n; ++u) {
        for (int p = 0; p < 2; ++p) {
            info_->enclosure[2 * u + p] = static_cast<char>(
                getPartsStatus(page33_->getENCEquip(u, p), page33_->getENCCondition(u, p)));
        }
    }
}

void UnitConditionConverterQV600::getBatteryInformation() {
    // The AT reads two separate batteries: batt is 3 for a non-zero condition and 2 otherwise, and
    // batt_bk is the raw backup condition plus 2.
    if (owner()->isQV600AT()) {
        for (int i = 0; i < 2; ++i) {
            info_->batt[i] = static_cast<char>(page33_->getBatteryCondition_AT(i) != 0 ? 3 : 2);
            info_->batt_bk[i] = static_cast<char>(page33_->getBKCondition(i) + 2);
        }
        return;
    }
    // Other QV600 models pack one battery into one word: any of bits 0 to 3 set makes batt[0] 3,
    // and bits 4 and 5 give the two backup entries as 2 plus the bit. batt[1] is not written here.
    const int v = page33_->getBatteryCondition();
    info_->batt[0] = static_cast<char>((v & 0x0F) != 0 ? 3 : 2);
    info_->batt_bk[0] = static_cast<char>(2 + bitOf(v, 4));
    info_->batt_bk[1] = static_cast<char>(2 + bitOf(v, 5));
}

void UnitConditionConverterQV600::getLOOPInformation(int paths) {
    // Two loops per path at 2 x path + loop; 2 paths fill 4 entries and 4 paths all 8.
    const int n = boundedCount(paths, kLoopEntries / 2);
    for (int path = 0; path < n; ++path) {
        for (int loop = 0; loop < 2; ++loop) {
            info_->loop[2 * path + loop] = static_cast<char>(getPartsStatus(
                page33_->getLoopEquip(path, loop), page33_->getLoopCondition(path, loop)));
        }
    }
}

int UnitConditionConverterQV600::getDriveUnitCount(ParamPG **pages) {
    // When the unit's page 33 carries a drive unit count it is used as is; otherwise units are
    // counted from the drive grid, which needs pages[1] as the page-30 drive configuration, and
    // the missing drive 14 of unit 0 is forced only when the unit is not an AT.
    if (isGetDriveUnitCount(owner()))
        return page33_->getDriveUnitCount();
    return countDriveUnits(*page33_, DriveConfigPage(pages[1]), !owner()->isQV600AT());
}

void UnitConditionConverterQV600::getUnitType() {
    const int n = boundedCount(owner()->getMaxDriveUnitCount(), kUnitTypes);
    const bool known = isUnitTypeInfo(owner());
    for (int u = 0; u < n; ++u) {
        // Without unit-type data each unit below unit_count is marked 1 and the rest 0. Example:
        // unit_count 3 and a maximum of 5 units give 1, 1, 1, 0, 0.
        const int type = known ? page33_->getUnitType(u) : (u < info_->unit_count ? 1 : 0);
        info_->unit_type[u] = static_cast<char>(type);
    }
}

void UnitConditionConverterQV600::getUnitTypeSubCode() {
    if (!isUsableUnitTypeSubCode(owner()))
        return;
    const int n = boundedCount(owner()->getMaxDriveUnitCount(), kUnitTypes);
    for (int u = 0; u < n; ++u) {
        // Only type-2 units get a sub code; the others keep the 0 written in paramToStruct.
        if (info_->unit_type[u] == 2)
            info_->unit_type_sub_code[u] = static_cast<char>(page33_->getUnitTypeSubCode(u));
    }
}

// ---------------------------------------------------------------------------
// QV600H

UnitConditionConverterQV600H::UnitConditionConverterQV600H(Unit *unit, UnitCondition *info)
    : UnitConditionConverterQV600(unit, info) {}

UnitConditionConverterQV600H *UnitConditionConverterQV600H::createQV600H(Unit *unit,
                                                                         UnitCondition *info) {
    UnitConditionConverterQV600H *conv =
        new (std::nothrow) UnitConditionConverterQV600H(unit, info);
    null_check(conv);
    return conv;
}

int UnitConditionConverterQV600H::paramToStruct(ParamPG **pages) {
    page33_ = pageAs<ModeParam33>(pages, 0);
    if (info_ == nullptr || page33_ == nullptr || owner() == nullptr)
        return QV_ERR_INTERNAL;
    prepareRecord();
    std::memset(info_->unit_type_sub_code, 0, sizeof info_->unit_type_sub_code);
    std::memset(info_->function_revision, 0, sizeof info_->function_revision);
    clearOptionBoard();

    getRevisionInformation();
    // Unlike QV600: four cache slots, 31 units of parts, port mounting, four paths of loops, a sub
    // code of 0, the drive unit count taken from page 33 without counting drives, and no unit-type
    // sub codes, which stay zeroed.
    getCacheInformation(4);
    getPSInformation(31);
    getFANInformation(31);
    getENCInformation(31);
    getBatteryInformation();
    getPortInformation();
    info_->device_type = static_cast<signed char>(page33_->getDeviceType());
    info_->device_type_QV600_sub_code = 0;
    getIPInformation();
    getLOOPInformation(4);
    getSerialInformation();
    info_->add_info_index |= 0x1;
    info_->unit_count = page33_->getDriveUnitCount();
    getUnitType();
    info_->ctl_num = page33_->getControllerNumber();
    page33_ = nullptr;
    return 0;
}

void UnitConditionConverterQV600H::getBatteryInformation() {
    for (int i = 0; i < 2; ++i) {
        // Two batteries, each 3 when its condition is non-zero and 2 otherwise; each backup entry
        // is 2 plus bit 0 of its condition.
        info_->batt[i] = static_cast<char>(page33_->getBatteryCondition(i) != 0 ? 3 : 2);
        info_->batt_bk[i] = static_cast<char>(2 + (page33_->getBatteryBkCondition(i) & 1));
    }
}

void UnitConditionConverterQV600H::getPortInformation() {
    for (int i = 0; i < 4; ++i) {
        // Four ports on each of controllers 0 and 1: 2 when mounted, 0 when not.
        info_->ctl0_port[i] = page33_->isPortMounted(0, i) ? 2 : 0;
        info_->ctl1_port[i] = page33_->isPortMounted(1, i) ? 2 : 0;
    }
}
