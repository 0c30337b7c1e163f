// The controller switches: synchronisation control of the host ports (RE500),
// online verify, the queue-error bit of one LU (RE500) and the SP flag of one
// drive.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/admin/SwitchConverters.h"
#include "features/common/DriveGrid.h"
#include "features/common/SPInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Shared by the get and set of synchronisation control. The order is: NULL record, open without a
// session, model gate (any type numerically above QV_TYPE_RE500 is refused), initialize on ctl,
// fibre-mode refusal, then the controller check. The model gate runs before initialize; the fibre
// and controller checks run after it.
int syncControlCall(const char *unitName, int ctl, SyncControl *info, bool set, int mode) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    ApiUnit unit;
    int rc = unit.open(unitName, nullptr);
    if (rc != 0) {
        return rc;
    }
    if (unit->getQVType() > QV_TYPE_RE500) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    }
    rc = unit.initialize(ctl);
    if (rc != 0) {
        return rc;
    }
    if (unit->isFibreMode()) {
        return apiFail(QV_ERR_UNSUPPORTED_CONFIG, "Unsupported Configuration : fibre channel mode");
    }
    if (!unit->isValidController(ctl)) {
        return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Controller : ctl = %d", ctl);
    }
    // A read passes 1 in place of mode. The converter uses that value only to choose the FD-backup
    // flag it writes.
    SyncControlConverter conv(info, set ? mode : 1);
    return set ? unit->modeSelect(&conv, ctl) : unit->modeSense(&conv, ctl);
}

int onlineVerifyCall(const char *unitName, QVSessionInfo *session, OnlineVerify *info, bool set) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    ApiUnit unit;
    int rc = unit.open(unitName, session);
    // There is no model gate here. Open and initialize share one rc, so the first failure of the
    // two is returned.
    if (rc == 0) {
        rc = unit.initialize(-1);
    }
    if (rc != 0) {
        return rc;
    }
    OnlineVerifyConverter conv(info);
    return set ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1);
}

int page0ACall(const char *unitName, unsigned int lun, ModeSelSns_Page0A *info, bool set) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    ApiUnit unit;
    int rc = unit.open(unitName, nullptr);
    if (rc != 0) {
        return rc;
    }
    // Only an exact QV_TYPE_RE500 passes, unlike the sync-control gate, which also accepts lower
    // types.
    if (unit->getQVType() != QV_TYPE_RE500) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    }
    // Checked only on a set and before initialize, so a bad value is refused before the unit is
    // initialized. A read ignores the incoming value.
    if (set && info->queue_error != 0 && info->queue_error != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(queue_error) : %u",
                       static_cast<unsigned int>(info->queue_error));
    }
    rc = unit.initialize(-1);
    if (rc != 0) {
        return rc;
    }
    // An LU number beyond the int range is refused as one below zero.
    rc = checkLUN(unit.get(), lun > 0x7FFFFFFFu ? -1 : static_cast<int>(lun));
    if (rc != 0) {
        return rc;
    }
    // create returns a raw pointer the caller owns; unique_ptr deletes it on every return path.
    std::unique_ptr<ModeSelectPage0AConverter> conv(
        ModeSelectPage0AConverter::create(unit.get(), lun, info));
    return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
}

}  // namespace

int checkSPDriveParam(unsigned int unit, unsigned int hdu) {
    // Unsigned comparison refuses negative numbers too: unit -1 arrives as 4294967295, fails the
    // test, and is printed back as -1 by the int cast.
    if (unit < 256 && hdu < 256) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %d, hdu = %d",
                   static_cast<int>(unit), static_cast<int>(hdu));
}

int QV_GetSyncControl(const char *unit_name, int ctl, SyncControl *info) {
    return apiCall("QV_GetSyncControl", {apiWord(unit_name), apiWord(ctl), apiWord(info)},
                   [&] { return syncControlCall(unit_name, ctl, info, false, 0); });
}

int QV_SetSyncControl(const char *unit_name, int ctl, SyncControl *info, int mode) {
    return apiCall("QV_SetSyncControl",
                   {apiWord(unit_name), apiWord(ctl), apiWord(info), apiWord(mode)},
                   [&] { return syncControlCall(unit_name, ctl, info, true, mode); });
}

int QV_GetOnlineVerify(const char *unit_name, QVSessionInfo *session, OnlineVerify *info) {
    return apiCall("QV_GetOnlineVerify", {apiWord(unit_name), apiWord(session), apiWord(info)},
                   [&] { return onlineVerifyCall(unit_name, session, info, false); });
}

int QV_SetOnlineVerify(const char *unit_name, QVSessionInfo *session, OnlineVerify *info) {
    return apiCall("QV_SetOnlineVerify", {apiWord(unit_name), apiWord(session), apiWord(info)},
                   [&] { return onlineVerifyCall(unit_name, session, info, true); });
}

int QV_ModeSensePage0A(const char *unit_name, unsigned int lun, ModeSelSns_Page0A *info) {
    return apiCall("QV_ModeSensePage0A", {apiWord(unit_name), apiWord(lun), apiWord(info)},
                   [&] { return page0ACall(unit_name, lun, info, false); });
}

// Get and set differ only in the set flag passed to page0ACall.
int QV_ModeSelectPage0A(const char *unit_name, unsigned int lun, ModeSelSns_Page0A *info) {
    return apiCall("QV_ModeSelectPage0A", {apiWord(unit_name), apiWord(lun), apiWord(info)},
                   [&] { return page0ACall(unit_name, lun, info, true); });
}

int QV_SetSPinformation(const char *unit_name, QVSessionInfo *session, int mode, int unit,
                        int hdu) {
    return apiCall(
        "QV_SetSPinformation",
        {apiWord(unit_name), apiWord(session), apiWord(mode), apiWord(unit), apiWord(hdu)}, [&] {
            // Ranges are checked before the unit is opened.
            int rc =
                checkSPDriveParam(static_cast<unsigned int>(unit), static_cast<unsigned int>(hdu));
            if (rc != 0) {
                return rc;
            }
            ApiUnit u;
            rc = u.open(unit_name, session);
            if (rc == 0) {
                rc = u.initialize(-1);
            }
            if (rc == 0) {
                // Runs only on an opened and initialized unit, with the caller's int values.
                rc = ValidDriveCheck(u.get(), unit, hdu);
            }
            if (rc != 0) {
                return rc;
            }
            // A write only; this file has no read counterpart for the SP flag.
            std::unique_ptr<SPInformationConverter> conv(
                SPInformationConverter::create(u.get(), mode, unit, hdu));
            return u->modeSelect(conv.get(), -1);
        });
}
