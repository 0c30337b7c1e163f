// The RAID-group and logical-unit converters, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/records/VolumeConverters.h"
#include "bridge/records/Volumes.h"

// Each record gets two lines: BRELMOXJ_FROM_JAVA defines the make_X reader and BRELMOXJ_TO_JAVA
// the make_java_X builder declared in VolumeConverters.h, both driven by the record of the same
// name in Volumes.h. Element records such as RgDetail, CreateRgDrive and AreaInfo get their own
// pairs because RaidGroupInformation, CreateRaidGroup and RGAreaInformation hold lists of them.
BRELMOXJ_FROM_JAVA(make_RaidGroup, RaidGroup)
BRELMOXJ_TO_JAVA(make_java_RaidGroup, RaidGroup)
BRELMOXJ_FROM_JAVA(make_RgDetail, RgDetail)
BRELMOXJ_TO_JAVA(make_java_RgDetail, RgDetail)
BRELMOXJ_FROM_JAVA(make_RgDriveInfo, RgDriveInfo)
BRELMOXJ_TO_JAVA(make_java_RgDriveInfo, RgDriveInfo)
BRELMOXJ_FROM_JAVA(make_RaidGroupInformation, RaidGroupInformation)
BRELMOXJ_TO_JAVA(make_java_RaidGroupInformation, RaidGroupInformation)
BRELMOXJ_FROM_JAVA(make_CreateRgDrive, CreateRgDrive)
BRELMOXJ_TO_JAVA(make_java_CreateRgDrive, CreateRgDrive)
BRELMOXJ_FROM_JAVA(make_CreateRaidGroup, CreateRaidGroup)
BRELMOXJ_TO_JAVA(make_java_CreateRaidGroup, CreateRaidGroup)
BRELMOXJ_FROM_JAVA(make_AreaInfo, AreaInfo)
BRELMOXJ_TO_JAVA(make_java_AreaInfo, AreaInfo)
BRELMOXJ_FROM_JAVA(make_RGAreaInformation, RGAreaInformation)
BRELMOXJ_TO_JAVA(make_java_RGAreaInformation, RGAreaInformation)
BRELMOXJ_FROM_JAVA(make_DriveReconstructInformation, DriveReconstructInformation)
BRELMOXJ_TO_JAVA(make_java_DriveReconstructInformation, DriveReconstructInformation)
BRELMOXJ_FROM_JAVA(make_LogicalUnit, LogicalUnit)
BRELMOXJ_TO_JAVA(make_java_LogicalUnit, LogicalUnit)
BRELMOXJ_FROM_JAVA(make_LUReallocInfo, LUReallocInfo)
BRELMOXJ_TO_JAVA(make_java_LUReallocInfo, LUReallocInfo)
