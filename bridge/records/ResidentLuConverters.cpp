// The converters of cache-resident and differential-management LUs, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/records/ResidentLu.h"
#include "bridge/records/ResidentLuConverters.h"

BRELMOXJ_FROM_JAVA(make_TurboLu_info, TurboLu_info)
BRELMOXJ_TO_JAVA(make_java_TurboLu_info, TurboLu_info)
BRELMOXJ_FROM_JAVA(make_TurboLu, TurboLu)
BRELMOXJ_TO_JAVA(make_java_TurboLu, TurboLu)
BRELMOXJ_FROM_JAVA(make_DMLUDetail, DMLUDetail)
BRELMOXJ_TO_JAVA(make_java_DMLUDetail, DMLUDetail)
BRELMOXJ_FROM_JAVA(make_DMLUInformation, DMLUInformation)
BRELMOXJ_TO_JAVA(make_java_DMLUInformation, DMLUInformation)
