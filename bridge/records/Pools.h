// Snapshot pools and virtual volumes: the records of their natives.
#ifndef BRELMOXJ_RECORDS_POOLS_H
#define BRELMOXJ_RECORDS_POOLS_H

#include "bridge/kit/Declare.h"

#include <brelmox/snapshot.h>

// clang-format off
BRELMOXJ_RECORD(PoolDetailInfo, NotExamined,
    BJ(I32, pool_no), BJ(I32, pool_status), BJ(I32, allcapa_h), BJ(I32, allcapa_l), BJ(I32, usedcapa_h), BJ(I32, usedcapa_l), BJ(I32, used_rate), BJ(I32, threshold), BJ(I32, lu_count), BJ(Ints, lu))
BRELMOXJ_RECORD(PoolCtlInfo, NotExamined,
    BJ(I32, pool_enable_count), BJ_SUB(Records, pool, PoolDetailInfo))
BRELMOXJ_RECORD(PoolInfo, NotExamined,
    BJ_SUB(Records, ctl, PoolCtlInfo))
BRELMOXJ_RECORD(PoolLuAddList, NotExamined,
    BJ(I32, lu_count), BJ(Ints, lu))
BRELMOXJ_RECORD(ChgPoolInfo, NotExamined,
    BJ(I32, ctl_no), BJ(I32, pool_no), BJ(I32, poolinfo_chg_index), BJ(I32, threshold))
// clang-format on

#endif // BRELMOXJ_RECORDS_POOLS_H
