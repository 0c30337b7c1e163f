// Drive-restoration and drive-mode converters.
#include "features/status/DriveRestorationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam36.h"

// These asserts fix the record's layout at 28 bytes, with unit_size at offset 16 and
// no_copyback_allunit at 24, so moving either field fails to compile.
static_assert(sizeof(DiskDriveRestoration) == 28, "DiskDriveRestoration is 28 bytes");
static_assert(offsetof(DiskDriveRestoration, unit_size) == 16, "unit_size offset");
static_assert(offsetof(DiskDriveRestoration, no_copyback_allunit) == 24,
              "no_copyback_allunit offset");

namespace {

// Mode 255 means "not enabled". The other two constants are the inclusive upper bounds that
// structToParam checks before writing the interval and the unit size.
constexpr int kModeNotEnabled = 255;
constexpr int kMaxInterval = 255;
constexpr int kMaxUnitSize = 0xFFFF;

// This is true only for a non-null unit whose revision gate returns 0. It decides whether
// no_copyback_allunit is validated, read and written.
bool copyBackSwitchOffered(Unit *unit) {
    return unit != nullptr && revCheck_DisableCopyBackRestriction(unit, false) == 0;
}

// The five fields every model has.
void readCommon(const ModeParam36 &p, DiskDriveRestoration *info) {
    // Only these five fields are set. restoration keeps just bit 0x80 and dynamic_sparing bits
    // 0x30, so other bits of those page bytes never reach the record.
    info->mode = restorationModeOf(p.getDRCMode());
    info->restoration = p.getACBINH() & 0x80;
    info->dynamic_sparing = p.getDYNASPAE() & 0x30;
    info->interval = p.getIntervalTime();
    info->unit_size = p.getRecoveryUnitBlocks();
}

// Both inhibit bits take bit 0x80 of the record's restoration.
int writeInhibits(ModeParam36 &p, int restoration) {
    // ADRCINH gets bit 0x80 shifted down to 0x40. For example, restoration 0x80 writes ACBINH 0x80
    // and ADRCINH 0x40, and 0x7F writes 0 to both. The second setter runs only if the first
    // succeeded.
    int rc = setterResult(p.setACBINH(restoration & 0x80));
    return rc != 0 ? rc : setterResult(p.setADRCINH((restoration >> 1) & 0x40));
}

}  // namespace

// Tracing the rules: code 0xB has 0x2, 0x1 and 0x8 set, giving 2; 0x3 gives 1; 0x2 gives 0; 0x1
// lacks 0x2, giving 255. restorationCodeOf maps 0-2 back to exactly these codes.
int restorationModeOf(int code) {
    if ((code & 0x2) == 0)
        return kModeNotEnabled;
    if ((code & 0x1) == 0)
        return 0;
    return (code & 0x8) != 0 ? 2 : 1;
}

int restorationCodeOf(int mode) {
    switch (mode) {
        case 0:
            return 0x2;
        case 1:
            return 0x3;
        case 2:
            return 0xB;
        default:
            return -1;
    }
}

// A null record, or a unit without the switch, passes without the value being looked at.
int checkArgument_DriveRestoration(Unit *unit, DiskDriveRestoration *info) {
    if (!copyBackSwitchOffered(unit) || info == nullptr)
        return 0;
    if (info->no_copyback_allunit == 0 || info->no_copyback_allunit == 1)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : no_copyback_allunit = %u",
                   static_cast<unsigned int>(info->no_copyback_allunit));
}

// ---- RE500 and QV600 ----

DiskDriveRestorationConverter::DiskDriveRestorationConverter(DiskDriveRestoration *info)
    : SingleStructConverter(0x36, 0), info_(info) {}

int DiskDriveRestorationConverter::paramToStruct(ModeParam *page) {
    const auto *p = dynamic_cast<const ModeParam36 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    readCommon(*p, info_);
    return 0;
}

