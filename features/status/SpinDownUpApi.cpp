// QV_GetSpinDownUpInformation, QV_SpinDownDriveByRG, QV_SpinUpDriveByRG: the
// power-saving state of a QV700 array's RAID groups and LUs, and requests to
// spin one RAID group's drives down or up (page 3E/BB), in the status API
// frame: QV700 only (279 before any exchange), the feature bit of the
// function-revision bitmap checked after the controller check (257); no exit
// line when memory runs out.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/status/SettingSteps.h"
#include "features/status/SpinDownUpConverter.h"

namespace {

int spinRevision(Unit *unit) {
    return revCheck_SpinDownUp(unit, true);
}

// The request for RAID group rgnum, its number checked against the unit's
// RAID-group limit once the controller check has loaded it.
int spinRequest(const char *fn, const char *unit_name, const QVSessionInfo *session, int rgnum,
                bool down) {
    return statusApi(fn, {apiWord(unit_name), apiWord(session), apiWord(rgnum)},
                     NoMemoryExit::kNone, [&] {
                         return runCheckedSteps(
                             {unit_name, session, -1}, StatusTransfer::kWrite, requireQV700,
                             [&](Unit *unit) {
                                 const int rc = CheckArgument_Spin(unit, rgnum);
                                 return rc != 0 ? rc : spinRevision(unit);
                             },
                             [&](Unit *unit) {
                                 const auto rg = static_cast<unsigned int>(rgnum);
                                 return std::unique_ptr<StructConverter>(
                                     down ? SpinDownUpInformationConverter::createSpinDown(unit, rg)
                                          : SpinDownUpInformationConverter::createSpinUp(unit, rg));
                             });
                     });
}

}  // namespace

int QV_GetSpinDownUpInformation(const char *unit_name, const QVSessionInfo *session,
                                SpinDownUpInformation *info) {
    return statusApi(
        "QV_GetSpinDownUpInformation", {apiWord(unit_name), apiWord(session), apiWord(info)},
        NoMemoryExit::kNone, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            return runCheckedSteps(
                {unit_name, session, -1}, StatusTransfer::kRead, requireQV700, spinRevision,
                [&](Unit *unit) {
                    return std::unique_ptr<StructConverter>(
                        SpinDownUpInformationConverter::createGetSpinDownUp(unit, info));
                });
        });
}

int QV_SpinDownDriveByRG(const char *unit_name, const QVSessionInfo *session, int rgnum) {
    return spinRequest("QV_SpinDownDriveByRG", unit_name, session, rgnum, true);
}

int QV_SpinUpDriveByRG(const char *unit_name, const QVSessionInfo *session, int rgnum) {
    return spinRequest("QV_SpinUpDriveByRG", unit_name, session, rgnum, false);
}
