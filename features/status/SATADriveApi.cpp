// QV_GetSATADriveInformation, QV_SetSATADriveInformation (page 3E/48) and
// QV_GetSATADriveRestoration, QV_SetSATADriveRestoration (page 3E/49), in the
// status API frame: after the controller check the drive-unit intermix gate
// (QV600 AT always, other QV600 from "x658": 257 below; QV700; any other
// model 279); controller chosen by the library; no exit line when memory
// runs out.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitTypeInfo.h"
#include "features/status/SATADriveConverter.h"
#include "features/status/SettingSteps.h"

namespace {

// The gate that runs after the controller check in all four calls; it always passes true as the
// second argument of checkIntermixVersion.
int intermixGate(Unit *unit) {
    return checkIntermixVersion(unit, true);
}

// Shared body of the four entry points. The record is checked for null before any unit is opened.
// runCheckedSteps then gets the unit name, the session, controller -1 and the read or write
// direction. It also gets no status gate, the intermix gate and the converter maker.
template <class Record, class Make>
int sataCall(const char *fn, const char *unit_name, const QVSessionInfo *session, Record *info,
             StatusTransfer how, Make &&make) {
    return statusApi(
        fn, {apiWord(unit_name), apiWord(session), apiWord(info)}, NoMemoryExit::kNone, [&] {
            if (info == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            return runCheckedSteps({unit_name, session, -1}, how, noStatusGate, intermixGate, make);
        });
}

// Returns a maker that takes the unit rather than a ready converter, so the model-specific class
// is chosen from the unit the steps pass in. The returned unique_ptr owns what create builds.
auto informationConverter(SATADriveInformation *info) {
    return [info](Unit *unit) {
        return std::unique_ptr<StructConverter>(SATADriveInformationConverter::create(unit, info));
    };
}

auto restorationConverter(SATADriveRestoration *info) {
    return [info](Unit *unit) {
        return std::unique_ptr<StructConverter>(SATADriveRestorationConverter::create(unit, info));
    };
}

}  // namespace

int QV_GetSATADriveInformation(const char *unit_name, const QVSessionInfo *session,
                               SATADriveInformation *info) {
    return sataCall("QV_GetSATADriveInformation", unit_name, session, info, StatusTransfer::kRead,
                    informationConverter(info));
}

int QV_SetSATADriveInformation(const char *unit_name, const QVSessionInfo *session,
                               SATADriveInformation *info) {
    // Same record type and converter maker as the read; only the transfer direction differs.
    return sataCall("QV_SetSATADriveInformation", unit_name, session, info, StatusTransfer::kWrite,
                    informationConverter(info));
}

int QV_GetSATADriveRestoration(const char *unit_name, const QVSessionInfo *session,
                               SATADriveRestoration *info) {
    return sataCall("QV_GetSATADriveRestoration", unit_name, session, info, StatusTransfer::kRead,
                    restorationConverter(info));
}

int QV_SetSATADriveRestoration(const char *unit_name, const QVSessionInfo *session,
                               SATADriveRestoration *info) {
    return sataCall("QV_SetSATADriveRestoration", unit_name, session, info, StatusTransfer::kWrite,
                    restorationConverter(info));
}
