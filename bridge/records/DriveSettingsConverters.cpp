// The converters of drive settings and spin-down, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/records/DriveSettings.h"
#include "bridge/records/DriveSettingsConverters.h"

// Each line defines, by macro, the converter named first for the record named second. FROM_JAVA
// lines fill a C record from a Java object, and TO_JAVA lines build a Java object from one. The
// names must match DriveSettingsConverters.h, whose extern "C" declarations, included above, give
// these definitions C linkage.
BRELMOXJ_FROM_JAVA(make_DiskDriveRestoration, DiskDriveRestoration)
BRELMOXJ_TO_JAVA(make_java_DiskDriveRestoration, DiskDriveRestoration)
BRELMOXJ_FROM_JAVA(make_Threshold, Threshold)
BRELMOXJ_TO_JAVA(make_java_Threshold, Threshold)
BRELMOXJ_FROM_JAVA(make_WarningInfo, WarningInfo)
BRELMOXJ_TO_JAVA(make_java_WarningInfo, WarningInfo)
BRELMOXJ_FROM_JAVA(make_DriveResponseDiag, DriveResponseDiag)
BRELMOXJ_TO_JAVA(make_java_DriveResponseDiag, DriveResponseDiag)
BRELMOXJ_FROM_JAVA(make_SpinDownUpRGInfo, SpinDownUpRGInfo)
BRELMOXJ_TO_JAVA(make_java_SpinDownUpRGInfo, SpinDownUpRGInfo)
BRELMOXJ_FROM_JAVA(make_SpinDownUpLuInfo, SpinDownUpLuInfo)
BRELMOXJ_TO_JAVA(make_java_SpinDownUpLuInfo, SpinDownUpLuInfo)
BRELMOXJ_FROM_JAVA(make_SpinDownUpInformation, SpinDownUpInformation)
BRELMOXJ_TO_JAVA(make_java_SpinDownUpInformation, SpinDownUpInformation)
