// Drive maintenance settings, spin-down and spin-up, and raw controller access, one
// line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/DriveSettings.h"

#include <brelmox/rawpage.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Drive maintenance settings
BRELMOXJ_NATIVE(GetDiskDriveRestoration, Out<DiskDriveRestoration>, UnitName, Session)
BRELMOXJ_NATIVE(SetDiskDriveRestoration, Nothing, UnitName, Session, In<DiskDriveRestoration>)
BRELMOXJ_NATIVE(GetThreshold, Out<Threshold>, UnitName, Session)
BRELMOXJ_NATIVE(SetThreshold, Nothing, UnitName, Session, In<Threshold>)
BRELMOXJ_NATIVE(GetWarningInfo, Out<WarningInfo>, UnitName, Session)
BRELMOXJ_NATIVE(SetWarningInfo, Nothing, UnitName, Session, In<WarningInfo>)
BRELMOXJ_NATIVE(GetDriveResponseDiag, Out<DriveResponseDiag>, UnitName, Session)
BRELMOXJ_NATIVE(SetDriveResponseDiag, Nothing, UnitName, Session, In<DriveResponseDiag>)

// Spin-down and spin-up
BRELMOXJ_NATIVE(GetSpinDownUpInformation, Out<SpinDownUpInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SpinDownDriveByRG, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(SpinUpDriveByRG, Nothing, UnitName, Session, Int)

// Raw controller access: a page read into or written from a file
BRELMOXJ_NATIVE(TestUnitReady, Nothing, UnitName, Int)
BRELMOXJ_NATIVE(ModeSense, Nothing, UnitName, Int, Int, Int, Path)
BRELMOXJ_NATIVE(ModeSelect, Nothing, UnitName, Int, Int, Int, Path)
