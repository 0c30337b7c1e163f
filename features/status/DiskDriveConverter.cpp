/*
 * Builds DiskDrive records (mount, attribute, state and the drive a spare stands in for) for each
 * slot of the model's grid. It uses three pages read together: 30 for configuration, accepted in
 * either the ModeParam30 or ModeParam30Ex form; 33 for drive and data status; and 3E subpage 12
 * for the spare table. create picks the model's converter. Each paramToStruct binds the pages,
 * then fillGrid clears every record and calls setDiskDrive per slot. The page-30 accessors read
 * whichever form was bound, so everything after bindPages depends on it having succeeded.
 */
#include "features/status/DiskDriveConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/common/DriveGrid.h"
#include "pages/ModeParam30.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam3E12.h"

namespace {

constexpr int kPage30 = 0x30;
constexpr int kPage33 = 0x33;
constexpr int kVendorPage = 0x3E;
constexpr int kSpareSubpage = 0x12;

// RE500 grid: 10 units of 10 HDUs, or 1 unit of 12 HDUs on device type 1.
constexpr int kRE500Rows = 10;
constexpr int kRE500Positions = 10;
constexpr int kRE500SmallPositions = 12;

// Drive status values (page 33, 4 bits per slot).
constexpr int kStNone = 0;
constexpr int kStOne = 1;
constexpr int kStEight = 8;
constexpr int kStNine = 9;
constexpr int kStEleven = 11;
constexpr int kStThirteen = 13;

// Configuration-byte bits and values.
constexpr int kCfgDataFlag = 0x10;
constexpr int kCfgHighBit = 0x80;
constexpr int kCfgSpare = 0x40;
constexpr int kCfgSpareHigh = 0x80;
constexpr int kCfgSpareBoth = 0xC0;

// Spare-disk modes of page 30.
constexpr int kSpareModeOne = 1;
constexpr int kSpareModeFour = 4;

// Restoration status: no standing-in entry, and the "drive is a spare" bit.
constexpr int kNoRestoration = 0xFFFF;
constexpr int kRestoredIsSpare = 0x8000;

// Entries of the spare table a layout has room for: the count and entry 0 sit
// 8 bytes further on in the QV700 layout.
int spareCapacity(const ModeParam3E12 &page) {
    // In the QV700 layout the spare table begins at byte 16, otherwise at byte 8. Each entry takes
    // 8 bytes and the count is capped at 30. For example, a 248-byte non-QV700 page holds
    // (248-8)/8 = 30 entries.
    const int first = page.getQVType() == QV_TYPE_QV700 ? 16 : 8;
    return boundedCount((page.getSize() - first) / 8, 30);
}

}  // namespace

DiskDriveConverter::DiskDriveConverter(DiskDrive *records) : drives(records) {}

DiskDriveConverter *DiskDriveConverter::create(Unit *unit, DiskDrive *records) {
    DiskDriveConverter *conv = nullptr;
    // A null unit gets model -1 and the base converter, and setUnit is skipped for it.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV700) {
        conv = new (std::nothrow) DiskDriveConverterQV700(records);
    } else if (model == QV_TYPE_QV600) {
        if (unit->isQV600H())
            conv = new (std::nothrow) DiskDriveConverterQV600H(records);
        else
            conv = new (std::nothrow) DiskDriveConverterQV600(records);
    } else {
        conv = new (std::nothrow) DiskDriveConverter(records);
    }
    null_check(conv);
    if (unit != nullptr)
        conv->setUnit(unit);
    return conv;
}

int DiskDriveConverter::getPageCode(int i) {
    // bindPages reads the pages by these same indices: 0 for page 30, 1 for page 33, 2 for page
    // 3E.
    switch (i) {
        case 0:
            return kPage30;
        case 1:
            return kPage33;
        case 2:
            return kVendorPage;
        default:
            return -1;
    }
}

int DiskDriveConverter::getExtBit(int) {
    return 1;
}

int DiskDriveConverter::getExtCode(int) {
    return kSpareSubpage;
}

