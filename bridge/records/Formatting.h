// LU formatting, quick format and parity correction: the records of their natives.
#ifndef BRELMOXJ_RECORDS_FORMATTING_H
#define BRELMOXJ_RECORDS_FORMATTING_H

#include "bridge/kit/Declare.h"

#include <brelmox/maintenance.h>
#include <brelmox/volumes.h>

// clang-format off
BRELMOXJ_RECORD(LuFormatStatus, NotExamined,
    BJ(I32, status), BJ(I32, percent), BJ(I32, err_code_sense_key), BJ(I32, err_code_sense_code))
BRELMOXJ_RECORD(LuFormatStatusList, NotExamined,
    BJ_SUB(Records, lu, LuFormatStatus))
BRELMOXJ_RECORD(FormatList, NotExamined,
    BJ(Block, lu))
BRELMOXJ_RECORD(FormatStatus, NotExamined,
    BJ(U8, entry), BJ(I32, status), BJ(I32, percent), BJ(I32, err_code_sense_key), BJ(I32, err_code_sense_code))
BRELMOXJ_RECORD(FormatStatusList, NotExamined,
    BJ(U8, mode), BJ(I32, totalpercent), BJ(I32, resttime), BJ_SUB(Records, lu, FormatStatus))
BRELMOXJ_RECORD(QuickFormatOption, NotExamined,
    BJ(I32, valid_index), BJ(I32, change_index), BJ(I32, priority_mode), BJ(I32, format_mode))
BRELMOXJ_RECORD(QuickFormatList, NotExamined,
    BJ(Block, lu))
BRELMOXJ_RECORD(QuickFormatStatus, NotExamined,
    BJ(U8, entry), BJ(I32, status), BJ(I32, percent), BJ(I32, waiting_number))
BRELMOXJ_RECORD(QuickFormatStatusList, NotExamined,
    BJ(I32, priority_mode), BJ(I32, format_mode), BJ_SUB(Records, lu, QuickFormatStatus))
BRELMOXJ_RECORD(ParityCorrectionList, NotExamined,
    BJ(I32, correction_mode), BJ(I32, lu_count), BJ(Ints, lu))
BRELMOXJ_RECORD(CorrectionLuStatus, NotExamined,
    BJ(I32, status), BJ(I32, percent), BJ(I32, waiting_number))
BRELMOXJ_RECORD(ParityCorrectionStatusList, NotExamined,
    BJ_SUB(Records, lu, CorrectionLuStatus))
// clang-format on

#endif // BRELMOXJ_RECORDS_FORMATTING_H
