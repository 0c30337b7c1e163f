// QV_GetPortOption and QV_SetPortOption: the LIP mode and port common option
// of every port through PortOptionConverter.
#include <cstddef>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/ApiFrame.h"
#include "features/host/HostOptionChecks.h"
#include "features/host/PortOptionConverter.h"

static_assert(sizeof(PortOptionValidIndex) == 8, "PortOptionValidIndex is 8 bytes");
static_assert(sizeof(PortOptionCtlInfo) == 32, "PortOptionCtlInfo is 32 bytes");
static_assert(offsetof(PortOptionCtlInfo, port_common_opt) == 16, "port_common_opt offset");
static_assert(sizeof(PortOption) == 80, "PortOption is 80 bytes");
static_assert(offsetof(PortOption, valid_index) == 8, "valid_index offset");
static_assert(offsetof(PortOption, ctl) == 16, "ctl offset");

namespace {

int portOptionCall(const char *fn, bool set, const char *name, QVSessionInfo *session,
                   PortOption *info) {
    return apiCall(fn, {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(name, session);
        if (rc != 0) {
            return rc;
        }
        if (unit->getQVType() <= QV_TYPE_RE500) {
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                           unit->getQVType());
        }
        if ((rc = unit.initialize()) != 0) {
            return rc;
        }
        if (!set) {
            std::unique_ptr<PortOptionConverter> conv(
                PortOptionConverter::create(unit.get(), info, nullptr));
            return unit->modeSense(conv.get(), -1);
        }
        const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
        UnitCondition condition = {};
        if (qv700 || unit->isQV600H()) {
            if ((rc = hostoption::readPortTable(unit.get(), &condition)) != 0) {
                return rc;
            }
        }
        if (qv700 && !unit->getFibreConnect() && !unit->getiSCSIConnect()) {
            return apiFail(QV_ERR_NO_FC_ISCSI_PORT,
                           "The fibre channel port or iSCSI port is not mounted.");
        }
        std::unique_ptr<PortOptionConverter> conv(
            PortOptionConverter::create(unit.get(), info, &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace

int QV_GetPortOption(const char *name, QVSessionInfo *session, PortOption *info) {
    return portOptionCall("QV_GetPortOption", false, name, session, info);
}

int QV_SetPortOption(const char *name, QVSessionInfo *session, PortOption *info) {
    return portOptionCall("QV_SetPortOption", true, name, session, info);
}
