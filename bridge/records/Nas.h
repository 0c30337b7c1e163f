// NAS node controllers: the records of their natives. The flag lists (one byte per
// NNC) are int[] in Java, sign-extended; every record array holds four elements.
#ifndef BRELMOXJ_RECORDS_NAS_H
#define BRELMOXJ_RECORDS_NAS_H

#include "bridge/kit/Declare.h"

#include <brelmox/firmware.h>
#include <brelmox/nas.h>

// clang-format off
BRELMOXJ_RECORD(NNCLANInformationDetail, AtOnce,
    BJ(I32, valid_index), BJ(Text, ip_address), BJ(Text, subnet), BJ(I32, mtu), BJ(I32, negotiation), BJ(I32, set_status))
BRELMOXJ_RECORD(NNCLANInformation, AtOnce,
    BJ(SmallInts, nnclaninfo_valid), BJ(I32, set_valid), BJ_SUB(Records, current_info, NNCLANInformationDetail),
    BJ_SUB(Records, set_info, NNCLANInformationDetail))
BRELMOXJ_RECORD(NASSystemLU, AtOnce,
    BJ(I32, systemDisk), BJ(I32, dumpVolume), BJ(I32, otherSystemDisk), BJ(I32, otherDumpVolume), BJ(I32, nasCommandDevice),
    BJ(I32, nasCommandDevice2), BJ(I32, dumpWork), BJ(I32, systemVolume), BJ(I32, volumeBackup1), BJ(I32, volumeBackup2))
BRELMOXJ_RECORD(NASSystemLUSize, AtOnce,
    BJ(I32, systemDisk), BJ(I32, dumpVolume), BJ(I32, otherSystemDisk), BJ(I32, otherDumpVolume), BJ(I32, nasCommandDevice),
    BJ(I32, nasCommandDevice2), BJ(I32, dumpWork), BJ(I32, systemVolume), BJ(I32, volumeBackup1), BJ(I32, volumeBackup2))
BRELMOXJ_RECORD(NASSystemLUAll, AtOnce,
    BJ(SmallInts, systemlu_valid), BJ_SUB(Records, systemlu, NASSystemLU), BJ_SUB(Nested, systemlu_minsize, NASSystemLUSize))
BRELMOXJ_RECORD(NASUserLU, AtOnce,
    BJ(Ints, lu))
BRELMOXJ_RECORD(NASUserLUAll, AtOnce,
    BJ(SmallInts, userlu_valid), BJ_SUB(Records, userlu, NASUserLU))
BRELMOXJ_RECORD(NNCBiosRevision, AtOnce,
    BJ(Text, nncbiosrevision))
BRELMOXJ_RECORD(NNCBiosRevisionList, AtOnce,
    BJ(Ints, mount), BJ_SUB(Records, nnc, NNCBiosRevision))
BRELMOXJ_RECORD(NNCBiosDownloadStatus, AtOnce,
    BJ(I32, downloadStatus), BJ(I32, errorInfo))
BRELMOXJ_RECORD(NASOSControl, AtOnce,
    BJ(I32, control), BJ(Text, bootopt))
BRELMOXJ_RECORD(NASOSStatus, AtOnce,
    BJ(I32, valid_index), BJ(I32, nasosstatus))
BRELMOXJ_RECORD(NASOSStatusList, AtOnce,
    BJ(Ints, mount), BJ_SUB(Records, nnc, NASOSStatus))
BRELMOXJ_RECORD(NNCUpgradeStatus, AtOnce,
    BJ(I32, nncUpgradeStatus))
BRELMOXJ_RECORD(NNCUpgradeStatusList, AtOnce,
    BJ_SUB(Records, nnc_status, NNCUpgradeStatus))
// ip_addr: read within its four bytes, at most three bytes of text written back.
BRELMOXJ_RECORD(NASManageLanDetail, AtOnce,
    BJ(I32, mount), BJ(Text, ip_addr))
BRELMOXJ_RECORD(NASManageLANInfo, AtOnce,
    BJ_SUB(Records, nnc, NASManageLanDetail))
// clang-format on

#endif // BRELMOXJ_RECORDS_NAS_H
