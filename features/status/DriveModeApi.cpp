// QV_SetDriveMode: puts one drive into one of the modes 0-7 (not 3) through
// page 32, in the status API frame: the numbers are checked before the unit
// is looked up (258, no message), the drive address against the model's
// drives once the controller check has run (ValidDriveCheck); no exit line
// when memory runs out.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "features/common/DriveGrid.h"
#include "features/status/DriveRestorationConverter.h"
#include "features/status/SettingSteps.h"

namespace {

// Mode 3 is no drive mode.
bool isDriveMode(int mode) {
    return mode >= 0 && mode <= 7 && mode != 3;
}

bool inGrid(int unitNo, int hdu) {
    return unitNo >= 0 && unitNo < drivegrid::kUnits && hdu >= 0 && hdu < drivegrid::kHDUs;
}

}  // namespace

int QV_SetDriveMode(const char *unit_name, const QVSessionInfo *session, int unit, int hdu,
                    int mode) {
    return statusApi(
        "QV_SetDriveMode",
        {apiWord(unit_name), apiWord(session), apiWord(unit), apiWord(hdu), apiWord(mode)},
        NoMemoryExit::kNone, [&] {
            if (!isDriveMode(mode) || !inGrid(unit, hdu))
                return QV_ERR_INVALID_PARAMETER;
            return runCheckedSteps(
                {unit_name, session, -1}, StatusTransfer::kWrite, noStatusGate,
                [&](Unit *u) { return ValidDriveCheck(u, unit, hdu); },
                [&](Unit *) { return std::make_unique<DriveModeConverter>(unit, hdu, mode); });
        });
}
