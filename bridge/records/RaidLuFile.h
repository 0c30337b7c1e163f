// The RAID-group/LU list of a QV700 read back from its file: the records of its
// import native. Nested and element results stay unexamined, as the volume records'.
#ifndef BRELMOXJ_RECORDS_RAID_LU_FILE_H
#define BRELMOXJ_RECORDS_RAID_LU_FILE_H

#include "bridge/kit/Declare.h"
#include "bridge/records/Volumes.h"

#include <brelmox/configfiles.h>

// clang-format off
BRELMOXJ_RECORD(SpareDisk, NotExamined,
    BJ(I32, unit_no), BJ(I32, hdu_no))
BRELMOXJ_RECORD(RaidLUInformation, NotExamined,
    BJ_SUB(Nested, rgparam, RaidGroupInformation), BJ_SUB(Records, luparam, LogicalUnit), BJ(I32, spare_count),
    BJ_SUB(Records, spareinfo, SpareDisk))
// clang-format on

#endif // BRELMOXJ_RECORDS_RAID_LU_FILE_H
