// The converters of host-group parameter tables: both directions of every record, but
// the identifier names, which travel C to Java only.
#include "bridge/kit/Engine.h"
#include "bridge/records/HostParameters.h"
#include "bridge/records/HostParametersConverters.h"

BRELMOXJ_TO_JAVA(make_java_PlatFormID, PlatFormID)
BRELMOXJ_TO_JAVA(make_java_AlternatePathID, AlternatePathID)
BRELMOXJ_TO_JAVA(make_java_FailOverID, FailOverID)
BRELMOXJ_TO_JAVA(make_java_SpecialModeID, SpecialModeID)
BRELMOXJ_TO_JAVA(make_java_HGParameterID, HGParameterID)
BRELMOXJ_FROM_JAVA(make_FailoverInfo, FailoverInfo)
BRELMOXJ_TO_JAVA(make_java_FailoverInfo, FailoverInfo)
BRELMOXJ_FROM_JAVA(make_AlternatePathInfo, AlternatePathInfo)
BRELMOXJ_TO_JAVA(make_java_AlternatePathInfo, AlternatePathInfo)
BRELMOXJ_FROM_JAVA(make_PlatformInfo, PlatformInfo)
BRELMOXJ_TO_JAVA(make_java_PlatformInfo, PlatformInfo)
BRELMOXJ_FROM_JAVA(make_SpecialmodeInfo, SpecialmodeInfo)
BRELMOXJ_TO_JAVA(make_java_SpecialmodeInfo, SpecialmodeInfo)
BRELMOXJ_FROM_JAVA(make_HGParameterList, HGParameterList)
BRELMOXJ_TO_JAVA(make_java_HGParameterList, HGParameterList)
