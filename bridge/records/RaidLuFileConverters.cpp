// The converters of the RAID-group/LU file's records, both directions of both.
#include "bridge/kit/Engine.h"
#include "bridge/records/RaidLuFile.h"
#include "bridge/records/RaidLuFileConverters.h"

BRELMOXJ_FROM_JAVA(make_SpareDisk, SpareDisk)
BRELMOXJ_TO_JAVA(make_java_SpareDisk, SpareDisk)
BRELMOXJ_FROM_JAVA(make_RaidLUInformation, RaidLUInformation)
BRELMOXJ_TO_JAVA(make_java_RaidLUInformation, RaidLUInformation)
