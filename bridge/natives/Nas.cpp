// Natives of the NAS node controllers (NNCs): LAN settings, system and user LUs, the
// NAS OS, the BIOS update, and the backup and upgrade state of the system LUs.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Nas.h"

#include <brelmox/firmware.h>
#include <brelmox/nas.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

namespace {

// The staged block count is unsigned in the library; Java gets its 32 bits.
int getNNCBiosDownloadCount(int *count) {
    unsigned int n = 0;
    const int rc = QV_GetNNCBiosDownloadCount(&n);
    *count = static_cast<int>(n);
    return rc;
}

} // namespace

// clang-format off
// LAN settings, system and user LUs, the NAS OS
BRELMOXJ_NATIVE(GetNNCLANInformation, Out<NNCLANInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetNNCLANInformation, Nothing, UnitName, Session, In<NNCLANInformation>)
BRELMOXJ_NATIVE(GetNASSystemLU, Out<NASSystemLUAll>, UnitName, Session)
BRELMOXJ_NATIVE(SetNASSystemLU, Nothing, UnitName, Session, Int, In<NASSystemLU>)
BRELMOXJ_NATIVE(GetNASUserLU, Out<NASUserLUAll>, UnitName, Session)
BRELMOXJ_NATIVE(SetNASUserLU, Nothing, UnitName, Session, Int, In<NASUserLU>)
BRELMOXJ_NATIVE(NASOSControl, Nothing, UnitName, Session, Int, In<NASOSControl>)
BRELMOXJ_NATIVE(GetNASOSStatusList, Out<NASOSStatusList>, UnitName, Session)

// The NNC BIOS update
BRELMOXJ_NATIVE(NNCBiosFileConcat, Nothing, UnitName, Session, Path)
BRELMOXJ_NATIVE0(CancelNNCBiosFileConcat, Nothing)
BRELMOXJ_NATIVE0(GetLocalNNCBiosRevision, Out<NNCBiosRevision>)
BRELMOXJ_NATIVE(GetNNCBiosRevisionList, Out<NNCBiosRevisionList>, UnitName, Session)
BRELMOXJ_NATIVE0_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1GetNNCBiosDownloadCount, getNNCBiosDownloadCount,
                    OutInt)
BRELMOXJ_NATIVE(PreparesNNCBiosDownload, Nothing, UnitName, Session, Int)
BRELMOXJ_NATIVE(NNCBiosDownload, Nothing, UnitName, Session, Int, UInt)
BRELMOXJ_NATIVE(GetNNCBiosDownloadStatus, Out<NNCBiosDownloadStatus>, UnitName, Session, Int)

// Backup, restore and upgrade state of the system LUs (an NNC mask each)
BRELMOXJ_NATIVE(BackupNASSystemLU, Nothing, UnitName, Session, UInt)
BRELMOXJ_NATIVE(RestoreNASSystemLU, Nothing, UnitName, Session, UInt)
BRELMOXJ_NATIVE(ClearBackupedNASSystemLU, Nothing, UnitName, Session, UInt)
BRELMOXJ_NATIVE(GetNNCUpgradeStatusList, Out<NNCUpgradeStatusList>, UnitName, Session)
// clang-format on
