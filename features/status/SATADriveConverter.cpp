// SATA drive settings and restoration converters.
#include "features/status/SATADriveConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E48.h"
#include "pages/ModeParam3E49.h"

// These checks fix the record layout that callers see: 20 + 12 + 8 = 40 bytes. flash_info follows
// the 20-byte sweep block, and smart_info sits at 20 + 12 = 32. A change to the record types fails
// the build here.
static_assert(sizeof(SweepInfo) == 20, "SweepInfo is 20 bytes");
static_assert(sizeof(DriveFlashInfo) == 12, "DriveFlashInfo is 12 bytes");
static_assert(sizeof(SmartInfo) == 8, "SmartInfo is 8 bytes");
static_assert(sizeof(SATADriveInformation) == 40, "SATADriveInformation is 40 bytes");
static_assert(offsetof(SATADriveInformation, flash_info) == 20, "flash_info offset");
static_assert(offsetof(SATADriveInformation, smart_info) == 32, "smart_info offset");
static_assert(sizeof(SATADriveRestoration) == 4, "SATADriveRestoration is 4 bytes");

namespace {

// The only two sweep_valid values a write accepts.
constexpr int kSweepOn = 1;
constexpr int kSweepOff = 2;

bool inRange(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// ---- SATADriveInformationConverter ----

SATADriveInformationConverter *SATADriveInformationConverter::create(Unit *unit,
                                                                     SATADriveInformation *info) {
    SATADriveInformationConverter *conv = nullptr;
    // A null unit maps to -1, which matches neither model, so conv stays null and reaches
    // null_check as a failed allocation would.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV600)
        conv = new (std::nothrow) SATADriveInformationConverterQV600(info);
    else if (model == QV_TYPE_QV700)
        conv = new (std::nothrow) SATADriveInformationConverterQV700(info);
    null_check(conv);
    return conv;
}

int SATADriveInformationConverter::read(const ModeParam3E48 &p) {
    // The whole record is cleared first, so anything the field copies do not set reads as 0.
    std::memset(info_, 0, sizeof *info_);
    SweepInfo &s = info_->sweep_info;
    s.sweep_valid = p.getSweepValid();
    s.interval_time = p.getSweepIntervalTime();
    s.stop_time = p.getSweepStopTime();
    s.unload = p.getUnload();
    s.onlineVerify = p.getOnlineVerify();
    DriveFlashInfo &f = info_->flash_info;
    f.compare_mode = p.getCompareMode();
    f.drv_flash_time = p.getDrvFlashTime();
    f.drv_flash_io_count = p.getDrvFlashIO();
    info_->smart_info.smart_valid = p.getSmart();
    info_->smart_info.reassign_thres = p.getReassignThres();
    return 0;
}

int SATADriveInformationConverter::setSweepInfo(ModeParam3E48 &p) {
    const SweepInfo &s = info_->sweep_info;
    // Only 1 and 2 pass; 0 and every other value are refused before the page is touched.
    if (s.sweep_valid != kSweepOn && s.sweep_valid != kSweepOff) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : sweep_valid = %d",
                       s.sweep_valid);
    }
    // The switch is written before the other four fields are checked, so a bad interval_time still
    // leaves the new switch value in the page.
    int rc = setterResult(p.setSweepValid(s.sweep_valid));
    if (rc != 0 || s.sweep_valid != kSweepOn)
        return rc;
    // The cast to unsigned turns a negative interval_time into a very large value that fails the
    // upper bound, so the one pair of comparisons covers it; e.g. -1 becomes UINT_MAX, which is
    // greater than 6.
    const auto interval = static_cast<unsigned int>(s.interval_time);
    if (interval < 1 || interval > 6) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : interval_time = %u",
                       interval);
    }
    rc = setterResult(p.setSweepIntervalTime(s.interval_time));
    if (rc != 0)
        return rc;
    const auto stop = static_cast<unsigned int>(s.stop_time);
    // Stop time accepts 4 through 7; the cast rejects negative values the same way.
    if (stop < 4 || stop > 7)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : stop_time = %u", stop);
    rc = setterResult(p.setSweepStopTime(s.stop_time));
    if (rc != 0)
        return rc;
    if (!inRange(s.unload, 0, 1))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unload = %d", s.unload);
    rc = setterResult(p.setUnload(s.unload));
    if (rc != 0)
        return rc;
    if (!inRange(s.onlineVerify, 0, 1)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : onlineVerify = %d",
                       s.onlineVerify);
    }
    return setterResult(p.setOnlineVerify(s.onlineVerify));
}

int SATADriveInformationConverter::setDriveFlashInfo(ModeParam3E48 &p) {
    const DriveFlashInfo &f = info_->flash_info;
    if (!inRange(f.compare_mode, 0, 1)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : compare_mode = %d",
                       f.compare_mode);
    }
    int rc = setterResult(p.setCompareMode(f.compare_mode));
    if (rc != 0)
        return rc;
    if (!inRange(f.drv_flash_time, 1, 300)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : drv_flash_time = %d",
                       f.drv_flash_time);
    }
    rc = setterResult(p.setDrvFlashTime(f.drv_flash_time));
    if (rc != 0)
        return rc;
    // Each flash field is range-checked just before its own setter. So drv_flash_io_count 17, for
    // example, fails after compare mode and flash time are already set in the page.
    if (!inRange(f.drv_flash_io_count, 1, 16)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : drv_flash_io_count = %d",
                       f.drv_flash_io_count);
    }
    return setterResult(p.setDrvFlashIO(f.drv_flash_io_count));
}

