// Drive maintenance settings and spin-down: the records of their natives.
#ifndef BRELMOXJ_RECORDS_DRIVE_SETTINGS_H
#define BRELMOXJ_RECORDS_DRIVE_SETTINGS_H

#include "bridge/kit/Declare.h"

#include <brelmox/status.h>

// clang-format off
BRELMOXJ_RECORD(DiskDriveRestoration, NotExamined,
    BJ(I32, mode), BJ(I32, restoration), BJ(I32, dynamic_sparing), BJ(I32, interval), BJ(I32, unit_size), BJ(I32, sparemode), BJ(I32, no_copyback_allunit))
BRELMOXJ_RECORD(Threshold, NotExamined,
    BJ(I32, mechanical_recover), BJ(I32, mechanical_unrecover), BJ(I32, media_recover), BJ(I32, media_unrecover), BJ(I32, read_write_recover), BJ(I32, read_write_unrecover), BJ(I32, drive_recover), BJ(I32, drive_unrecover), BJ(I32, controller_recover), BJ(I32, controller_unrecover), BJ(I32, scsi_recover), BJ(I32, scsi_unrecover), BJ(I32, correctable_error), BJ(I32, uncorrectable_error))
BRELMOXJ_RECORD(WarningInfo, NotExamined,
    BJ(I32, report_mode))
BRELMOXJ_RECORD(DriveResponseDiag, NotExamined,
    BJ(I32, valid), BJ(I32, set_mode), BJ(I32, mode), BJ(I32, threshold), BJ(I32, sata_diag), BJ(I32, autodiag_threshold))
BRELMOXJ_RECORD(SpinDownUpRGInfo, NotExamined,
    BJ(I32, rgnum), BJ(I32, rg_power_saving_status), BJ(I32, rg_power_saving), BJ(I32, spin_down_count), BJ(I32, spin_error))
BRELMOXJ_RECORD(SpinDownUpLuInfo, NotExamined,
    BJ(I32, lun), BJ(I32, lu_power_saving), BJ(I32, lu_power_saving_detail))
BRELMOXJ_RECORD(SpinDownUpInformation, NotExamined,
    BJ(I32, rg_count), BJ_SUB(Records, rg, SpinDownUpRGInfo), BJ(I32, lu_count), BJ_SUB(Records, lu, SpinDownUpLuInfo))
// clang-format on

#endif // BRELMOXJ_RECORDS_DRIVE_SETTINGS_H
