// QV_GetCouplingInfo: the copy-pair coupling list of page 3E/21 (3E/31 in
// 128-LU mode).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unified.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/CouplingInformationConverter.h"
#include "setup/ApiFrame.h"

int QV_GetCouplingInfo(const char *unit_name, const QVSessionInfo *session, CouplingInfo *info) {
    return apiCall("QV_GetCouplingInfo", {apiWord(unit_name), apiWord(session), apiWord(info)},
                   [&] {
                       // The record is checked before the unit is opened, so a null info fails
                       // without any exchange with the array.
                       if (info == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       const int rc = unit.openAndInitialize(unit_name, session);
                       if (rc != 0)
                           return rc;
                       // unique_ptr frees the converter after the sense on every return path;
                       // create picks its class from the unit's model and LU mode.
                       std::unique_ptr<CouplingInformationConverter> conv(
                           CouplingInformationConverter::create(unit.get(), info));
                       return unit->modeSense(conv.get(), -1);
                   });
}
