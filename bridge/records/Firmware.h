// Microprogram and enclosure firmware: the records of their natives.
#ifndef BRELMOXJ_RECORDS_FIRMWARE_H
#define BRELMOXJ_RECORDS_FIRMWARE_H

#include "bridge/kit/Declare.h"

#include <brelmox/firmware.h>

// Any nested record that cannot be built makes the whole result null (AtOnce).
// clang-format off
BRELMOXJ_RECORD(MicroFileInformation, AtOnce,
    BJ(Text, micro), BJ(I32, valid), BJ(I32, booting_wait))
BRELMOXJ_RECORD(MicroReplaceInformation, AtOnce,
    BJ(I32, valid), BJ(I32, WaitCancelreq), BJ(I32, ReplaceCTL))
BRELMOXJ_RECORD(ENCDownloadOption, AtOnce,
    BJ(I32, auto_download_mode))
BRELMOXJ_RECORD(ENCReplaceTime, AtOnce,
    BJ(I32, year), BJ(I32, month), BJ(I32, day), BJ(I32, hour), BJ(I32, minute), BJ(I32, second))
BRELMOXJ_RECORD(ENCRevision, AtOnce,
    BJ(I32, valid_index), BJ(Text, rev_main), BJ(Text, rev_boot), BJ(Text, rev_ectl), BJ(Text, rev_rtr), BJ(Text, rev_ses))
BRELMOXJ_RECORD(ENCMicroRevision, AtOnce,
    BJ_SUB(Nested, bas_rev, ENCRevision), BJ_SUB(Nested, ext_rev, ENCRevision), BJ_SUB(Records, ext_rev_plus, ENCRevision))
BRELMOXJ_RECORD(ENCMicroInformation, AtOnce,
    BJ(I32, qv_type), BJ(I32, device_type), BJ(I32, micro_type), BJ_SUB(Nested, read_rev, ENCMicroRevision))
BRELMOXJ_RECORD(ENCStatus, AtOnce,
    BJ(I32, status), BJ_SUB(Nested, enc_rev, ENCRevision))
BRELMOXJ_RECORD(ENCUnitStatus, AtOnce,
    BJ_SUB(Records, enc, ENCStatus))
BRELMOXJ_RECORD(ENCCTUStatus, AtOnce,
    BJ_SUB(Records, enc, ENCStatus))
BRELMOXJ_RECORD(ENCStatusList, AtOnce,
    BJ_SUB(Nested, download_rev, ENCMicroRevision), BJ(I32, exec_status), BJ_SUB(Nested, start_time, ENCReplaceTime),
    BJ_SUB(Nested, now_time, ENCReplaceTime), BJ(I32, replacetime_min), BJ(I32, replacetime_max), BJ(I32, validCTU),
    BJ_SUB(Nested, ctu, ENCCTUStatus), BJ_SUB(Records, unit, ENCUnitStatus))
// clang-format on

#endif // BRELMOXJ_RECORDS_FIRMWARE_H
