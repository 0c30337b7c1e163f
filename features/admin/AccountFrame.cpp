#include "features/admin/AccountFrame.h"

#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

namespace {

// The array does not know the request: ILLEGAL REQUEST, invalid field in the
// command block.
constexpr int kUnknownRequest = QV_CHECK_CONDITION(0x05, 0x24, 0x00);

}  // namespace

int openAccountUnit(ApiUnit &unit, const char *unitName, const QVSessionInfo *session, bool login) {
    int rc = unit.open(unitName, login ? nullptr : session);
    if (rc != 0) {
        return rc;
    }
    if (login) {
        unit->setSkipAccountAuth(true);
    }
    return unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
}

int initializeAccountUnit(ApiUnit &unit, bool specialCodes) {
    const int rc = unit.initialize(-1);
    if (rc == QV_CC_CONTROLLER_OK && specialCodes) {
        return 0;  // a controller that is not ready yet: on without the gate
    }
    if (rc != 0) {
        return rc;
    }
    return revCheck_AccountManagement(unit.get(), true);
}

int startAccountUnit(ApiUnit &unit, const char *unitName, const QVSessionInfo *session,
                     const AccountFrameOptions &options) {
    const int rc = openAccountUnit(unit, unitName, session, options.login);
    return rc != 0 ? rc : initializeAccountUnit(unit, options.specialCodes);
}

int accountWorkResult(int rc, bool specialCodes) {
    return specialCodes && rc == kUnknownRequest ? QV_ERR_UNSUPPORTED_MICRO : rc;
}
