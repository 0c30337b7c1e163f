/*
 * Converts the unit identifier page 3E/34 to and from a UnitIdentifier record. The record holds
 * the equipment ID and, for each of two controllers, a name mode and front and rear identifier
 * parts. create picks the QV700 form by model type, and that form skips the equipment ID. Both
 * forms share readIdentifier and writeIdentifier, and the static asserts fix the record layout the
 * page accessors fill.
 */
#include "features/admin/UnitIdentifierConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E34.h"

static_assert(sizeof(ControllerInfo) == 16, "ControllerInfo is 16 bytes");
static_assert(offsetof(ControllerInfo, id_front) == 4, "id_front offset");
static_assert(offsetof(ControllerInfo, id_rear) == 13, "id_rear offset");
static_assert(sizeof(UnitIdentifier) == 40, "UnitIdentifier is 40 bytes");
static_assert(offsetof(UnitIdentifier, ctl) == 8, "ctl offset");

namespace {

constexpr int kControllers = 2;

}  // namespace

UnitIdentifierConverter *UnitIdentifierConverter::create(Unit *unit, UnitIdentifier *info) {
    UnitIdentifierConverter *conv = nullptr;
    // A null unit or any type but QV700 gets the QV600 form, so only a failed allocation leaves
    // conv null.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) UnitIdentifierConverterQV700(info);
    } else {
        conv = new (std::nothrow) UnitIdentifierConverterQV600(info);
    }
    null_check(conv);
    return conv;
}

int UnitIdentifierConverter::readIdentifier(ParamPG **pages, bool withEquipment) {
    ModeParam3E34 *page = pageAs<ModeParam3E34>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Because the record is cleared first, a read that stops early leaves the later fields zero.
    // The equipment ID also stays zero when it is skipped.
    std::memset(info, 0, sizeof *info);
    int rc = withEquipment ? page->getEquipmentID(info->equipment_id) : 0;
    for (int c = 0; rc == 0 && c < kControllers; ++c) {
        ControllerInfo &ctl = info->ctl[c];
        // The name mode reads 0 or 1; -1 only outside the page.
        const int mode = page->getCtlNameMode(c);
        // A negative mode is returned at once as the result, skipping the name parts of this and
        // every later controller.
        if (mode < 0) {
            return mode;
        }
        ctl.ctrl_name_mode = mode;
        rc = page->getCtlNameFront(c, ctl.id_front);
        if (rc == 0) {
            rc = page->getCtlNameRear(c, ctl.id_rear);
        }
    }
    return rc;
}

int UnitIdentifierConverter::writeIdentifier(ParamPG **pages, bool withEquipment) {
    ModeParam3E34 *page = pageAs<ModeParam3E34>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = withEquipment ? page->setEquipmentID(info->equipment_id) : 0;
    // The rear part is not written. Per controller only the mode and the front part are set, in
    // that order, stopping at the first failure.
    for (int c = 0; rc == 0 && c < kControllers; ++c) {
        rc = page->setCtlNameMode(c, info->ctl[c].ctrl_name_mode);
        if (rc == 0) {
            rc = page->setCtlNameFront(c, info->ctl[c].id_front);
        }
    }
    return rc;
}
