// QV_GetPairInformation: the snapshot pairs and pool capacities through
// PairInformationConverter (pages 3E/3D and 3E/89).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/snapshot.h"
#include "core/foundation/ApiGuard.h"
#include "features/copy/PairInformationConverter.h"
#include "features/copy/PoolChecks.h"
#include "setup/ApiFrame.h"

// Checks info before opening anything, then opens the unit with the session and passes the
// snapshot gate: initialization on a QV700, initialization plus the revision check on a QV600. The
// first nonzero code is returned. The converter is owned by a unique_ptr and is freed after
// modeSense reads both pages into info.
int QV_GetPairInformation(const char *name, const QVSessionInfo *s, PairInfo *info) {
    return apiCall("QV_GetPairInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = unit.open(name, s);
        if (rc == 0)
            rc = checkSnapshotMicroVersion(unit.get());
        if (rc != 0)
            return rc;
        std::unique_ptr<PairInformationConverter> conv(
            PairInformationConverter::create(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}
