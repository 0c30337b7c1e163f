// QV_GetRvrfSrcPath, QV_SetRvrfSrcPath and QV_DelRvrfSrcPath: the partner
// array and the remote-copy paths of RE500, QV600 and QV700 arrays through
// ReferRvrfConverter and SetRvrfConverter.
#include <cstring>
#include <memory>

#include "brelmox/remotecopy.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/foundation/ApiGuard.h"
#include "features/copy/RvrfConverters.h"
#include "features/common/UnitConditionConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Writes the record into page 3E/24 with the operation of the converter.
int writePaths(ApiUnit &unit, RvrfSrcArrayUnit *info, int operation) {
    // The class is chosen by model, and operation selects a set or a delete. unique_ptr deletes
    // the converter after the mode select returns.
    std::unique_ptr<SetRvrfConverter> conv(SetRvrfConverter::create(unit.get(), info, operation));
    return unit->modeSelect(conv.get(), -1);
}

}  // namespace

int QV_GetRvrfSrcPath(const char *name, const QVSessionInfo *s, RvrfSrcInfo *info) {
    return apiCall("QV_GetRvrfSrcPath", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        // A null record is answered with the bare code, without an apiFail message.
        if (info == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = unit.start(name, s);
        if (rc != 0)
            return rc;
        // The read does no revision or parameter check of its own. It opens the unit and senses
        // page 3E/25.
        std::unique_ptr<ReferRvrfConverter> conv(ReferRvrfConverter::create(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetRvrfSrcPath(const char *name, const QVSessionInfo *s, RvrfSrcArrayUnit *info) {
    return apiCall("QV_SetRvrfSrcPath", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        // The record is checked before the unit is started, so a bad mode or time-out fails
        // without contacting the array.
        int rc = checkTimeoutParam(info);
        if (rc != 0)
            return rc;
        ApiUnit unit;
        rc = unit.start(name, s);
        if (rc != 0)
            return rc;
        // The local ports are checked where the array reports which are mounted.
        if (unit->getQVType() == QV_TYPE_QV700 || unit->isQV600H()) {
            // The condition is owned by unique_ptr. It is filled from the array and then used to
            // check each path's local controller and port.
            std::unique_ptr<UnitCondition> condition(new UnitCondition());
            rc = getUnitCondition(unit.get(), condition.get());
            if (rc == 0)
                rc = checkRvrfParam(unit.get(), info, condition.get());
            if (rc != 0)
                return rc;
        }
        return writePaths(unit, info, SetRvrfConverter::kSet);
    });
}

int QV_DelRvrfSrcPath(const char *name, const QVSessionInfo *s) {
    return apiCall("QV_DelRvrfSrcPath", {apiWord(name), apiWord(s)}, [&] {
        ApiUnit unit;
        int rc = unit.open(name, s);
        if (rc != 0)
            return rc;
        // The delete sends a zeroed record. With kDelete, structToParam writes only the mode and
        // returns, so none of the record's fields reach the page.
        RvrfSrcArrayUnit local;
        std::memset(&local, 0, sizeof local);
        rc = unit.initialize();
        if (rc != 0)
            return rc;
        return writePaths(unit, &local, SetRvrfConverter::kDelete);
    });
}
