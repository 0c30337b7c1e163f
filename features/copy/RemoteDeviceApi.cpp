// QV_GetRemoteDeviceInformation and QV_SetRemoteDeviceInformation: the
// identity of the remote device of QV600 and QV700 arrays (page 3E/4A).
#include <cstring>
#include <memory>

#include "brelmox/remotecopy.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/copy/RemoteDeviceInfoConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The steps after the record check: the unit with the session, QV600 or
// later ("Unsupported Device : device = %d"), a working controller, the
// revision gate, then the read or the read-modify-write of 3E/4A.
int runRemoteDevice(const char *name, const QVSessionInfo *s, RemoteDeviceInformation *info,
                    bool set) {
    ApiUnit unit;
    int rc = unit.start(name, s, QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
    if (rc == 0)
        rc = validRemoteDeviceInfoVersion(unit.get());
    if (rc != 0)
        return rc;
    std::unique_ptr<RemoteDeviceInfoConverter> conv(
        RemoteDeviceInfoConverter::create(unit.get(), info));
    return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
}

}  // namespace

int QV_GetRemoteDeviceInformation(const char *name, const QVSessionInfo *s,
                                  RemoteDeviceInformation *info) {
    return apiCall(
        "QV_GetRemoteDeviceInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            std::memset(info, 0, sizeof *info);
            return runRemoteDevice(name, s, info, false);
        });
}

int QV_SetRemoteDeviceInformation(const char *name, const QVSessionInfo *s,
                                  RemoteDeviceInformation *info) {
    return apiCall(
        "QV_SetRemoteDeviceInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            return runRemoteDevice(name, s, info, true);
        });
}
