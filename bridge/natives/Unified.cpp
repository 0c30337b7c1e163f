// Unified and coupled LUs, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Unified.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Natives for unified and coupled LUs: one sets a unified LU from an input record, three read
// records, and two of them take a session.
BRELMOXJ_NATIVE(SetIntegrationLU, Nothing, UnitName, Session, In<IntegrationLUSet>)
BRELMOXJ_NATIVE(IntegrationLUInfo, Out<IntegrationLUInfo>, UnitName)
BRELMOXJ_NATIVE(IntegrationLUInfo2, Out<IntegrationLUInfo2>, UnitName, Session)
BRELMOXJ_NATIVE(GetCouplingInfo, Out<CouplingInfo>, UnitName, Session)
