// QV_GetUnitCondition: the parts status of an array as one controller reports
// it (page 33), in the status API frame.
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "features/common/StatusFrame.h"
#include "features/common/UnitConditionConverter.h"

// Null name, session and controller number are not rejected here; the frame's apiWord list records
// all four arguments as given.
int QV_GetUnitCondition(const char *name, const QVSessionInfo *session, int ctl,
                        UnitCondition *info) {
    return statusApi(
        "QV_GetUnitCondition", {apiWord(name), apiWord(session), apiWord(ctl), apiWord(info)},
        NoMemoryExit::kExitLine, [&] {
            // A null record fails with QV_ERR_INVALID_PARAMETER before runStatusSteps is reached,
            // so no unit is looked up and no page is read.
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            return runStatusSteps(
                {name, session, ctl}, StatusTransfer::kRead, noStatusGate,
                [&](Unit *unit) -> std::unique_ptr<StructConverter> {
                    // Model types up to QV_TYPE_RE500 get the converter built from the record and
                    // the type alone; every higher type gets the extended converter, which is
                    // handed the unit itself.
                    if (unit->getQVType() <= QV_TYPE_RE500) {
                        return std::unique_ptr<StructConverter>(
                            UnitConditionConverter::create(info, unit->getQVType()));
                    }
                    return std::unique_ptr<StructConverter>(
                        UnitConditionConverterEx::create(unit, info));
                });
        });
}
