// The converters of the whole-array record.
#include "bridge/kit/Engine.h"
#include "bridge/records/AllInformation.h"
#include "bridge/records/AllInformationConverters.h"

BRELMOXJ_FROM_JAVA(make_ArrayAllInformation, ArrayAllInformation)
BRELMOXJ_TO_JAVA(make_java_ArrayAllInformation, ArrayAllInformation)
