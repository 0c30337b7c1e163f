/*
 * Moves each controller's Turbo LU state between page 3C and a TurboLu record. A read fills both
 * controllers' current and reserved fields. A write sets only the reserved assignment and LU, and
 * chkParam_TurboLu checks those reservations before a write. create picks the model's converter,
 * and turboPage casts the sensed page to that model's class.
 */
#include "features/volumes/TurboLuConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3C.h"

static_assert(sizeof(TurboLu_info) == 20, "TurboLu_info is 20 bytes");
static_assert(sizeof(TurboLu) == 40, "TurboLu is 40 bytes");

namespace {

constexpr int kControllers = 2;
// The reservation whose LU is checked.
constexpr int kReserved = 128;

}  // namespace

int chkParam_TurboLu(Unit *unit, TurboLu *info) {
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    for (int c = 0; c < kControllers; ++c) {
        const TurboLu_info &slot = info->ctl[c];
        // Only an assignment of exactly 128 is checked; the first controller whose LU checkLUN
        // rejects ends the loop, with its index in the message.
        if (slot.reserve_assign == kReserved && checkLUN(unit, slot.reserve_lun) != 0)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(ctl[%d].reserve_lun = %d)",
                           c, slot.reserve_lun);
    }
    return 0;
}

TurboLuConverter::TurboLuConverter(TurboLu *info, int mode)
    : info(info), mode(mode == kWrite ? kWrite : kRead) {}

TurboLuConverter *TurboLuConverter::create(Unit *unit, TurboLu *info, int mode) {
    TurboLuConverter *conv = nullptr;
    // A null unit gets the base converter.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_QV700:
            conv = new (std::nothrow) TurboLuConverterQV700(info, mode);
            break;
        case QV_TYPE_QV600:
            conv = new (std::nothrow) TurboLuConverterQV600(info, mode);
            break;
        default:
            conv = new (std::nothrow) TurboLuConverter(info, mode);
            break;
    }
    null_check(conv);
    return conv;
}

ModeParam3C *TurboLuConverter::turboPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3C *>(page);
}

// TurboLuConverterQV700 inherits this cast, so QV700 and QV600 both expect the QV600 page class.
ModeParam3C *TurboLuConverterQV600::turboPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3CQV600 *>(page);
}

int TurboLuConverter::paramToStruct(ParamPG **pages) {
    ModeParam3C *page = pages != nullptr ? turboPage(pages[0]) : nullptr;
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    for (int c = 0; c < kControllers; ++c) {
        TurboLu_info &slot = info->ctl[c];
        slot.current_status = page->getPCCTL(c);
        slot.current_assign = page->getPCSpecCTL(c);
        slot.current_lun = page->getPCLunCTL(c);
        slot.reserve_assign = page->getReservedPCSpecCTL(c);
        slot.reserve_lun = page->getReservedPCLunCTL(c);
    }
    return 0;
}

int TurboLuConverter::structToParam(ParamPG **pages) {
    ModeParam3C *page = pages != nullptr ? turboPage(pages[0]) : nullptr;
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    int rc = 0;
    // Testing rc in the loop condition stops at the first failing setter, so controller 1 stays
    // untouched when controller 0 fails.
    for (int c = 0; rc == 0 && c < kControllers; ++c) {
        rc = page->setReservedPCSpecCTL(c, info->ctl[c].reserve_assign);
        if (rc == 0)
            rc = page->setReservedPCLunCTL(c, info->ctl[c].reserve_lun);
    }
    return rc;
}
