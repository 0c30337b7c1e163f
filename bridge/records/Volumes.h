// RAID groups and logical units: the records of the volume natives. Their builders
// leave nested and element results unexamined; the natives still refuse a record that
// was not read whole.
#ifndef BRELMOXJ_RECORDS_VOLUMES_H
#define BRELMOXJ_RECORDS_VOLUMES_H

#include "bridge/kit/Declare.h"

#include <brelmox/maintenance.h>
#include <brelmox/volumes.h>

// clang-format off
BRELMOXJ_RECORD(RaidGroup, NotExamined,
    BJ(I32, rgnum), BJ(I32, level), BJ(I32, port), BJ(I32, row), BJ(I32, width), BJ(I32, depth),
    BJ(I32, minimum_capa), BJ(I32, lastLBASet), BJ(I32, lastLBA), BJ(I32, rest_h), BJ(I32, rest),
    BJ(I32, lumaxcapa), BJ(I32, unit_type), BJ(I32, unit_type_sub_code))

BRELMOXJ_RECORD(RgDetail, NotExamined,
    BJ(I32, valid_index), BJ(I32, rgnum), BJ(I32, level), BJ(I32, start_unit_no), BJ(I32, start_hdu_no),
    BJ(I32, parity_hdu_count), BJ(I32, parity_count), BJ(I32, minimum_capa), BJ(I32, total_capa_h),
    BJ(I32, total_capa_l), BJ(I32, rest_capa_h), BJ(I32, rest_capa_l), BJ(I32, rg_type))

BRELMOXJ_RECORD(RgDriveInfo, NotExamined,
    BJ(I32, valid_index), BJ(I32, next_unit_no), BJ(I32, next_hdu_no), BJ(I32, paritygroup_no))

BRELMOXJ_RECORD(RaidGroupInformation, NotExamined,
    BJ(I32, rg_count), BJ_SUB(Records, rg, RgDetail), BJ_SUB(Records, rgdrv, RgDriveInfo))

BRELMOXJ_RECORD(CreateRgDrive, NotExamined,
    BJ(I32, unit_no), BJ(I32, hdu_no))

BRELMOXJ_RECORD(CreateRaidGroup, NotExamined,
    BJ(I32, create_mode), BJ(I32, rgnum), BJ(I32, level), BJ(I32, drive_type), BJ(I32, drive_capa),
    BJ(I32, parity_hdu_count), BJ(I32, parity_count), BJ_SUB(Records, rgdrv, CreateRgDrive))

BRELMOXJ_RECORD(AreaInfo, NotExamined,
    BJ(I32, areakind), BJ(I32, lun), BJ(I32, befor_lun), BJ(I32, area_capa_h), BJ(I32, area_capa_l))

BRELMOXJ_RECORD(RGAreaInformation, NotExamined,
    BJ(I32, rgnum), BJ(I32, lumaxcapa), BJ(I32, area_count), BJ_SUB(Records, area, AreaInfo))

BRELMOXJ_RECORD(DriveReconstructInformation, NotExamined,
    BJ(I32, valid), BJ(I32, status_code), BJ(I32, progress_ratio), BJ(I32, hdu_no), BJ(I32, unit_no))

BRELMOXJ_RECORD(LogicalUnit, NotExamined,
    BJ(I32, luNumber), BJ(I32, rgNumber), BJ(I32, raid_level), BJ(I32, staging), BJ(I32, capacity),
    BJ(I32, befor_lun), BJ(I32, cachepart_no), BJ(I32, pair_cachepart_valid), BJ(I32, pair_cachepart_no),
    BJ(I32, current_cachepart_no), BJ(I32, stripe), BJ(I32, lu_use_type), BJ(I32, defaultCTL),
    BJ(I32, currentCTL), BJ(I32, status), BJ(I32, hostblock), BJ(I32, lu_valid), BJ(I32, qf_status),
    BJ(I32, correction_status), BJ(I32, rg_last_lu), BJ(I32, unit_type), BJ(I32, unit_type_sub_code))

BRELMOXJ_RECORD(LUReallocInfo, NotExamined,
    BJ(I32, lun), BJ(I32, lusize), BJ(I32, newlun))
// clang-format on

#endif // BRELMOXJ_RECORDS_VOLUMES_H
