// Natives of the boot options, system and tuning parameters, prefetch, cache
// partitions, the unit identifier, drive settings and reboot.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Settings.h"

#include "plenvor_str_diskarray_DiskArrayUtilityJNI.h"

#include <brelmox/admin.h>
#include <brelmox/status.h>
#include <brelmox/unit.h>

using namespace brelmoxj;

namespace {
// The reboot's unit name in a 1,024-byte buffer: up to 1,023 bytes reach the library.
using WideName = StringArg<kTextBuffer, 1023>;
} // namespace

// clang-format off
BRELMOXJ_NATIVE(GetBootOption, Out<BootOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetBootOption, Nothing, UnitName, Session, In<BootOption>)
BRELMOXJ_NATIVE(TestBootOption, Nothing, UnitName, Session, In<BootOption>)
BRELMOXJ_NATIVE(GetOnlineSystemParam, Out<OnlineSystemParam>, UnitName, Session)
BRELMOXJ_NATIVE(SetOnlineSystemParam, Nothing, UnitName, Session, In<OnlineSystemParam>)
BRELMOXJ_NATIVE(GetPrefetchInformation, Out<PrefetchInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetPrefetchInformation, Nothing, UnitName, Session, In<PrefetchInformation>)
BRELMOXJ_NATIVE(GetOnlineVerify, Out<OnlineVerify>, UnitName, Session)
BRELMOXJ_NATIVE(SetOnlineVerify, Nothing, UnitName, Session, In<OnlineVerify>)
BRELMOXJ_NATIVE(GetOnlineTuningParam, Out<OnlineTuningParam>, UnitName, Session)
BRELMOXJ_NATIVE(SetOnlineTuningParam, Nothing, UnitName, Session, In<OnlineTuningParam>)
BRELMOXJ_NATIVE(GetPrefetchTuning, Out<PrefetchTuning>, UnitName, Session)
BRELMOXJ_NATIVE(SetPrefetchTuning, Nothing, UnitName, Session, In<PrefetchTuning>)
BRELMOXJ_NATIVE(GetCachePartition, Out<CachePartition>, UnitName, Session)
BRELMOXJ_NATIVE(SetCachePartition, Nothing, UnitName, Session, In<CachePartition>)
BRELMOXJ_NATIVE(GetLuCachePartition, Out<LuCachePartition>, UnitName, Session)
BRELMOXJ_NATIVE(SetLuCachePartition, Nothing, UnitName, Session, In<LuCachePartition>)
BRELMOXJ_NATIVE(GetTuningParam, Out<TuningParam>, UnitName)
BRELMOXJ_NATIVE(SetTuningParam, Nothing, UnitName, In<TuningParam>)
BRELMOXJ_NATIVE(GetUnitIdentifier, Out<UnitIdentifier>, UnitName)
BRELMOXJ_NATIVE(SetUnitIdentifier, Nothing, UnitName, In<UnitIdentifier>)
BRELMOXJ_NATIVE(ModeSensePage0A, Out<ModeSelSns_Page0A>, UnitName, Int)
BRELMOXJ_NATIVE(ModeSelectPage0A, Nothing, UnitName, Int, In<ModeSelSns_Page0A>)
BRELMOXJ_NATIVE(SetSPinformation, Nothing, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(SetDriveMode, Nothing, UnitName, Session, Int, Int, Int)
BRELMOXJ_NATIVE(UnitReboot, Nothing, WideName, Session)
// clang-format on
