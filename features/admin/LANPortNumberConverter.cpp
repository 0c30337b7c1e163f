/*
 * Converts each controller's LAN service port between page 3E/39 and a LANPortNumber record.
 * create picks the class by model and binds it to the unit. The read form, with ctl -1, fills the
 * port of each configured controller; the write form sets only the controller it was built for.
 * The QV700 write also answers 1 for property 6 when the record asks for a logout. check_Parameter
 * and checkLANPortNumberInfoParam2 are the argument checks a write runs before the converter is
 * used.
 */
#include "features/admin/LANPortNumberConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3E39.h"

static_assert(sizeof(LANPortNumberCtl) == 4, "LANPortNumberCtl is 4 bytes");
static_assert(sizeof(LANPortNumber) == 12, "LANPortNumber is 12 bytes");
static_assert(offsetof(LANPortNumber, logout_instruction) == 8, "logout_instruction offset");

namespace {

constexpr unsigned int kMaxPort = 65535;

bool isController(int ctl) {
    return ctl == 0 || ctl == 1;
}

}  // namespace

LANPortNumberConverter *LANPortNumberConverter::create(Unit *unit, LANPortNumber *info) {
    LANPortNumberConverter *conv = nullptr;
    if (unit != nullptr &&
        (unit->getQVType() == QV_TYPE_QV600 || unit->getQVType() == QV_TYPE_QV700)) {
        conv = new (std::nothrow) LANPortNumberConverterQV600(info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

LANPortNumberConverter *LANPortNumberConverter::create(Unit *unit, int ctl, LANPortNumber *info) {
    LANPortNumberConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600) {
        conv = new (std::nothrow) LANPortNumberConverterQV600(info, ctl);
    } else if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) LANPortNumberConverterQV700(info, ctl);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int LANPortNumberConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    if (info == nullptr || unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Only a configuration of exactly 1 reads two ports; for any other, the record's ctl[1] keeps
    // whatever the caller put there.
    const int controllers = unit->getConfigure() == 1 ? 2 : 1;
    for (int c = 0; c < controllers; ++c) {
        info->ctl[c].port_num = page->getPORTNum(c);
    }
    return 0;
}

int LANPortNumberConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    // This guard also refuses the read form's ctl of -1 before it could index ctl[-1].
    if (info == nullptr || !isController(ctl)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    return page->setPORTNum(ctl, info->ctl[ctl].port_num);
}

int LANPortNumberConverterQV700::getProper_6(int, unsigned int mode) {
    // Any other mode or logout value, such as a logout_instruction of 2, gives 0.
    return mode == kProperSelect && info != nullptr && info->logout_instruction == 1 ? 1 : 0;
}

int check_Parameter(int ctl, const LANPortNumber *info) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (!isController(ctl)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
    }
    const int port = info->ctl[ctl].port_num;
    // Subtracting 1 as unsigned folds both bounds into one test. Port 0 wraps to 4294967295 and
    // fails; 1 becomes 0 and 65535 becomes 65534, and both pass; 65536 becomes 65535 and fails;
    // any negative port wraps high and fails.
    if (static_cast<unsigned int>(port) - 1U >= kMaxPort) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d, port = %d", ctl,
                       port);
    }
    return 0;
}

int checkLANPortNumberInfoParam2(Unit *unit, const LANPortNumber *info) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // The cast turns a negative logout_instruction into a large unsigned value before
    // checkLogoutInstruction sees it.
    return checkLogoutInstruction(unit, static_cast<unsigned int>(info->logout_instruction));
}
