// The host-group parameter tables: identifiers with their names, and the option values of each combination.
#ifndef BRELMOXJ_RECORDS_HOST_PARAMETERS_H
#define BRELMOXJ_RECORDS_HOST_PARAMETERS_H

#include "bridge/kit/Declare.h"
#include "bridge/records/HostGroups.h"

#include <brelmox/host.h>
#include <brelmox/hostparams.h>

// clang-format off
BRELMOXJ_RECORD(PlatFormID, NotExamined,
    BJ(I32, platform_id), BJ(NamedBytes, platform_name))
BRELMOXJ_RECORD(AlternatePathID, NotExamined,
    BJ(I32, alternate_path_id), BJ(NamedBytes, alternate_path_name))
BRELMOXJ_RECORD(FailOverID, NotExamined,
    BJ(I32, failover_id), BJ(NamedBytes, failover_name))
BRELMOXJ_RECORD(SpecialModeID, NotExamined,
    BJ(I32, specialmode_id), BJ(NamedBytes, specialmode_name))
BRELMOXJ_RECORD(HGParameterID, NotExamined,
    BJ(I32, plat_id_count), BJ_SUB(Records, platform, PlatFormID), BJ(I32, altpath_id_count), BJ_SUB(Records, alternatepath, AlternatePathID), BJ(I32, fail_id_count), BJ_SUB(Records, failover, FailOverID), BJ(I32, special_id_count), BJ_SUB(Records, specialmode, SpecialModeID))
BRELMOXJ_RECORD(FailoverInfo, NotExamined,
    BJ(I32, failover_id), BJ_SUB(Nested, hgoptinfo, HGOptionInfo))
BRELMOXJ_RECORD(AlternatePathInfo, NotExamined,
    BJ(I32, alternate_path_id), BJ(I32, failover_count), BJ_SUB(Records, failinfo, FailoverInfo))
BRELMOXJ_RECORD(PlatformInfo, NotExamined,
    BJ(I32, platform_id), BJ(I32, alternate_path_count), BJ_SUB(Records, altpathinfo, AlternatePathInfo))
BRELMOXJ_RECORD(SpecialmodeInfo, NotExamined,
    BJ(I32, specialmode_id), BJ_SUB(Nested, hgoptinfo, HGOptionInfo))
BRELMOXJ_RECORD(HGParameterList, NotExamined,
    BJ(I32, platform_count), BJ_SUB(Records, platinfo, PlatformInfo), BJ(I32, special_mode_count), BJ_SUB(Records, specialinfo, SpecialmodeInfo))
// clang-format on

#endif // BRELMOXJ_RECORDS_HOST_PARAMETERS_H