int SATADriveInformationConverter::setSmartInfo(ModeParam3E48 &p) {
    const SmartInfo &s = info_->smart_info;
    if (!inRange(s.smart_valid, 0, 1)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : smart_valid = %d",
                       s.smart_valid);
    }
    const int rc = setterResult(p.setSmart(s.smart_valid));
    if (rc != 0)
        return rc;
    if (!inRange(s.reassign_thres, 30, 80)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : reassign_thres = %d",
                       s.reassign_thres);
    }
    return setterResult(p.setReassignThres(s.reassign_thres));
}

int SATADriveInformationConverter::write(ModeParam3E48 &p) {
    // The parts run in a fixed order, and the first failing code is returned without trying the
    // later parts. For example, a bad stop_time leaves the flash and SMART fields of the page
    // untouched.
    int rc = setSweepInfo(p);
    if (rc == 0)
        rc = setDriveFlashInfo(p);
    if (rc == 0)
        rc = setSmartInfo(p);
    return rc;
}

int SATADriveInformationConverterQV600::paramToStruct(ParamPG **pages) {
    // pageAs gives null when pages[0] is not the QV600 page 3E/48 class. That becomes
    // QV_ERR_INTERFACE instead of a read through the wrong class.
    const auto *p = pageAs<ModeParam3E48QV600>(pages, 0);
    return p != nullptr ? read(*p) : QV_ERR_INTERFACE;
}

// Same type check as the read; on success the checked values go into the page object held in
// pages[0].
int SATADriveInformationConverterQV600::structToParam(ParamPG **pages) {
    auto *p = pageAs<ModeParam3E48QV600>(pages, 0);
    return p != nullptr ? write(*p) : QV_ERR_INTERFACE;
}

int SATADriveInformationConverterQV700::paramToStruct(ParamPG **pages) {
    // Same as the QV600 pair but checked against the QV700 page class, so a QV700 converter
    // refuses a QV600 page.
    const auto *p = pageAs<ModeParam3E48QV700>(pages, 0);
    return p != nullptr ? read(*p) : QV_ERR_INTERFACE;
}

int SATADriveInformationConverterQV700::structToParam(ParamPG **pages) {
    auto *p = pageAs<ModeParam3E48QV700>(pages, 0);
    return p != nullptr ? write(*p) : QV_ERR_INTERFACE;
}

// ---- SATADriveRestorationConverter ----

SATADriveRestorationConverter *SATADriveRestorationConverter::create(Unit *unit,
                                                                     SATADriveRestoration *info) {
    SATADriveRestorationConverter *conv = nullptr;
    // Same model choice as the information converter: a null unit or any other model leaves conv
    // null.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV600)
        conv = new (std::nothrow) SATADriveRestorationConverterQV600(info);
    else if (model == QV_TYPE_QV700)
        conv = new (std::nothrow) SATADriveRestorationConverterQV700(info);
    null_check(conv);
    return conv;
}

int SATADriveRestorationConverter::read(const ModeParam3E49 &p) {
    // A read does no range check, so whatever the array reports is handed back, even outside the
    // 1-10 that a write accepts.
    info_->collect_copy_times = p.getCollectCopyTimes();
    return 0;
}

int SATADriveRestorationConverter::write(ModeParam3E49 &p) {
    if (!inRange(info_->collect_copy_times, 1, 10))
        return QV_ERR_INVALID_PARAMETER;
    return setterResult(p.setCollectCopyTimes(info_->collect_copy_times));
}

int SATADriveRestorationConverterQV600::paramToStruct(ParamPG **pages) {
    // The cast is to the QV600 page 3E/49 class; a mismatch gives QV_ERR_INTERFACE rather than a
    // read.
    const auto *p = pageAs<ModeParam3E49QV600>(pages, 0);
    return p != nullptr ? read(*p) : QV_ERR_INTERFACE;
}

int SATADriveRestorationConverterQV600::structToParam(ParamPG **pages) {
    auto *p = pageAs<ModeParam3E49QV600>(pages, 0);
    return p != nullptr ? write(*p) : QV_ERR_INTERFACE;
}

int SATADriveRestorationConverterQV700::paramToStruct(ParamPG **pages) {
    const auto *p = pageAs<ModeParam3E49QV700>(pages, 0);
    return p != nullptr ? read(*p) : QV_ERR_INTERFACE;
}

int SATADriveRestorationConverterQV700::structToParam(ParamPG **pages) {
    auto *p = pageAs<ModeParam3E49QV700>(pages, 0);
    return p != nullptr ? write(*p) : QV_ERR_INTERFACE;
}