int DiskDriveConverter::getLUN(int) {
    return 0;
}

int DiskDriveConverter::structToParam(ParamPG **) {
    // Nothing is written back, and 0 is reported.
    return 0;
}

bool DiskDriveConverter::bindPages(ParamPG **pages) {
    // The pointers are reset first, so a failed bind keeps none from an earlier page set.
    page30 = nullptr;
    page30Ex = nullptr;
    page33 = nullptr;
    page3E12 = nullptr;
    if (pages == nullptr || drives == nullptr)
        return false;
    const ModeParam30 *g1 = pageAs<const ModeParam30>(pages, 0);
    // Page 0 is accepted in either form. When both casts succeed, the accessors use page30.
    const ModeParam30Ex *g2 = pageAs<const ModeParam30Ex>(pages, 0);
    const ModeParam33 *p33 = pageAs<const ModeParam33>(pages, 1);
    const ModeParam3E12 *spares = pageAs<const ModeParam3E12>(pages, 2);
    if ((g1 == nullptr && g2 == nullptr) || p33 == nullptr || spares == nullptr)
        return false;
    page30 = g1;
    page30Ex = g2;
    page33 = p33;
    page3E12 = spares;
    return true;
}

void DiskDriveConverter::fillGrid(int rows, int positions, int stride) {
    // Every record is cleared first, so slots outside the grid stay zero. The stride can exceed
    // the positions per row; on QV700, rows are kHDUs apart whatever the drive count. For example,
    // an RE500 device of type 1 fills records 0 to 11, and a normal RE500 fills 0 to 99.
    std::memset(drives, 0, sizeof(DiskDrive) * drivegrid::kSlots);
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < positions; ++p) {
            const long long k = static_cast<long long>(r) * stride + p;
            if (k >= drivegrid::kSlots)
                return;
            setDiskDrive(&drives[k], r, p);
        }
    }
}

void DiskDriveConverter::markMissingSlot() {
    // The record at kNoSlotHDU, which is row 0's position 14 on a stride-15 grid, is overwritten
    // after fillGrid with mount -1 to mark a slot that does not exist.
    DiskDrive &d = drives[drivegrid::kNoSlotHDU];
    d.mount = -1;
    d.attribute = 0;
    d.drv_state = 0;
}

int DiskDriveConverter::paramToStruct(ParamPG **pages) {
    if (!bindPages(pages))
        return QV_ERR_INTERFACE;
    // An RE500 of device type 1 is one row of 12 positions; any other type is 10 rows of 10.
    const bool small = page33->getDeviceType() == 1;
    const int rows = small ? 1 : kRE500Rows;
    const int positions = small ? kRE500SmallPositions : kRE500Positions;
    fillGrid(rows, positions, positions);
    return 0;
}

int DiskDriveConverterQV600::paramToStruct(ParamPG **pages) {
    if (!bindPages(pages))
        return QV_ERR_INTERFACE;
    fillGrid(boundedCount(rowCount(), drivegrid::kUnits), drivegrid::kHDUs, drivegrid::kHDUs);
    // The missing slot is marked on a plain QV600 and when there is no unit, but not on QV600AT;
    // QV600H always marks it.
    if (unit == nullptr || !unit->isQV600AT())
        markMissingSlot();
    return 0;
}

int DiskDriveConverterQV600H::paramToStruct(ParamPG **pages) {
    if (!bindPages(pages))
        return QV_ERR_INTERFACE;
    fillGrid(boundedCount(rowCount(), drivegrid::kUnits), drivegrid::kHDUs, drivegrid::kHDUs);
    markMissingSlot();
    return 0;
}

int DiskDriveConverterQV700::paramToStruct(ParamPG **pages) {
    if (!bindPages(pages))
        return QV_ERR_INTERFACE;
    // Positions per row come from page 30's drive count, bounded by kHDUs, but rows stay kHDUs
    // records apart.
    fillGrid(boundedCount(rowCount(), drivegrid::kUnits),
             boundedCount(driveCount(), drivegrid::kHDUs), drivegrid::kHDUs);
    return 0;
}

