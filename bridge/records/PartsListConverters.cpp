// The converters of the parts list, both directions of both records.
#include "bridge/kit/Engine.h"
#include "bridge/records/PartsList.h"
#include "bridge/records/PartsListConverters.h"

BRELMOXJ_FROM_JAVA(make_VendorInfo, VendorInfo)
BRELMOXJ_TO_JAVA(make_java_VendorInfo, VendorInfo)
BRELMOXJ_FROM_JAVA(make_PartsList, PartsList)
BRELMOXJ_TO_JAVA(make_java_PartsList, PartsList)
