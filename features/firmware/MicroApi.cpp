// The microprogram API: staging, counting, sending, replacing and completing.
#include <memory>

#include "brelmox/firmware.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "features/firmware/MicroUpdate.h"

namespace {

constexpr int kModelTypes = 5;  // VU350 ... QV700

}  // namespace

int QV_CancelMicroFileConcat(void) {
    return apiCall("QV_CancelMicroFileConcat", {}, [&]() -> int {
        // Every model's source list (with the reboot-wait file) and MANAGE.DAT.
        for (int type = 0; type < kModelTypes; ++type) {
            std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(type));
            if (!m)
                return QV_ERR_INVALID_PARAMETER;
            int rc = m->addRebootWaitMicroFile();
            if (rc == 0)
                rc = m->fileClear();
            if (rc != 0)
                return rc;
        }
        return 0;
    });
}
