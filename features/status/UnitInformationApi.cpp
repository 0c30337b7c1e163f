// QV_GetUnitInformation: model, revisions and limits of an array, in the
// status API frame (controller chosen by the library; no exit line when
// memory runs out).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "features/common/StatusFrame.h"
#include "features/status/UnitInformationConverter.h"

int QV_GetUnitInformation(const char *name, const QVSessionInfo *session, UnitInformation *info) {
    return statusApi("QV_GetUnitInformation", {apiWord(name), apiWord(session), apiWord(info)},
                     NoMemoryExit::kNone, [&] {
                         if (name == nullptr || info == nullptr) {
                             return apiFail(QV_ERR_INVALID_PARAMETER,
                                            "Invalid Parameter : unitname = NULL or info = NULL");
                         }
                         return runStatusSteps(
                             {name, session, -1}, StatusTransfer::kRead, noStatusGate,
                             [&](Unit *unit) {
                                 return std::unique_ptr<UnitInformationConverter>(
                                     UnitInformationConverter::create(unit, info));
                             });
                     });
}
