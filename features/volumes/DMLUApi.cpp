// QV_GetDMLU and QV_SetDMLU (DMLUConverter), QV700 only.
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/DMLUConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The LU of every slot that is to be set: 258 with the range line and one
// naming the slot; the first bad slot ends the check.
int checkDMLUs(Unit *unit, const DMLUInformation &info) {
    for (int i = 0; i < DMLUConverter::kSlots; ++i) {
        if (info.dmlu[i].set_valid != 1)
            continue;
        if (checkLUN(unit, info.dmlu[i].dmlu_lu) != 0)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(lu[%d] = %d)", i,
                           info.dmlu[i].dmlu_lu);
    }
    return 0;
}

// The frame of both functions: the record, a QV700 unit with a working
// controller, the slots of a set, then the page exchange.
int runDMLU(const char *name, const QVSessionInfo *s, DMLUInformation *info, bool set) {
    if (info == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    ApiUnit unit;
    int rc = unit.start(name, s, QV_TYPE_QV700);
    if (rc == 0 && set)
        rc = checkDMLUs(unit.get(), *info);
    if (rc != 0)
        return rc;
    std::unique_ptr<DMLUConverter> conv(DMLUConverter::create(unit.get(), info));
    return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
}

}  // namespace

int QV_GetDMLU(const char *name, const QVSessionInfo *s, DMLUInformation *info) {
    return apiCall("QV_GetDMLU", {apiWord(name), apiWord(s), apiWord(info)},
                   [&] { return runDMLU(name, s, info, false); });
}

int QV_SetDMLU(const char *name, const QVSessionInfo *s, DMLUInformation *info) {
    return apiCall("QV_SetDMLU", {apiWord(name), apiWord(s), apiWord(info)},
                   [&] { return runDMLU(name, s, info, true); });
}
