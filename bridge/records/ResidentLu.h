// Cache-resident LUs and differential-management LUs: the records of their natives.
#ifndef BRELMOXJ_RECORDS_RESIDENT_LU_H
#define BRELMOXJ_RECORDS_RESIDENT_LU_H

#include "bridge/kit/Declare.h"

#include <brelmox/maintenance.h>

// clang-format off
BRELMOXJ_RECORD(TurboLu_info, NotExamined,
    BJ(I32, current_status), BJ(I32, current_assign), BJ(I32, current_lun), BJ(I32, reserve_assign), BJ(I32, reserve_lun))
BRELMOXJ_RECORD(TurboLu, NotExamined,
    BJ_SUB(Records, ctl, TurboLu_info))
BRELMOXJ_RECORD(DMLUDetail, NotExamined,
    BJ(I32, dmlu_valid), BJ(I32, set_valid), BJ(I32, dmlu_lu))
BRELMOXJ_RECORD(DMLUInformation, NotExamined,
    BJ(I32, mode), BJ(I32, dmlu_count), BJ_SUB(Records, dmlu, DMLUDetail))
// clang-format on

#endif // BRELMOXJ_RECORDS_RESIDENT_LU_H