int DiskDriveRestorationConverter::structToParam(ModeParam *page) {
    auto *p = dynamic_cast<ModeParam36 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // An invalid mode does not stop the write. For example, mode 5 gives code -1, so 0 is written,
    // and QV_ERR_INVALID_PARAMETER is kept and returned only if every later setter succeeds.
    int kept = 0;
    int code = restorationCodeOf(info_->mode);
    if (code < 0) {
        code = 0;
        kept = QV_ERR_INVALID_PARAMETER;
    }
    int rc = setterResult(p->setDRCMode(code));
    if (rc == 0)
        rc = writeInhibits(*p, info_->restoration);
    if (rc == 0)
        rc = setterResult(p->setDYNASPAE(info_->dynamic_sparing & 0x30));
    if (rc != 0)
        return rc;
    // The range checks come after the first three setters, so an out-of-range interval returns
    // with the mode, inhibits and sparing already changed in the page.
    if (info_->interval < 0 || info_->interval > kMaxInterval)
        return QV_ERR_INVALID_PARAMETER;
    rc = setterResult(p->setIntervalTime(info_->interval));
    if (rc != 0)
        return rc;
    if (info_->unit_size < 0 || info_->unit_size > kMaxUnitSize)
        return QV_ERR_INVALID_PARAMETER;
    rc = setterResult(p->setRecoveryUnitBlocks(info_->unit_size));
    return rc != 0 ? rc : kept;
}

// ---- QV700 ----

DiskDriveRestorationConverterEx *DiskDriveRestorationConverterEx::create(
    Unit *unit, DiskDriveRestoration *info) {
    // A failed nothrow allocation is left to null_check. The unit is set afterwards because the
    // constructor takes only the record.
    DiskDriveRestorationConverterEx *conv =
        new (std::nothrow) DiskDriveRestorationConverterQV700(info);
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int DiskDriveRestorationConverterQV700::paramToStruct(ParamPG **pages) {
    const auto *p = pageAs<const ModeParam36QV700>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // Zeroing first makes no_copyback_allunit read 0 when the switch is not offered.
    std::memset(info_, 0, sizeof *info_);
    readCommon(*p, info_);
    info_->sparemode = p->getASPAM();
    if (copyBackSwitchOffered(unit))
        info_->no_copyback_allunit = p->getDCBR();
    return 0;
}

int DiskDriveRestorationConverterQV700::structToParam(ParamPG **pages) {
    auto *p = pageAs<ModeParam36QV700>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // Unlike the RE500/QV600 write, the mode is checked before any setter, so an invalid mode
    // leaves the page untouched.
    const int code = restorationCodeOf(info_->mode);
    if (code < 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mode = %d", info_->mode);
    int rc = setterResult(p->setDRCMode(code));
    if (rc == 0)
        rc = writeInhibits(*p, info_->restoration);
    if (rc == 0)
        rc = setterResult(p->setDYNASPAE(info_->dynamic_sparing & 0x30));
    if (rc == 0)
        rc = setterResult(p->setASPAM(info_->sparemode & 1));
    // Only the low bit goes out, so a value of 2 would be written as 0. Values other than 0 and 1
    // are rejected by checkArgument_DriveRestoration, not here.
    if (rc == 0 && copyBackSwitchOffered(unit))
        rc = setterResult(p->setDCBR(info_->no_copyback_allunit & 1));
    if (rc != 0)
        return rc;
    if (info_->interval < 0 || info_->interval > kMaxInterval)
        return QV_ERR_INVALID_PARAMETER;
    rc = setterResult(p->setIntervalTime(info_->interval));
    if (rc != 0)
        return rc;
    if (info_->unit_size < 0 || info_->unit_size > kMaxUnitSize)
        return QV_ERR_INVALID_PARAMETER;
    return setterResult(p->setRecoveryUnitBlocks(info_->unit_size));
}

// ---- Drive mode ----

DriveModeConverter::DriveModeConverter(int unitNo, int hdu, int mode)
    : SingleStructConverter(0x32, 0), unit_(unitNo), hdu_(hdu), mode_(mode) {}

int DriveModeConverter::paramToStruct(ModeParam *) {
    return 0;
}

int DriveModeConverter::structToParam(ModeParam *page) {
    Bytes *body = page != nullptr ? page->getBody() : nullptr;
    // Six bytes are needed because byte 5 is the highest one written. Bytes 0, 1 and 3 keep their
    // sensed values.
    if (body == nullptr || body->getLength() < 6)
        return QV_ERR_INTERFACE;
    // For example, mode 3 sets byte 2 to 0x08, while a mode outside 0-7 writes 0 there.
    const int bit = mode_ >= 0 && mode_ < 8 ? 1 << mode_ : 0;
    body->set(2, static_cast<unsigned char>(bit));
    body->set(4, static_cast<unsigned char>(hdu_));
    body->set(5, static_cast<unsigned char>(unit_));
    return 0;
}
