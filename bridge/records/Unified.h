// Unified LUs and the coupling list: the records of their natives.
#ifndef BRELMOXJ_RECORDS_UNIFIED_H
#define BRELMOXJ_RECORDS_UNIFIED_H

#include "bridge/kit/Declare.h"

#include <brelmox/unified.h>

// clang-format off
BRELMOXJ_RECORD(IntegrationLUSet, NotExamined,
    BJ(I32, operation), BJ(I32, parent_lun), BJ(I32, child_lun), BJ(I32, child_count), BJ(Ints, child_lu))
BRELMOXJ_RECORD(UniteLU, NotExamined,
    BJ(I32, unite_info), BJ(I32, status), BJ(I32, capacity), BJ(I32, child_lu_count), BJ(Ints, child_lun))
BRELMOXJ_RECORD(IntegrationLUInfo, NotExamined,
    BJ_SUB(Records, unite_info, UniteLU))
BRELMOXJ_RECORD(UniteLU2, NotExamined,
    BJ(I32, unite_info), BJ(I32, status), BJ(I32, capacity), BJ(I32, child_lu_count), BJ(I32, next_lun))
BRELMOXJ_RECORD(IntegrationLUInfo2, NotExamined,
    BJ(I32, parent_count), BJ(Ints, parent_lu), BJ_SUB(Records, unite_info, UniteLU2))
BRELMOXJ_RECORD(CouplingLU, NotExamined,
    BJ(I32, primary_stat), BJ(I32, second_stat), BJ(I32, primary_lu), BJ(I32, second_lu), BJ(I32, primary_switch_stat), BJ(I32, second_switch_stat), BJ(I32, mirror_no))
BRELMOXJ_RECORD(CouplingInfo, NotExamined,
    BJ(I32, coupling_num), BJ_SUB(Records, coupling, CouplingLU))
// clang-format on

#endif // BRELMOXJ_RECORDS_UNIFIED_H
