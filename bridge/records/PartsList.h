// The parts list: the records of its native.
#ifndef BRELMOXJ_RECORDS_PARTS_LIST_H
#define BRELMOXJ_RECORDS_PARTS_LIST_H

#include "bridge/kit/Declare.h"

#include <brelmox/status.h>

// clang-format off
BRELMOXJ_RECORD(VendorInfo, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(Text, vendor), BJ(Text, product), BJ(Text, revision), BJ(Text, serial))
BRELMOXJ_RECORD(PartsList, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(Text, array_serial), BJ_SUB(Records, drive, VendorInfo),
    BJ_SUB(Records, connector, VendorInfo), BJ_SUB(Records, controller, VendorInfo), BJ_SUB(Records, unit, VendorInfo),
    BJ_SUB(Records, enc, VendorInfo))
// clang-format on

#endif // BRELMOXJ_RECORDS_PARTS_LIST_H
