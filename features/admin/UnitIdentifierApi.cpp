// QV_GetUnitIdentifier and QV_SetUnitIdentifier: the names of a QV600-family
// array and its controllers through UnitIdentifierConverter.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/UnitIdentifierConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Only model type QV600 is accepted, checked after open and before initialize; any other type
// gives QV_ERR_UNSUPPORTED_DEVICE with the type in the message. Each failing step returns its code
// at once. unique_ptr frees the converter; a set sends the record with modeSelect and a get fills
// it with modeSense.
int unitIdentifierCall(const char *name, bool set, const char *unitName, UnitIdentifier *info) {
    return apiCall(name, {apiWord(unitName), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(unitName, nullptr);
        if (rc != 0) {
            return rc;
        }
        if (unit->getQVType() != QV_TYPE_QV600) {
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                           unit->getQVType());
        }
        rc = unit.initialize();
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<UnitIdentifierConverter> conv(
            UnitIdentifierConverter::create(unit.get(), info));
        return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
    });
}

}  // namespace

int QV_GetUnitIdentifier(const char *unit_name, UnitIdentifier *info) {
    return unitIdentifierCall("QV_GetUnitIdentifier", false, unit_name, info);
}

int QV_SetUnitIdentifier(const char *unit_name, UnitIdentifier *info) {
    return unitIdentifierCall("QV_SetUnitIdentifier", true, unit_name, info);
}
