// The alert records: e-mail settings, the external program, the SNMP agent texts and
// the alert-check account.
#ifndef BRELMOXJ_RECORDS_ALERTS_H
#define BRELMOXJ_RECORDS_ALERTS_H

#include "bridge/kit/Declare.h"

#include <brelmox/admin.h>

// clang-format off
// Java to C reads rows 0 to min(length, 20) - 1 of `to`; C to Java is hand-written
// (make_java_EmailInfo: a String[100] holding the first tonum rows).
BRELMOXJ_RECORD(EmailInfo, AtOnce,
    BJ(I32, on_off), BJ(Text, domain), BJ(Text, smtp), BJ(Text, from), BJ(I32, tonum), BJ(TextTable, to))
BRELMOXJ_RECORD(ExProgramInfo, AtOnce,
    BJ(I32, on_off), BJ(I32, exec_mode), BJ(Text, program_name))
BRELMOXJ_RECORD(ExProgramDirect, AtOnce,
    BJ(Text, program_name), BJ(Text, program_arg))
BRELMOXJ_RECORD(SnmpConfigInformation, AtOnce,
    BJ(I32, set_valid), BJ(Text, conf), BJ(Text, name))
BRELMOXJ_RECORD(AlertCheckUser, AtOnce,
    BJ(Text, user_id), BJ(Text, passwd), BJ(I32, account_enable))
// clang-format on

#endif // BRELMOXJ_RECORDS_ALERTS_H
