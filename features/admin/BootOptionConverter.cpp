/*
 * Converts the boot options of a QV700 array between page 3E/03 and a caller-owned BootOption
 * record. The static asserts fix the record's byte layout. create always builds the QV700
 * converter. paramToStruct fills the whole record from a page that has been read. structToParam
 * writes the record back into the page, and in test mode it also raises the check-only flag.
 * checkSystemParam_QV700 is the check that the write functions run first: it refuses single mode
 * on a QV700H.
 */
#include "features/admin/BootOptionConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E03.h"

// These asserts pin the record's layout, so a change to BootOption stops the build instead of
// silently moving a field.
static_assert(sizeof(BootOption) == 56, "BootOption is 56 bytes");
static_assert(offsetof(BootOption, startup_attr) == 8, "startup_attr offset");
static_assert(offsetof(BootOption, delay_time) == 16, "delay_time offset");
static_assert(offsetof(BootOption, drvdetachmode) == 20, "drvdetachmode offset");
static_assert(offsetof(BootOption, vendor) == 24, "vendor offset");
static_assert(offsetof(BootOption, product) == 33, "product offset");
static_assert(offsetof(BootOption, rom_micro) == 50, "rom_micro offset");
static_assert(offsetof(BootOption, ram_micro) == 53, "ram_micro offset");

namespace {

// Where the QV700 page keeps the two switches that have no setter of their
// own: the single start-up mode in the configuration byte of
// getConfigParameter(8), the drive-detach mode in the option byte of
// getOption(0). Body offsets.
constexpr int kStartupByte = 16;
// Reads test the mask and writes pass the bit number, so both constants must keep naming the same
// bit.
constexpr int kSingleModeBit = 6;  // 0x40
constexpr int kSingleModeMask = 1 << kSingleModeBit;
// Writing this bit with setBit also leaves the other bits of option byte 32 unchanged.
constexpr int kOptionByte = 32;
constexpr int kDriveDetachBit = 3;  // 0x08
constexpr int kDriveDetachMask = 1 << kDriveDetachBit;

constexpr int kReadIndex = QV_BOOT_STARTUP_ATTR | QV_BOOT_DRVDETACHMODE | QV_BOOT_VENDOR |
                           QV_BOOT_PRODUCT | QV_BOOT_ROM_MICRO | QV_BOOT_RAM_MICRO |
                           QV_BOOT_DELAY_TIME;  // 0xFD: all but data_share

// 1 when a byte read inside the page has the bit, else 0 (also outside: -1).
int flagOf(int byte, int mask) {
    // The sign test comes first because -1 has every bit set. Without it, -1 with mask 0x40 would
    // give 1. With it, 0x48 gives 1 and -1 gives 0.
    return byte >= 0 && (byte & mask) != 0 ? 1 : 0;
}

}  // namespace

// The unit is not consulted, and the mode is stored for structToParam's test branch and
// isSyncCache.
BootOptionConverter *BootOptionConverter::create(Unit *, BootOption *info, int mode) {
    BootOptionConverter *conv = new (std::nothrow) BootOptionConverterQV700(info, mode);
    null_check(conv);
    return conv;
}

int BootOptionConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E03QV700 *page = pageAs<ModeParam3E03QV700>(pages, 0);
    // A null record is reported as a parameter error even when the page is also missing.
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Clearing first leaves data_share and every field that is not read at 0, so a reused record
    // keeps no stale values.
    std::memset(info, 0, sizeof *info);
    info->support_index = kReadIndex;
    info->valid_index = kReadIndex;
    info->startup_attr = flagOf(page->getConfigParameter(8), kSingleModeMask);
    info->delay_time = page->getShutdownDelayTime();
    info->drvdetachmode = flagOf(page->getOption(0), kDriveDetachMask);
    page->getVendorType(info->vendor);
    page->getFibreProductType(info->product);
    page->getROMVersion(info->rom_micro);
    page->getRAMVersion(info->ram_micro);
    return 0;
}

int BootOptionConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E03QV700 *page = pageAs<ModeParam3E03QV700>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Only exactly 1 turns a switch on, so any other value, 2 for example, clears the bit.
    page->setBit(kStartupByte, kSingleModeBit, info->startup_attr == 1);
    page->setShutdownDelayTime(info->delay_time);
    page->setBit(kOptionByte, kDriveDetachBit, info->drvdetachmode == 1);
    // The switches and delay are already in the page. The texts stop at the first failing setter,
    // and its code is returned.
    int rc = page->setVendorType(info->vendor);
    if (rc == 0) {
        rc = page->setFibreProductType(info->product);
    }
    if (rc == 0) {
        rc = page->setROMVersion(info->rom_micro);
    }
    if (rc == 0) {
        rc = page->setRAMVersion(info->ram_micro);
    }
    // The check-only flag is raised only when every text was accepted.
    if (rc == 0 && mode == kModeTest) {
        page->setCheckOnly(1);
    }
    return rc;
}

int checkSystemParam_QV700(Unit *unit, BootOption *info) {
    // A null unit or record passes as 0, and only single mode is refused on a QV700H.
    if (unit != nullptr && info != nullptr && unit->isQV700H() && info->startup_attr == 1) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Unsupported Configuration (Single Mode)");
        return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}
