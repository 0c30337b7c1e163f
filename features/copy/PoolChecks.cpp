#include "features/copy/PoolChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"

namespace {

// The revision from which the snapshot functions are there on a QV600.
constexpr char kSnapshotRevision[] = "x6x4";

}  // namespace

int checkSnapshotMicroVersion(Unit *unit) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int type = unit->getQVType();
    if (type == QV_TYPE_QV700)
        return QV_Initialize(unit, -1);
    if (type != QV_TYPE_QV600)
        return QV_ERR_UNSUPPORTED_DEVICE;
    const int rc = QV_Initialize(unit, -1);
    if (rc != 0)
        return rc;
    if (unit->versionCompare(kSnapshotRevision) < 0)
        return QV_ERR_UNSUPPORTED_MICRO;
    // The QV600H revisions of the "x6x4" family lack the function.
    const char *micro = unit->getMicro(-1);
    if (micro[0] != '\0' && micro[1] == '6' && micro[2] != '\0' && micro[3] == '4' &&
        unit->isQV600H())
        return QV_ERR_UNSUPPORTED_MICRO;
    return 0;
}

int checkPoolNoParam(int pool_no) {
    if (pool_no == 0)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : pool_no = %d", pool_no);
}

int checkLUNParam(Unit *unit, int lun) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (lun >= 0 && lun < unit->getMaxLU())
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lun = %d, maxlu = %d", lun,
                   unit->getMaxLU());
}

int checkLUNParamList(Unit *unit, const PoolLuAddList *list) {
    if (unit == nullptr || list == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (list->lu_count < 1 || list->lu_count > QV_POOL_LU_MAX)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu_count = %d",
                       list->lu_count);
    for (int i = 0; i < list->lu_count; ++i) {
        const int lun = list->lu[i];
        const int rc = checkLUNParam(unit, lun);
        if (rc != 0)
            return rc;
        // At most 64 entries: each is compared with those before it, which
        // also holds for LU numbers beyond any table of seen flags.
        for (int k = 0; k < i; ++k) {
            if (list->lu[k] == lun)
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter : lu[%d] = %d (duplicate)", i, lun);
        }
    }
    return 0;
}
