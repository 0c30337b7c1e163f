// Configuration files, the file import returning target IDs, and the parts list, one
// line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/FibrePorts.h"
#include "bridge/records/Network.h"
#include "bridge/records/PartsList.h"

#include <brelmox/admin.h>
#include <brelmox/configfiles.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Files without a session
BRELMOXJ_NATIVE(RgLuFileOutput, Nothing, UnitName, Path)
BRELMOXJ_NATIVE(SystemParamExport, Nothing, UnitName, Path, Int, Int)
BRELMOXJ_NATIVE(SystemParamImport, Nothing, UnitName, Path, Int)

// Files with a session
BRELMOXJ_NATIVE(RaidLuExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(ConfigExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(OnlineParamExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(OnlineParamImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(BootOptionExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(BootOptionImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(PartsListExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(NASLuExport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(NASLuImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(iSCSICHAPUserImport, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE(QVAuditLogExport, Nothing, UnitName, Session, Path)

// A file read into a record
BRELMOXJ_NATIVE(LoadQVUserLANInformation, Out<QVUserLANInformation>, UnitName, Session, Path)
BRELMOXJ_NATIVE(TargetIdImport, OutEach<TargetId[2]>, UnitName, Path)

// The parts list (the record cleared before the call)
BRELMOXJ_NATIVE(GetPartsList, Out<PartsList>, UnitName)
