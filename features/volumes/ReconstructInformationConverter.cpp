/*
 * Builds one drive's reconstruction record from page 34 and the spare list of page 3E/12. create
 * picks the converter by model, and each model's reconstructPage and sparePage cast the sensed
 * pages to its own page classes, so a page of the wrong class ends paramToStruct with an internal
 * error. The record takes page 34's status, progress and drive. progressRatio then completes it
 * and sets valid, either because the asked drive is page 34's drive or because the asked drive's
 * spare entry stands in for it. structToParam always fails.
 */
#include "features/volumes/ReconstructInformationConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam34.h"
#include "pages/ModeParam3E12.h"

static_assert(sizeof(DriveReconstructInformation) == 20, "DriveReconstructInformation is 20 bytes");

namespace {

// The most spare entries any spare page has room for.
constexpr int kMaxSpares = 30;

}  // namespace

ReconstructInformationConverter *ReconstructInformationConverter::create(
    Unit *unit, DriveReconstructInformation *info, int unit_no, int hdu_no) {
    ReconstructInformationConverter *conv = nullptr;
    // A null unit falls to the default case and gets the base layouts.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_QV700:
            conv = new (std::nothrow) ReconstructInformationConverterQV700(info, unit_no, hdu_no);
            break;
        case QV_TYPE_QV600:
            conv = new (std::nothrow) ReconstructInformationConverterQV600(info, unit_no, hdu_no);
            break;
        default:
            conv = new (std::nothrow) ReconstructInformationConverter(info, unit_no, hdu_no);
            break;
    }
    null_check(conv);
    return conv;
}

// For example, status 2 replaces the page's progress with 100, status 5 with -1, and status 8
// keeps what page 34 reported.
void ReconstructInformationConverter::progressRatio(DriveReconstructInformation *info) {
    if (info == nullptr)
        return;
    switch (info->status_code) {
        case 0:
            info->progress_ratio = 0;
            break;
        case 1:
        case 2:
            info->progress_ratio = 100;
            break;
        case 4:
        case 8:
            break;  // the progress byte of page 34
        default:
            info->progress_ratio = -1;
            break;
    }
    info->valid = 1;
}

ModeParam34 *ReconstructInformationConverter::reconstructPage(ParamPG *page) const {
    return dynamic_cast<ModeParam34 *>(page);
}
ModeParam3E12 *ReconstructInformationConverter::sparePage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E12 *>(page);
}
ModeParam34 *ReconstructInformationConverterQV600::reconstructPage(ParamPG *page) const {
    return dynamic_cast<ModeParam34QV600 *>(page);
}
ModeParam3E12 *ReconstructInformationConverterQV600::sparePage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E12QV600 *>(page);
}
ModeParam34 *ReconstructInformationConverterQV700::reconstructPage(ParamPG *page) const {
    return dynamic_cast<ModeParam34QV600 *>(page);
}
ModeParam3E12 *ReconstructInformationConverterQV700::sparePage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E12QV700 *>(page);
}

int ReconstructInformationConverter::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int ReconstructInformationConverter::paramToStruct(ParamPG **pages) {
    ModeParam34 *rebuild = pages != nullptr ? reconstructPage(pages[0]) : nullptr;
    ModeParam3E12 *spares = pages != nullptr ? sparePage(pages[1]) : nullptr;
    if (rebuild == nullptr || spares == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // Cleared first, so valid stays 0 on every path that skips progressRatio.
    std::memset(info, 0, sizeof *info);
    info->status_code = rebuild->getReconstructStatusCode();
    info->progress_ratio = rebuild->getReconstructProgressRatio();
    info->hdu_no = rebuild->getHduNumber();
    info->unit_no = rebuild->getUnitNumber();
    if (info->hdu_no == hduNo && info->unit_no == unitNo) {
        progressRatio(info);
        return 0;
    }
    // A larger count on the page is held to 30 entries.
    const int count = boundedCount(spares->getSpareNumber(), kMaxSpares);
    for (int i = 0; i < count; ++i) {
        const int status = spares->getSpareStatus(i);
        if (status < 0)
            break;  // the page holds no more spares
        // Entries of other drives are passed over; the first entry at the asked drive ends the
        // search, whatever its status.
        if (spares->getHDUNumber(i) != hduNo || spares->getUnitNumber(i) != unitNo)
            continue;
        // Only a spare standing in for page 34's own drive makes the record valid.
        if (status == ModeParam3E12::kStandingIn &&
            spares->getRecoveryHDUNumber(i) == info->hdu_no &&
            spares->getRecoveryUnitNumber(i) == info->unit_no)
            progressRatio(info);
        return 0;
    }
    // No entry at the asked drive: 0 is returned, with page 34's values in the record and valid
    // still 0.
    return 0;
}
