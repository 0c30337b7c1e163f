// QV_GetCommandDevice, QV_SetCommandDevice and QV_SetTresspassMode.
#include <cstring>
#include <memory>

#include "brelmox/hostparams.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/host/CommandDeviceConverter.h"
#include "setup/ApiFrame.h"

namespace {

// QV600 command devices need microprogram "x6x1".
constexpr char kQV600Revision[] = "x6x1";

// The steps before the exchange of both calls: the unit (a model before
// RE500 is refused by getUnit), QV_Initialize, then a QV600 below "x6x1": 257
// without a message.
int startCommandDeviceCall(ApiUnit &unit, const char *name, const QVSessionInfo *session) {
    int rc = unit.open(name, session);
    if (rc == 0)
        rc = unit.initialize(-1);
    if (rc == 0 && unit->getQVType() == QV_TYPE_QV600 && unit->versionCompare(kQV600Revision) < 0)
        rc = QV_ERR_UNSUPPORTED_MICRO;
    return rc;
}

}  // namespace

QV_API int QV_GetCommandDevice(const char *name, const QVSessionInfo *session,
                               CommandDevice *info) {
    return apiCall("QV_GetCommandDevice", {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        std::memset(info, 0, sizeof *info);
        ApiUnit unit;
        int rc = startCommandDeviceCall(unit, name, session);
        if (rc != 0)
            return rc;
        std::unique_ptr<CommandDeviceConverter> conv(
            CommandDeviceConverter::create(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}

QV_API int QV_SetCommandDevice(const char *name, const QVSessionInfo *session,
                               CommandDevice *info) {
    return apiCall("QV_SetCommandDevice", {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = startCommandDeviceCall(unit, name, session);
        if (rc == 0)
            rc = chkParam_CommandDevice(unit.get(), info);
        if (rc != 0)
            return rc;
        std::unique_ptr<CommandDeviceConverter> conv(
            CommandDeviceConverter::create(unit.get(), info));
        return unit->modeSelect(conv.get(), -1);
    });
}

// Kept for callers built against the function; it has nothing to do.
QV_API int QV_SetTresspassMode(const char *unit_name, int mode) {
    (void)unit_name;
    (void)mode;
    return 0;
}
