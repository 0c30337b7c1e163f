// QV_GetBootOption, QV_SetBootOption and QV_TestBootOption: the boot options
// of a QV700 array through BootOptionConverter.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/admin/BootOptionConverter.h"
#include "setup/ApiFrame.h"

namespace {

constexpr int kMaxDelayTime = 255;  // the page keeps the delay in one byte

// The frame the three functions share; mode is the converter's.
int bootOptionCall(const char *name, int mode, const char *unitName, QVSessionInfo *session,
                   BootOption *info) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(unitName, session);
        if (rc != 0) {
            return rc;
        }
        if (unit->getQVType() < QV_TYPE_QV700) {
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                           unit->getQVType());
        }
        rc = unit.initialize();
        if (rc != 0) {
            return rc;
        }
        if (mode != BootOptionConverter::kModeGet) {
            rc = checkSystemParam_QV700(unit.get(), info);
            if (rc != 0) {
                return rc;
            }
            // A delay the page byte cannot hold is refused, not cut to its low byte.
            if (info->delay_time < 0 || info->delay_time > kMaxDelayTime) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : delay_time = %d",
                               info->delay_time);
            }
        }
        std::unique_ptr<BootOptionConverter> conv(
            BootOptionConverter::create(unit.get(), info, mode));
        return mode == BootOptionConverter::kModeGet ? unit->modeSense(conv.get(), -1)
                                                     : unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace

int QV_GetBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info) {
    return bootOptionCall("QV_GetBootOption", BootOptionConverter::kModeGet, unit_name, session,
                          info);
}

int QV_SetBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info) {
    return bootOptionCall("QV_SetBootOption", BootOptionConverter::kModeSet, unit_name, session,
                          info);
}

int QV_TestBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info) {
    return bootOptionCall("QV_TestBootOption", BootOptionConverter::kModeTest, unit_name, session,
                          info);
}
