// The converters of the microprogram and enclosure firmware records: C to Java for
// every record, Java to C for the download option (the only one a native reads).
#include "bridge/kit/Engine.h"
#include "bridge/records/Firmware.h"
#include "bridge/records/FirmwareConverters.h"

BRELMOXJ_TO_JAVA(make_java_MicroFileInformation, MicroFileInformation)
BRELMOXJ_TO_JAVA(make_java_MicroReplaceInformation, MicroReplaceInformation)
BRELMOXJ_TO_JAVA(make_java_ENCDownloadOption, ENCDownloadOption)
BRELMOXJ_FROM_JAVA(make_ENCDownloadOption, ENCDownloadOption)
BRELMOXJ_TO_JAVA(make_java_ENCReplaceTime, ENCReplaceTime)
BRELMOXJ_TO_JAVA(make_java_ENCRevision, ENCRevision)
BRELMOXJ_TO_JAVA(make_java_ENCMicroRevision, ENCMicroRevision)
BRELMOXJ_TO_JAVA(make_java_ENCStatus, ENCStatus)
BRELMOXJ_TO_JAVA(make_java_ENCUnitStatus, ENCUnitStatus)
BRELMOXJ_TO_JAVA(make_java_ENCCTUStatus, ENCCTUStatus)
BRELMOXJ_TO_JAVA(make_java_ENCMicroInformation, ENCMicroInformation)
BRELMOXJ_TO_JAVA(make_java_ENCStatusList, ENCStatusList)
