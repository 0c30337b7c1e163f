/*
 * Checks NAS call arguments before anything is sent to the unit: the system-role and host LU
 * assignments, the NNC number for the unit's device type, the OS control record and an NNC bit
 * mask. Each check stops at the first bad value and reports it through apiFail.
 * chkParam_NASOSControl also builds a copy with a zero-padded boot option for the caller to send.
 */
#include "features/nas/NASChecks.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/nas/NASSystemRoles.h"

using namespace nasroles;

namespace {

// The only control values chkParam_NASOSControl accepts; the value is compared as unsigned, so a
// negative int can match the last one.
constexpr unsigned int kControlCodes[] = {12u, 0x1000Cu, 0x80000000u};
constexpr size_t kBootoptMax = sizeof(NASOSControl::bootopt) - 1;  // 84
constexpr unsigned int kNNCBits = 0x0Fu;

}  // namespace

int chkParam_NASSystemLU(Unit *unit, int nnc, const NASSystemLU *info) {
    for (int r = 0; r < kRoles; ++r) {
        const Role &role = kRoleTable[r];
        // The secondary command device is checked where it is written only.
        if (role.kind == RoleKind::kZ2IDE && !roleApplies(unit, r, nnc)) {
            continue;
        }
        // Each role's LU field is read through the member pointer in kRoleTable. The value -1
        // marks an unassigned role and is not checked.
        const int value = info->*role.lu;
        if (value != -1 && checkLUN(unit, value) != 0) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(info->%s = %d)", role.name,
                           value);
        }
    }
    return 0;
}

int chkParam_NASUserLU(Unit *unit, const NASUserLU *info) {
    for (int h = 0; h < kUserLUs; ++h) {
        if (info->lu[h] != -1 && checkLUN(unit, info->lu[h]) != 0) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(lu[%d] = %d)", h,
                           info->lu[h]);
        }
    }
    return 0;
}

int chkNNCParam(Unit *unit, int nnc) {
    if (unit->getQVType() != QV_TYPE_QV700) {
        return 0;
    }
    // Device types not listed accept any nnc. For example, device type 1 refuses nnc 2, while
    // device type 3 accepts it.
    bool ok = true;
    switch (unit->getDeviceType()) {
        case 0:
        case 2:
        case 4:
            ok = nnc == 0;
            break;
        case 1:
            ok = nnc == 0 || nnc == 1;
            break;
        default:
            break;
    }
    return ok ? 0 : apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : nnc = %d", nnc);
}

int chkParam_NASOSControl(const NASOSControl *info, NASOSControl *out) {
    const unsigned int control = static_cast<unsigned int>(info->control);
    bool known = false;
    for (unsigned int code : kControlCodes) {
        known = known || control == code;
    }
    if (!known) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(info->control = %d)",
                       info->control);
    }
    // strnlen stops at the field's end, so an unterminated bootopt measures 85 and fails, since 85
    // > kBootoptMax.
    const size_t length = strnlen(info->bootopt, sizeof info->bootopt);
    if (length > kBootoptMax) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(info->bootopt is too long)");
    }
    // Zeroing out first leaves every byte after the copied text NUL, whatever the caller's field
    // held there.
    std::memset(out, 0, sizeof *out);
    out->control = info->control;
    std::memcpy(out->bootopt, info->bootopt, length);
    return 0;
}

int chkNNCBitParam(unsigned int mask) {
    // For example, a mask of 0x05 passes, while 0x10 or 0x80000000 fails.
    if ((mask & ~kNNCBits) != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : nnc = 0x%08X", mask);
    }
    return 0;
}
