// Error-threshold and warning-information converters.
#include "features/status/ThresholdConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam35.h"
#include "pages/ModeParam3B.h"

// The record is fourteen 4-byte ints in the order pageToRecord fills them; controller_recover, the
// ninth, lands at 8 × 4 = 32 and the last at 52.
static_assert(sizeof(Threshold) == 56, "Threshold is 56 bytes");
static_assert(offsetof(Threshold, controller_recover) == 32, "controller_recover offset");
static_assert(offsetof(Threshold, uncorrectable_error) == 52, "uncorrectable_error offset");
// WarningInfo holds report_mode alone.
static_assert(sizeof(WarningInfo) == 4, "WarningInfo is 4 bytes");

namespace {

// ModeParam3BQV700 is passed here as a ModeParam3B, so the same fourteen accessors serve both page
// layouts.
void pageToRecord(const ModeParam3B &p, Threshold *t) {
    t->mechanical_recover = p.getMechanicalRecover();
    t->mechanical_unrecover = p.getMechanicalUnrecover();
    t->media_recover = p.getMediaRecover();
    t->media_unrecover = p.getMediaUnrecover();
    t->read_write_recover = p.getReadWriteRecover();
    t->read_write_unrecover = p.getReadWriteUnrecover();
    t->drive_recover = p.getDriveRecover();
    t->drive_unrecover = p.getDriveUnrecover();
    // The record's controller pair maps to the page's hardware pair, both here and in
    // recordToPage.
    t->controller_recover = p.getHardwareRecover();
    t->controller_unrecover = p.getHardwareUnrecover();
    t->scsi_recover = p.getSCSIRecover();
    t->scsi_unrecover = p.getSCSIUnrecover();
    t->correctable_error = p.getCorrectableError();
    t->uncorrectable_error = p.getUncorrectableError();
}

// The values go in unchanged; QV_SetThreshold has already refused any value beyond 16 bits.
void recordToPage(const Threshold *t, ModeParam3B &p) {
    p.setMechanicalRecover(t->mechanical_recover);
    p.setMechanicalUnrecover(t->mechanical_unrecover);
    p.setMediaRecover(t->media_recover);
    p.setMediaUnrecover(t->media_unrecover);
    p.setReadWriteRecover(t->read_write_recover);
    p.setReadWriteUnrecover(t->read_write_unrecover);
    p.setDriveRecover(t->drive_recover);
    p.setDriveUnrecover(t->drive_unrecover);
    p.setHardwareRecover(t->controller_recover);
    p.setHardwareUnrecover(t->controller_unrecover);
    p.setSCSIRecover(t->scsi_recover);
    p.setSCSIUnrecover(t->scsi_unrecover);
    p.setCorrectableError(t->correctable_error);
    p.setUncorrectableError(t->uncorrectable_error);
}

}  // namespace

// ---- ThresholdConverter ----

ThresholdConverter::ThresholdConverter(Threshold *threshold)
    : SingleStructConverter(0x3B, 0), threshold_(threshold) {}

int ThresholdConverter::paramToStruct(ModeParam *page) {
    // A page of any other type returns QV_ERR_INTERFACE and leaves the record untouched.
    const auto *p = dynamic_cast<const ModeParam3B *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    pageToRecord(*p, threshold_);
    return 0;
}

int ThresholdConverter::structToParam(ModeParam *page) {
    auto *p = dynamic_cast<ModeParam3B *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    recordToPage(threshold_, *p);
    return 0;
}

// ---- ThresholdConverterEx / QV700 ----

ThresholdConverterEx *ThresholdConverterEx::create(Unit *unit, Threshold *threshold) {
    // The unit is handed on but not used by ThresholdConverterQV700::create.
    ThresholdConverterEx *conv = ThresholdConverterQV700::create(unit, threshold);
    null_check(conv);
    return conv;
}

ThresholdConverterQV700 *ThresholdConverterQV700::create(Unit *, Threshold *threshold) {
    return new (std::nothrow) ThresholdConverterQV700(threshold);
}

int ThresholdConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3BQV700 *p = pageAs<ModeParam3BQV700>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // Clearing the record first means a read through this converter never leaves caller data in
    // it.
    std::memset(threshold_, 0, sizeof *threshold_);
    pageToRecord(*p, threshold_);
    return 0;
}

int ThresholdConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3BQV700 *p = pageAs<ModeParam3BQV700>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    recordToPage(threshold_, *p);
    return 0;
}

// ---- WarningInfoConverter ----

WarningInfoConverter::WarningInfoConverter(WarningInfo *info)
    : SingleStructConverter(0x35, 0), info_(info) {}

int WarningInfoConverter::paramToStruct(ModeParam *page) {
    const auto *p = dynamic_cast<const ModeParam35 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // The page accessor supplies the mode, which the header places in the low four bits of byte 3.
    info_->report_mode = p->getWarningInfoMode();
    return 0;
}

int WarningInfoConverter::structToParam(ModeParam *page) {
    auto *p = dynamic_cast<ModeParam35 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // The caller's value goes to the page setter as is; the header states that only its low four
    // bits count and that bits 7-4 are kept.
    p->setWarningInfoMode(info_->report_mode);
    return 0;
}

// Nothing is overridden, so the QV700 converter reads and writes page 35, LUN 0 through
// WarningInfoConverter's own steps.
WarningInfoConverterQV700 *WarningInfoConverterQV700::create(WarningInfo *info) {
    return new (std::nothrow) WarningInfoConverterQV700(info);
}
