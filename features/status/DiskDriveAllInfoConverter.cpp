/*
 * Fills the caller's DiskDriveInformation records from vendor page 3E subpage 08, one record per
 * drive slot. driveCapacityCode turns a drive's exact last LBA into a model-specific capacity code
 * and text, and copyDriveIdentity fills the fields every model shares. The RE500 converter handles
 * a single mode page. The QV600/QV700 converters share one paramToStruct, which asks the model
 * class for its entry count, serial presence and extra fields. getDriveInformationFromAllInfo
 * reads the whole page into a temporary record array and hands back one slot.
 */
#include "features/status/DiskDriveAllInfoConverter.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitTypeInfo.h"
#include "features/common/DriveGrid.h"
#include "pages/ModeParam3E08.h"

namespace {

constexpr int kVendorPage = 0x3E;
constexpr int kDrivesSubpage = 0x08;
constexpr int kEntryBytes = 48;
constexpr int kFirstEntry = 8;

// RE500: 100 entries, record unit x 10 + HDU.
constexpr int kRE500Entries = 100;
constexpr int kRE500Stride = 10;
// QV600: 225 entries (15 units of 15), 210 on the AT model (14 units).
constexpr int kQV600Entries = 225;
constexpr int kQV600ATEntries = 210;

// Serial numbers are reported from this QV600 revision on.
const char kSerialRevision[] = "x6x5";

constexpr int kSerialFilled = 0x1;
constexpr int kUnitTypeFilled = 0x2;
// Unit type reported when the unit gives no drive-unit types.
constexpr int kDefaultUnitType = 1;
// Drive-unit type whose units carry a sub code.
constexpr int kSubCodedUnitType = 2;

// Models of a capacity row.
constexpr unsigned kRE500 = 1u << QV_TYPE_RE500;
constexpr unsigned kQV600 = 1u << QV_TYPE_QV600;
constexpr unsigned kQV700 = 1u << QV_TYPE_QV700;
constexpr unsigned kAll = kRE500 | kQV600 | kQV700;

struct CapacityRow {
    long long lastLBA;
    int code;
    const char *text;
    unsigned models;
};

// Last LBA of the drive as page 3E/08 reports it, its capacity code and text.
constexpr CapacityRow kCapacities[] = {
    {17171159, 1, "9GB", kRE500},
    {34910226, 2, "18GB", kRE500},
    {69843428, 4, "36GB", kAll},
    {140066231, 8, "72GB", kAll},
    {343687168, 16, "180GB", kRE500},
    {280682183, 32, "146GB", kQV600 | kQV700},
    {307648473, 128, "160GB", kQV600 | kQV700},
    {480758981, 256, "250GB", kQV600 | kQV700},
    {562561023, 512, "300GB", kQV600 | kQV700},
    {769261567, 1024, "400GB", kQV600 | kQV700},
    {961609727, 2048, "500GB", kQV700},
};

// Entries the page's layout has room for.
int pageEntries(const ModeParam3E08 &page) {
    // The entry count is the page size minus the 8 leading bytes, divided by 48 bytes per entry,
    // then bounded by the record count. For example, a 4,808-byte page has room for 100 entries.
    return boundedCount((page.getSize() - kFirstEntry) / kEntryBytes, drivegrid::kSlots);
}

void clearRecords(DiskDriveInformation *drives) {
    // Every record is zeroed, so a slot with no entry reads as an empty vendor, which later code
    // treats as no drive mounted.
    std::memset(drives, 0, sizeof(DiskDriveInformation) * drivegrid::kSlots);
}

}  // namespace

int driveCapacityCode(int qvType, long long lastLBA, const char **text) {
    // A type outside 0 to 31 gets mask 0, so no row matches and code 0 is returned; the range
    // check also keeps the shift valid.
    const unsigned model = qvType >= 0 && qvType < 32 ? 1u << qvType : 0u;
    // The first row matching both the LBA and the model wins. For example, last LBA 69843428 on
    // QV600 gives code 4 and "36GB", while 343687168 on QV600 gives 0 and "" because that row is
    // RE500 only.
    for (const CapacityRow &row : kCapacities) {
        if (row.lastLBA == lastLBA && (row.models & model) != 0) {
            if (text != nullptr)
                *text = row.text;
            return row.code;
        }
    }
    if (text != nullptr)
        *text = "";
    return 0;
}

void copyDriveIdentity(const ModeParam3E08 &page, int i, int qvType, DiskDriveInformation *d) {
    page.getVendorID(i, d->vendor);
    page.getProductID(i, d->product);
    page.getRevision(i, d->revision);
    const char *text = "";
    // The lastLBA field receives the capacity code, not the LBA itself.
    d->lastLBA = driveCapacityCode(qvType, page.getLastLBA(i), &text);
    // snprintf bounds the copy to the field and always terminates it, so a long text is cut short.
    std::snprintf(d->drive_capacity, sizeof d->drive_capacity, "%s", text);
}

