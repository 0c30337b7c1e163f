// QV_SetIntegrationLU, QV_IntegrationLUInfo and QV_IntegrationLUInfo2: the
// unite/separate request of page 3E/22 and the two reads of the unified-LU
// composition.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unified.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/IntegrationLuConverter.h"
#include "setup/ApiFrame.h"

int QV_SetIntegrationLU(const char *unit_name, const QVSessionInfo *session,
                        IntegrationLUSet *set) {
    return apiCall("QV_SetIntegrationLU", {apiWord(unit_name), apiWord(session), apiWord(set)},
                   [&] {
                       // The null check comes before any device access.
                       if (set == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       // The unit is opened and initialized before the request check, because
                       // chkParam_IntegrationLUSet reads the unit's model and checks LU numbers
                       // against it.
                       int rc = unit.openAndInitialize(unit_name, session);
                       if (rc == 0)
                           rc = chkParam_IntegrationLUSet(unit.get(), set);
                       if (rc != 0)
                           return rc;
                       std::unique_ptr<IntegrationLuConverter> conv(
                           IntegrationLuConverter::create(unit.get(), set));
                       // The converter picked by model fills page 3E/22, which modeSelect writes;
                       // unique_ptr deletes the converter on every return path.
                       return unit->modeSelect(conv.get(), -1);
                   });
}

int QV_IntegrationLUInfo(const char *unit_name, IntegrationLUInfo *info) {
    return apiCall("QV_IntegrationLUInfo", {apiWord(unit_name), apiWord(info)}, [&] {
        if (info == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = unit.openAndInitialize(unit_name, nullptr);
        if (rc != 0)
            return rc;
        // QV600H and QV700 report the chained form (QV_IntegrationLUInfo2).
        if (unit->isQV600H())
            return QV_ERR_UNSUPPORTED_DEVICE;
        // With QV600H already excluded, any model above QV600 is refused with a logged message,
        // while QV600H is refused without one.
        if (unit->getQVType() > QV_TYPE_QV600)
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                           unit->getQVType());
        std::unique_ptr<IntegrationLuInfoConverter> conv(
            IntegrationLuInfoConverter::create(unit.get(), info));
        // modeSense reads the unified-LU page into *info through the converter chosen for the
        // model.
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_IntegrationLUInfo2(const char *unit_name, const QVSessionInfo *session,
                          IntegrationLUInfo2 *info) {
    return apiCall("QV_IntegrationLUInfo2", {apiWord(unit_name), apiWord(session), apiWord(info)},
                   [&] {
                       if (info == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       const int rc = unit.openAndInitialize(unit_name, session);
                       if (rc != 0)
                           return rc;
                       // Only QV600H and models above QV600 pass; plain QV600 and older models are
                       // refused without a message.
                       if (unit->getQVType() <= QV_TYPE_QV600 && !unit->isQV600H())
                           return QV_ERR_UNSUPPORTED_DEVICE;
                       std::unique_ptr<IntegrationLuInfoConverter2> conv(
                           IntegrationLuInfoConverter2::create(unit.get(), info));
                       // The chained form comes from page 3E/84 for both QV600H and QV700.
                       return unit->modeSense(conv.get(), -1);
                   });
}
