// QV_CreateVVOL and QV_DeleteVVOL: a V-VOL of a P-VOL created or deleted
// through VVOLInformationConverter (page 3E/3E).
#include <memory>

#include "brelmox/snapshot.h"
#include "core/foundation/ApiGuard.h"
#include "features/copy/PoolChecks.h"
#include "features/copy/VVOLInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The steps after the argument words: unit, gate, (pool), P-VOL then V-VOL,
// the read-modify-write of 3E/3E. The array checks that the LUs exist and
// may be paired.
int writeVVOL(const char *name, const QVSessionInfo *s, bool checkPool, int pool, int pvol,
              int vvol, int operation) {
    ApiUnit unit;
    int rc = unit.open(name, s);
    if (rc == 0)
        rc = checkSnapshotMicroVersion(unit.get());
    if (rc == 0 && checkPool)
        rc = checkPoolNoParam(pool);
    if (rc == 0)
        rc = checkLUNParam(unit.get(), pvol);
    if (rc == 0)
        rc = checkLUNParam(unit.get(), vvol);
    if (rc != 0)
        return rc;
    std::unique_ptr<VVOLInformationConverter> conv(
        VVOLInformationConverter::create(unit.get(), pool, pvol, vvol, operation));
    return unit->modeSelect(conv.get(), -1);
}

}  // namespace

int QV_CreateVVOL(const char *name, const QVSessionInfo *s, int pool_no, int pvol, int vvol) {
    return apiCall(
        "QV_CreateVVOL",
        {apiWord(name), apiWord(s), apiWord(pool_no), apiWord(pvol), apiWord(vvol)}, [&] {
            return writeVVOL(name, s, true, pool_no, pvol, vvol, VVOLInformationConverter::kCreate);
        });
}

int QV_DeleteVVOL(const char *name, const QVSessionInfo *s, int pvol, int vvol) {
    return apiCall("QV_DeleteVVOL", {apiWord(name), apiWord(s), apiWord(pvol), apiWord(vvol)},
                   [&] {
                       return writeVVOL(name, s, false, 0, pvol, vvol,
                                        VVOLInformationConverter::kDelete);
                   });
}
