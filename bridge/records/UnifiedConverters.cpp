// The converters of unified and coupled LUs, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/records/Unified.h"
#include "bridge/records/UnifiedConverters.h"

// Each macro line defines one converter declared in UnifiedConverters.h, either a Java-to-C reader
// or a C-to-Java builder, from the record's field list in Unified.h. UniteLU and UniteLU2 come
// before the records whose unite_info arrays hold them.
BRELMOXJ_FROM_JAVA(make_IntegrationLUSet, IntegrationLUSet)
BRELMOXJ_TO_JAVA(make_java_IntegrationLUSet, IntegrationLUSet)
BRELMOXJ_FROM_JAVA(make_UniteLU, UniteLU)
BRELMOXJ_TO_JAVA(make_java_UniteLU, UniteLU)
BRELMOXJ_FROM_JAVA(make_IntegrationLUInfo, IntegrationLUInfo)
BRELMOXJ_TO_JAVA(make_java_IntegrationLUInfo, IntegrationLUInfo)
BRELMOXJ_FROM_JAVA(make_UniteLU2, UniteLU2)
BRELMOXJ_TO_JAVA(make_java_UniteLU2, UniteLU2)
BRELMOXJ_FROM_JAVA(make_IntegrationLUInfo2, IntegrationLUInfo2)
BRELMOXJ_TO_JAVA(make_java_IntegrationLUInfo2, IntegrationLUInfo2)
BRELMOXJ_FROM_JAVA(make_CouplingLU, CouplingLU)
BRELMOXJ_TO_JAVA(make_java_CouplingLU, CouplingLU)
BRELMOXJ_FROM_JAVA(make_CouplingInfo, CouplingInfo)
BRELMOXJ_TO_JAVA(make_java_CouplingInfo, CouplingInfo)
