// WWN tables, fibre-channel ports, target IDs and command devices, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/FibrePorts.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// WWN tables
BRELMOXJ_NATIVE(GetWWNInformation, Out<WWNInformation>, UnitName)
BRELMOXJ_NATIVE(SetWWNInformation, Nothing, UnitName, In<WWNInformation>)
BRELMOXJ_NATIVE(GetWWNHGInformation, Out<WWNHGInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetWWNHGInformation, Nothing, UnitName, Session, In<WWNHGInformation>)

// Fibre-channel ports: controller 0, then controller 1
BRELMOXJ_NATIVE(GetFibreInformation, OutEach<FibreInformation[2]>, UnitName, Session)
BRELMOXJ_NATIVE(SetFibreInformation, Nothing, UnitName, Session, In<FibreInformation>, In<FibreInformation>)

// Target IDs (the configuration in effect, then the reserved one) and command devices
BRELMOXJ_NATIVE(GetTargetId, OutEach<TargetId[2]>, UnitName, Int)
BRELMOXJ_NATIVE(SetTargetId, Nothing, UnitName, Int, In<TargetId>, Int)
BRELMOXJ_NATIVE(GetCommandDevice, Out<CommandDevice>, UnitName, Session)
BRELMOXJ_NATIVE(SetCommandDevice, Nothing, UnitName, Session, In<CommandDevice>)
