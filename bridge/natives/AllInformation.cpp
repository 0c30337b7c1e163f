// The native of the whole-array read: every topic's state in one object.
#include "bridge/kit/Shapes.h"
#include "bridge/records/AllInformation.h"

#include <brelmox/allinfo.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

BRELMOXJ_NATIVE(GetAllInformation, Out<ArrayAllInformation>, UnitName, Session)