void DiskDriveConverter::setDiskDrive(DiskDrive *d, int r, int p) {
    // Without bound pages the record is left as fillGrid cleared it.
    if (d == nullptr || page33 == nullptr || (page30 == nullptr && page30Ex == nullptr))
        return;
    d->port_no = p;
    d->row_no = r;
    d->spare_of_disk_port = 0;
    d->spare_of_disk_row = 0;
    const int st = page33->getDriveStatus(r, p);
    // Bit 0 of the drive status gives the mount flag.
    d->mount = st & 1;
    // A spare is recognised before the used-data check. With no spare drives configured, it gets
    // attribute 0 and state 0. Either way the standing-in row and port are filled when an entry is
    // found, and stay 0 otherwise.
    if (isSpareDisk(r, p)) {
        if (spareDriveCount() == 0) {
            d->attribute = 0;
            d->drv_state = 0;
        } else {
            d->attribute = 2;
            d->drv_state = spareDiskDriveState(r, p);
        }
        getRestoStatus(r, p, &d->spare_of_disk_row, &d->spare_of_disk_port);
        return;
    }
    if (!isUsedDataDisk(r, p)) {
        // An unused slot gets mount 0 even when its status bit says a drive is present.
        d->mount = 0;
        d->attribute = 0;
        d->drv_state = 0;
        return;
    }
    const int cfg = configuration(r, p);
    d->attribute = (cfg & kCfgDataFlag) != 0 ? 1 : 0;
    d->drv_state = dataDriveState(st, cfg, page33->getDataStatus(r, p));
}

// This maps drive status, configuration and data status to the state code. For example, status 8
// with configuration 0x10 and data status 0x02 gives 16, but configuration 0x90 gives 2. Status 1
// gives 14 when the configuration is 0 and 4 otherwise. Any unlisted status gives 0.
int DiskDriveConverter::dataDriveState(int st, int cfg, int ds) const {
    switch (st) {
        case kStNone:
            return 0;
        case kStOne:
            return cfg == 0 ? 14 : 4;
        case kStEight:
            return (cfg & kCfgDataFlag) != 0 && (cfg & kCfgHighBit) == 0 && (ds & 0x7E) != 0 ? 16
                                                                                             : 2;
        case kStNine:
            return 6;
        case kStEleven:
            return 14;
        case kStThirteen:
            return (ds & 0x48) != 0 ? 10 : 12;
        default:
            return 0;
    }
}

// On this converter, status 9 gives 10 when data status has a bit of 0x48 set, and 6 otherwise;
// every other status follows the base mapping.
int DiskDriveConverterQV600::dataDriveState(int st, int cfg, int ds) const {
    if (st == kStNine)
        return (ds & 0x48) != 0 ? 10 : 6;
    return DiskDriveConverter::dataDriveState(st, cfg, ds);
}

// Status 0 gives 16 only in spare mode 1. Any status other than 0 or 1 gives 0. With status 1,
// mode 4 gives 4 and any mode other than 1 gives 0. In mode 1, the configuration decides: 0x40
// gives 14 and 0x80 gives 4. With 0xC0, the restoration status decides: none gives 12, the spare
// bit or 0x12 gives 10, 0x60 gives 8, anything else 12.
int DiskDriveConverter::spareDiskDriveState(int r, int p) {
    if (page33 == nullptr || (page30 == nullptr && page30Ex == nullptr))
        return 0;
    const int st = page33->getDriveStatus(r, p);
    const int mode = spareDiskMode();
    if (st == kStNone)
        return mode == kSpareModeOne ? 16 : 0;
    if (st != kStOne)
        return 0;
    if (mode == kSpareModeFour)
        return 4;
    if (mode != kSpareModeOne)
        return 0;
    switch (configuration(r, p)) {
        case kCfgSpare:
            return 14;
        case kCfgSpareHigh:
            return 4;
        case kCfgSpareBoth: {
            int unitNo = 0;
            int hdu = 0;
            const int rs = getRestoStatus(r, p, &unitNo, &hdu);
            if (rs == kNoRestoration)
                return 12;
            if ((rs & kRestoredIsSpare) != 0 || (rs & 0x12) != 0)
                return 10;
            if ((rs & 0x60) != 0)
                return 8;
            return 12;
        }
        default:
            return 0;
    }
}

