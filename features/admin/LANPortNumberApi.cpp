// QV_GetLANPortNumber and QV_SetLANPortNumber: the TCP port of each
// controller's LAN service on QV600 and QV700 arrays.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/LANPortNumberConverter.h"
#include "setup/ApiFrame.h"

int QV_GetLANPortNumber(const char *unit_name, QVSessionInfo *session, LANPortNumber *info) {
    return apiCall(
        "QV_GetLANPortNumber", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            // The record is checked before any unit work, so a null info fails without opening the
            // unit.
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
            }
            ApiUnit unit;
            int rc = unit.start(unit_name, session, QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
            if (rc == 0) {
                // The LAN-port gate runs only after start succeeded; either code ends the call.
                rc = revCheck_LANPortNumberChange(unit.get(), true);
            }
            if (rc != 0) {
                return rc;
            }
            std::unique_ptr<LANPortNumberConverter> conv(
                LANPortNumberConverter::create(unit.get(), info));
            return unit->modeSense(conv.get(), -1);
        });
}

int QV_SetLANPortNumber(const char *unit_name, QVSessionInfo *session, int ctl,
                        LANPortNumber *info) {
    return apiCall(
        "QV_SetLANPortNumber", {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(info)},
        [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
            }
            ApiUnit unit;
            // The write only opens the unit here, unlike the read's start, so the argument checks
            // can run before the model check and initialization.
            int rc = unit.open(unit_name, session);
            // The arguments come before the model: a bad port on a RE500 is 258.
            if (rc == 0) {
                rc = check_Parameter(ctl, info);
            }
            if (rc == 0) {
                rc = unit.requireModel(QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
            }
            if (rc == 0) {
                rc = unit.initialize();
            }
            if (rc == 0) {
                rc = revCheck_LANPortNumberChange(unit.get(), true);
            }
            if (rc != 0) {
                return rc;
            }
            // check_Parameter has already limited ctl to 0 or 1; here the unit itself must also
            // accept that controller.
            if (!unit->isValidController(ctl)) {
                return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Controller : ctl = %d", ctl);
            }
            // The current controller is switched before the logout check and modeSelect, so a
            // failed switch stops the write before either runs.
            rc = unit->setCurrentController(ctl);
            if (rc == 0) {
                rc = checkLANPortNumberInfoParam2(unit.get(), info);
            }
            if (rc != 0) {
                return rc;
            }
            std::unique_ptr<LANPortNumberConverter> conv(
                LANPortNumberConverter::create(unit.get(), ctl, info));
            return unit->modeSelect(conv.get(), -1);
        });
}
