/*
 * Range and bit-map checks for fibre-channel security entries. The count check logs its own
 * refusal through apiFail. The bit-map scan returns 258 without logging, and reportBitmapRefusal
 * logs that refusal for the caller.
 */
#include "features/host/FibreSecurityChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"

namespace fibresecurity {

int checkPermissionCount(int c, int p, int count, int entries) {
    if (count >= 0 && count <= entries) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Invalid Parameter : CTL = %d, port = %d, permission_count = %d", c, p, count);
}

int checkBitmapBeyond(const unsigned char *bitmap, int maxLU, int bytes) {
    if (bitmap == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // The scan begins at byte maxLU / 8, so maxLU 20 starts at byte 2. A maxLU of 0 or less checks
    // every byte of the map.
    for (int i = maxLU > 0 ? maxLU / 8 : 0; i < bytes; ++i) {
        if (bitmap[i] != 0) {
            return QV_ERR_INVALID_PARAMETER;
        }
    }
    return 0;
}

int reportBitmapRefusal(int rc, int c, int p, int k, int maxLU) {
    if (rc != 0) {
        apiErrorPut(rc, "Invalid Parameter : CTL = %d, port = %d, permission = %d, an LU beyond %d",
                    c, p, k, maxLU);
    }
    return rc;
}

}  // namespace fibresecurity