int DiskDriveConverter::getSpareDiskNumber(int r, int p) {
    if (page3E12 == nullptr)
        return -1;
    // The table is searched in order and the first entry matching the row and HDU wins; -1 means
    // the drive is not in the table.
    const int count = boundedCount(page3E12->getSpareNumber(), spareCapacity(*page3E12));
    for (int i = 0; i < count; ++i) {
        if (page3E12->getUnitNumber(i) == r && page3E12->getHDUNumber(i) == p)
            return i;
    }
    return -1;
}

int DiskDriveConverter::getSpareDisk(int i, int *unitNo, int *hdu) {
    if (page3E12 == nullptr || unitNo == nullptr || hdu == nullptr)
        return -1;
    const int count = boundedCount(page3E12->getSpareNumber(), spareCapacity(*page3E12));
    // The -1 that getSpareDiskNumber returns for "not found" is caught by the range check. Only an
    // entry that is standing in yields a recovery unit and HDU.
    if (i < 0 || i >= count || page3E12->getSpareStatus(i) != ModeParam3E12::kStandingIn)
        return -1;
    *unitNo = page3E12->getRecoveryUnitNumber(i);
    *hdu = page3E12->getRecoveryHDUNumber(i);
    return 0;
}

int DiskDriveConverter::getRestoStatus(int r, int p, int *unitNo, int *hdu) {
    int u = 0;
    int h = 0;
    // The outputs change only when a standing-in entry is found. The result is the data status of
    // the drive the spare stands in for, plus 0x8000 when that drive is itself a spare. For
    // example, standing in for a data drive with data status 0x20 gives 0x20, which
    // spareDiskDriveState maps to 8.
    if (page33 == nullptr || getSpareDisk(getSpareDiskNumber(r, p), &u, &h) != 0)
        return kNoRestoration;
    if (unitNo != nullptr)
        *unitNo = u;
    if (hdu != nullptr)
        *hdu = h;
    return (isSpareDisk(u, h) ? kRestoredIsSpare : 0) + page33->getDataStatus(u, h);
}

// ---- page 30 in either header form ----

int DiskDriveConverter::spareDiskMode() const {
    // Each page-30 accessor prefers page30 and otherwise dereferences page30Ex, so it must only
    // run after a successful bindPages.
    return page30 != nullptr ? page30->getSpareDiskMode() : page30Ex->getSpareDiskMode();
}

int DiskDriveConverter::spareDriveCount() const {
    return page30 != nullptr ? page30->getNumberOfSpareDiskDrives()
                             : page30Ex->getNumberOfSpareDiskDrives();
}

int DiskDriveConverter::rowCount() const {
    return page30 != nullptr ? page30->getNumberOfRows() : page30Ex->getNumberOfRows();
}

int DiskDriveConverter::driveCount() const {
    return page30 != nullptr ? page30->getNumberOfDrives() : page30Ex->getNumberOfDrives();
}

int DiskDriveConverter::configuration(int r, int p) const {
    return page30 != nullptr ? page30->getDriveConfiguration(r, p)
                             : page30Ex->getDriveConfiguration(r, p);
}

bool DiskDriveConverter::isSpareDisk(int r, int p) const {
    return (page30 != nullptr ? page30->isSpareDisk(r, p) : page30Ex->isSpareDisk(r, p)) != 0;
}

bool DiskDriveConverter::isUsedDataDisk(int r, int p) const {
    return (page30 != nullptr ? page30->isUsedDataDisk(r, p) : page30Ex->isUsedDataDisk(r, p)) != 0;
}
