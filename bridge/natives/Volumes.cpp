// RAID groups and logical units, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Volumes.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// RAID groups
BRELMOXJ_NATIVE(GetRaidGroups, OutArray<RaidGroup[QV_RG_MAX]>, UnitName)
BRELMOXJ_NATIVE(RaidGroupAdd, Nothing, UnitName, In<RaidGroup>)
BRELMOXJ_NATIVE(RaidGroupExpand, Nothing, UnitName, In<RaidGroup>)
BRELMOXJ_NATIVE(RaidGroupDelete, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(RaidGroupAllDelete, Nothing, UnitName, Session)
BRELMOXJ_NATIVE(GetRaidGroupInformation, Out<RaidGroupInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetRGAreaInformation, Out<RGAreaInformation>, UnitName, Session, UInt)
BRELMOXJ_NATIVE(CreateRaidGroup, Nothing, UnitName, Session, In<CreateRaidGroup>)
// GetS with one input record: the description in, the capacity out.
BRELMOXJ_NATIVE(GetRaidGroupCreationCapacity, Out<RgDetail>, UnitName, Session, In<CreateRaidGroup>)
BRELMOXJ_NATIVE(DriveReconstructInformation, Out<DriveReconstructInformation>, UnitName, Session, Int, Int)

// Logical units
BRELMOXJ_NATIVE(GetLogicalUnit, OutArray<LogicalUnit[QV_LU_MAX]>, UnitName, Session)
BRELMOXJ_NATIVE(GetLogicalUnit1, Out<LogicalUnit>, UnitName, Session, Int)
BRELMOXJ_NATIVE(LogicalUnitAdd, Nothing, UnitName, Session, In<LogicalUnit>)
BRELMOXJ_NATIVE(LogicalUnitDelete, Nothing, UnitName)
BRELMOXJ_NATIVE(LogicalUnitDeleteAll, Nothing, UnitName)
BRELMOXJ_NATIVE(LogicalUnitDeleteByLUN, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(LogicalUnitExpand, Nothing, UnitName, Int, UInt)
BRELMOXJ_NATIVE(LogicalUnitChangeStaging, Nothing, UnitName, Session, Int, Int)
BRELMOXJ_NATIVE(LogicalUnitChangeCtl, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(LogicalUnitInvalid, Nothing, UnitName, Int)
BRELMOXJ_NATIVE(LogicalUnitRestore, Nothing, UnitName, Int)
BRELMOXJ_NATIVE(LogicalUnitRealloc, Nothing, UnitName, In<LUReallocInfo>)
BRELMOXJ_NATIVE(GetLastLogicalUnit, OutInt, UnitName)