// ---- RE500 ----

DiskDriveAllInfoConverter::DiskDriveAllInfoConverter(DiskDriveInformation *records)
    : SingleStructConverter(kVendorPage, 1, kDrivesSubpage, 0), drives(records) {}

int DiskDriveAllInfoConverter::paramToStruct(ModeParam *received) {
    const ModeParam3E08 *page = dynamic_cast<const ModeParam3E08 *>(received);
    if (page == nullptr || drives == nullptr)
        return QV_ERR_INTERFACE;
    clearRecords(drives);
    // At most 100 entries are read, and fewer if the page is too short to hold them.
    const int n = boundedCount(kRE500Entries, pageEntries(*page));
    for (int i = 0; i < n; ++i) {
        // The slot is computed in 64 bits so a large unit number cannot overflow. For example,
        // unit 3, HDU 7 gives record 37; a negative result or one past the last record is skipped.
        const long long k =
            static_cast<long long>(page->getUnitNumber(i)) * kRE500Stride + page->getHDUNumber(i);
        if (k < 0 || k >= drivegrid::kSlots)
            continue;
        copyDriveIdentity(*page, i, QV_TYPE_RE500, &drives[k]);
    }
    return 0;
}

int DiskDriveAllInfoConverter::structToParam(ModeParam *) {
    return -1;
}

// ---- QV600 and QV700 ----

DiskDriveAllInfoConverterEx::DiskDriveAllInfoConverterEx(DiskDriveInformation *records)
    : drives(records) {}

// A QV700 is chosen by type and a QV600H by isQV600H. Every other unit, including a null one, gets
// the QV600 converter. The unit is not stored here, and paramToStruct returns QV_ERR_INTERFACE
// while the converter has none.
DiskDriveAllInfoConverterEx *DiskDriveAllInfoConverterEx::create(Unit *unit,
                                                                 DiskDriveInformation *drives) {
    DiskDriveAllInfoConverterEx *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) DiskDriveAllInfoConverterQV700(drives);
    else if (unit != nullptr && unit->isQV600H())
        conv = new (std::nothrow) DiskDriveAllInfoConverterQV600H(drives);
    else
        conv = new (std::nothrow) DiskDriveAllInfoConverterQV600(drives);
    null_check(conv);
    return conv;
}

int DiskDriveAllInfoConverterEx::getPageCode(int) {
    return kVendorPage;
}

int DiskDriveAllInfoConverterEx::getExtBit(int) {
    return 1;
}

int DiskDriveAllInfoConverterEx::getExtCode(int) {
    return kDrivesSubpage;
}

int DiskDriveAllInfoConverterEx::getLUN(int) {
    return 0;
}

int DiskDriveAllInfoConverterEx::structToParam(ParamPG **) {
    return -1;
}

int DiskDriveAllInfoConverterEx::paramToStruct(ParamPG **pages) {
    const ModeParam3E08QV600 *page =
        pageAs<const ModeParam3E08QV600>(pages, 0);
    if (page == nullptr || drives == nullptr || unit == nullptr)
        return QV_ERR_INTERFACE;
    clearRecords(drives);
    // Whether serial numbers are present is decided once for the whole page.
    const bool serial = hasSerial();
    const int n = boundedCount(entryCount(), pageEntries(*page));
    for (int i = 0; i < n; ++i) {
        const int u = page->getUnitNumber(i);
        // An entry whose unit/HDU pair has no slot (slotOf below 0) is skipped. When two entries
        // map to the same slot, the later one overwrites the copied fields.
        const int k = drivegrid::slotOf(u, page->getHDUNumber(i));
        if (k < 0)
            continue;
        DiskDriveInformation *d = &drives[k];
        copyDriveIdentity(*page, i, getQVType(), d);
        if (serial) {
            // The serial flag is set for every entry read, mounted or not. The unit-type flag, by
            // contrast, needs a vendor.
            d->add_info_index |= kSerialFilled;
            page->getSerialNumber(i, d->serial);
        }
        fillModelFields(*page, u, d);
    }
    return 0;
}

int DiskDriveAllInfoConverterQV600::entryCount() const {
    // A null unit counts as non-AT, which gives 225 entries.
    return unit != nullptr && unit->isQV600AT() ? kQV600ATEntries : kQV600Entries;
}

bool DiskDriveAllInfoConverterQV600::hasSerial() const {
    return unit != nullptr && unit->versionCompare(kSerialRevision) >= 0;
}

