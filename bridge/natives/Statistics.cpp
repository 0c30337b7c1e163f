// The maintenance statistics of both controllers as one object; request passes
// unchanged.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Statistics.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

BRELMOXJ_NATIVE(GetStatisticalInformation, Out<StatisticalInformation>, UnitName, Session, Int)
