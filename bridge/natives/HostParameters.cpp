// The host-group parameter tables, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/HostParameters.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

BRELMOXJ_NATIVE(GetHGParameterID, Out<HGParameterID>, UnitName, Session, Int)
BRELMOXJ_NATIVE(GetHGParameterList, Out<HGParameterList>, UnitName, Session)