int DiskDriveAllInfoConverterQV600::unitTypeOf(int u) const {
    // Without drive-unit type information on the unit, every unit reports type 1.
    return isUnitTypeInfo(unit) ? unit->getDriveUnitType(u) : kDefaultUnitType;
}

void DiskDriveAllInfoConverterQV600::fillModelFields(const ModeParam3E08QV600 &, int u,
                                                     DiskDriveInformation *d) const {
    // An empty vendor means no drive is mounted, so no unit-type fields are set for this slot.
    if (d->vendor[0] == '\0')
        return;
    d->add_info_index |= kUnitTypeFilled;
    d->unit_type = unitTypeOf(u);
    // The sub code is read only for type 2 units, and only when the unit can report sub codes;
    // otherwise the field stays 0 from the clear.
    if (isUsableUnitTypeSubCode(unit) && d->unit_type == kSubCodedUnitType)
        d->unit_type_sub_code = unit->getDriveUnitTypeSub(u);
}

int DiskDriveAllInfoConverterQV600H::entryCount() const {
    // The QV600H reads as many entries as there are records.
    return drivegrid::kSlots;
}

void DiskDriveAllInfoConverterQV600H::fillModelFields(const ModeParam3E08QV600 &, int u,
                                                      DiskDriveInformation *d) const {
    if (d->vendor[0] == '\0')
        return;
    d->add_info_index |= kUnitTypeFilled;
    d->unit_type = unitTypeOf(u);
}

int DiskDriveAllInfoConverterQV700::entryCount() const {
    if (unit == nullptr)
        return 0;
    // Each factor is bounded first, the product is taken in 64 bits, and the result is capped at
    // the record count. For example, 30 units of 15 HDUs give 450, and 40 units of 15 HDUs give
    // 600, which is capped at 450.
    const long long n =
        static_cast<long long>(boundedCount(unit->getMaxDriveUnitCount(), drivegrid::kSlots)) *
        boundedCount(unit->getMaxHDUCount(), drivegrid::kSlots);
    return n > drivegrid::kSlots ? drivegrid::kSlots : static_cast<int>(n);
}

void DiskDriveAllInfoConverterQV700::fillModelFields(const ModeParam3E08QV600 &page, int u,
                                                     DiskDriveInformation *d) const {
    if (d->vendor[0] != '\0') {
        d->add_info_index |= kUnitTypeFilled;
        // Unlike the QV600 path, the type is read from the unit without checking isUnitTypeInfo.
        d->unit_type = unit->getDriveUnitType(u);
    }
    // Rotation comes from the page only when it has the QV700 layout, and is otherwise 0. It is
    // set even for slots with no drive.
    const ModeParam3E08QV700 *qv700 = dynamic_cast<const ModeParam3E08QV700 *>(&page);
    d->drive_rotation = qv700 != nullptr ? qv700->getDriveRotation() : 0;
}

// ---- one drive of the all-drives page ----

int getDriveInformationFromAllInfo(Unit *unit, int h, int u, DiskDriveInformation *drive) {
    if (unit == nullptr || drive == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int maxUnits = 0;
    int maxHDUs = 0;
    drivegrid::limitsOf(*unit, &maxUnits, &maxHDUs);
    // The limits come from drivegrid::limitsOf for this unit, so the accepted range depends on the
    // model.
    if (h < 0 || h >= maxHDUs || u < 0 || u >= maxUnits)
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Invalid Parameter : unit = %d, unitCount = %d, hdu = %d, hduCount = %d", u,
                       maxUnits, h, maxHDUs);
    if (drivegrid::lacksUnit0HDU14(*unit) && u == 0 && h == drivegrid::kNoSlotHDU)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %d, hdu = %d", u, h);

    // A full-size temporary array is needed because the converter clears and writes every record,
    // not just the one requested.
    std::unique_ptr<DiskDriveInformation[]> all(new (std::nothrow)
                                                    DiskDriveInformation[drivegrid::kSlots]);
    null_check(all.get());
    std::unique_ptr<DiskDriveAllInfoConverterEx> conv(
        DiskDriveAllInfoConverterEx::create(unit, all.get()));
    // The converter is released right after the read, before rc is checked; the records it wrote
    // stay in all.
    const int rc = unit->modeSense(conv.get(), -1);
    conv.reset();
    if (rc != 0)
        return rc;
    *drive = all[drivegrid::slotOf(u, h)];
    if (drive->vendor[0] == '\0')
        return apiFail(QV_ERR_DRIVE_NOT_MOUNTED,
                       "The specified drive is not mounted : unit = %d, hdu = %d", u, h);
    return 0;
}
