// Snapshot pools and virtual volumes, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Pools.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Each line declares the native of that name through the shared shapes. The result shape comes
// first, then the arguments in order. Out<PoolInfo> returns the library's record built as a Java
// object, and Nothing returns no value.
BRELMOXJ_NATIVE(GetPoolInformation, Out<PoolInfo>, UnitName, Session)
BRELMOXJ_NATIVE(ChangePoolInformation, Nothing, UnitName, Session, In<ChgPoolInfo>)
BRELMOXJ_NATIVE(PoolLUAdd, Nothing, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(PoolLUAddList, Nothing, UnitName, Session, Int, Int, In<PoolLuAddList>)
BRELMOXJ_NATIVE(PoolLUAllDelete, Nothing, UnitName, Session, Int, Int)
BRELMOXJ_NATIVE(CreateVVOL, Nothing, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(DeleteVVOL, Nothing, UnitName, Session, Int, Int)
