// The converters of pools and virtual volumes, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/records/Pools.h"
#include "bridge/records/PoolsConverters.h"

// Each pair converts one Pools.h record both ways. PoolInfo nests PoolCtlInfo records, which in
// turn nest PoolDetailInfo records, so converting PoolInfo runs through all three declarations.
BRELMOXJ_FROM_JAVA(make_PoolDetailInfo, PoolDetailInfo)
BRELMOXJ_TO_JAVA(make_java_PoolDetailInfo, PoolDetailInfo)
BRELMOXJ_FROM_JAVA(make_PoolCtlInfo, PoolCtlInfo)
BRELMOXJ_TO_JAVA(make_java_PoolCtlInfo, PoolCtlInfo)
BRELMOXJ_FROM_JAVA(make_PoolInfo, PoolInfo)
BRELMOXJ_TO_JAVA(make_java_PoolInfo, PoolInfo)
BRELMOXJ_FROM_JAVA(make_PoolLuAddList, PoolLuAddList)
BRELMOXJ_TO_JAVA(make_java_PoolLuAddList, PoolLuAddList)
BRELMOXJ_FROM_JAVA(make_ChgPoolInfo, ChgPoolInfo)
BRELMOXJ_TO_JAVA(make_java_ChgPoolInfo, ChgPoolInfo)
