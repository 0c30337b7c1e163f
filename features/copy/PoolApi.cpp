// QV_GetPoolInformation, QV_ChangePoolInformation, QV_PoolLUAdd,
// QV_PoolLUAddList and QV_PoolLUAllDelete: the snapshot pools of page 3E/3D
// through PoolInformationConverter.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/snapshot.h"
#include "core/foundation/ApiGuard.h"
#include "features/copy/PoolChecks.h"
#include "features/copy/PoolInformationConverter.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// The revision from which a QV600 adds a list of LUs in one request.
constexpr char kAddListRevision[] = "x6x5";

int badController(int ctl) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl_no = %d", ctl);
}

bool validController(int ctl) {
    return ctl == 0 || ctl == 1;
}

// Resolves the unit (session attached) and passes the snapshot gate.
int openGated(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    int rc = unit.open(name, s);
    if (rc == 0)
        rc = checkSnapshotMicroVersion(unit.get());
    return rc;
}

// The steps of the functions that name one pool of one controller: the
// controller number, the unit past the snapshot gate, the pool number.
int openPool(ApiUnit &unit, const char *name, const QVSessionInfo *s, int ctl_no, int pool_no) {
    if (!validController(ctl_no))
        return badController(ctl_no);
    int rc = openGated(unit, name, s);
    if (rc == 0)
        rc = checkPoolNoParam(pool_no);
    return rc;
}

// Runs the converter: a read (modeSense) or a read-modify-write (modeSelect).
int run(ApiUnit &unit, PoolInformationConverter *made, bool read) {
    std::unique_ptr<PoolInformationConverter> conv(made);
    return read ? unit->modeSense(conv.get(), -1) : unit->modeSelect(conv.get(), -1);
}

}  // namespace

int QV_GetPoolInformation(const char *name, const QVSessionInfo *s, PoolInfo *info) {
    return apiCall("QV_GetPoolInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        const int rc = openGated(unit, name, s);
        if (rc != 0)
            return rc;
        return run(unit, PoolInformationConverter::createPoolInfo(unit.get(), info), true);
    });
}

int QV_ChangePoolInformation(const char *name, const QVSessionInfo *s, ChgPoolInfo *info) {
    return apiCall("QV_ChangePoolInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        if (!validController(info->ctl_no))
            return badController(info->ctl_no);
        // The threshold is one byte of the page: a value it cannot hold is
        // refused, not cut to its low bits.
        if ((info->poolinfo_chg_index & 1) != 0 && (info->threshold < 0 || info->threshold > 255))
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : threshold = %d",
                           info->threshold);
        ApiUnit unit;
        const int rc = openGated(unit, name, s);
        if (rc != 0)
            return rc;
        const int written =
            run(unit, PoolInformationConverter::createChgPool(unit.get(), info), false);
        // An empty change mask: nothing to write, which is success.
        return written == PoolInformationConverter::kNothingToChange ? 0 : written;
    });
}

int QV_PoolLUAdd(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no, int lun) {
    return apiCall(
        "QV_PoolLUAdd",
        {apiWord(name), apiWord(s), apiWord(ctl_no), apiWord(pool_no), apiWord(lun)}, [&] {
            ApiUnit unit;
            int rc = openPool(unit, name, s, ctl_no, pool_no);
            if (rc == 0)
                rc = checkLUNParam(unit.get(), lun);
            if (rc != 0)
                return rc;
            return run(unit,
                       PoolInformationConverter::createPoolLUAdd(unit.get(), ctl_no, pool_no, lun),
                       false);
        });
}

int QV_PoolLUAddList(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no,
                     PoolLuAddList *list) {
    return apiCall(
        "QV_PoolLUAddList",
        {apiWord(name), apiWord(s), apiWord(ctl_no), apiWord(pool_no), apiWord(list)}, [&] {
            if (list == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : list = NULL");
            if (!validController(ctl_no))
                return badController(ctl_no);
            ApiUnit unit;
            int rc = unit.open(name, s);
            // Its own gate: QV600 from "x6x5" (which a QV700 revision passes).
            if (rc == 0 && unit->getQVType() <= QV_TYPE_RE500)
                rc = QV_ERR_UNSUPPORTED_DEVICE;
            if (rc == 0)
                rc = unit.initialize(-1);
            if (rc == 0 && unit->versionCompare(kAddListRevision) < 0)
                rc = QV_ERR_UNSUPPORTED_MICRO;
            if (rc == 0)
                rc = checkPoolNoParam(pool_no);
            if (rc == 0)
                rc = checkLUNParamList(unit.get(), list);
            if (rc != 0)
                return rc;
            return run(
                unit,
                PoolInformationConverter::createPoolLUAddList(unit.get(), ctl_no, pool_no, list),
                false);
        });
}

int QV_PoolLUAllDelete(const char *name, const QVSessionInfo *s, int ctl_no, int pool_no) {
    return apiCall(
        "QV_PoolLUAllDelete", {apiWord(name), apiWord(s), apiWord(ctl_no), apiWord(pool_no)}, [&] {
            ApiUnit unit;
            const int rc = openPool(unit, name, s, ctl_no, pool_no);
            if (rc != 0)
                return rc;
            return run(unit,
                       PoolInformationConverter::createPoolLUAllDel(unit.get(), ctl_no, pool_no),
                       false);
        });
}
