// Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration, one line per
// native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Copies.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Snapshot pairs
BRELMOXJ_NATIVE(GetPairInformation, Out<PairInfo>, UnitName, Session)

// Remote-copy pairs, the asynchronous mode, paths and the remote device
BRELMOXJ_NATIVE(GetKorrithPairInformation, Out<KorrithPairInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetKorrithAsyncPairInformation, Out<KorrithAsyncPairInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetKorrithAsyncOption, Out<KorrithAsyncOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetKorrithAsyncOption, Nothing, UnitName, Session, In<KorrithAsyncOption>)
BRELMOXJ_NATIVE(GetRvrfSrcPath, Out<RvrfSrcInfo>, UnitName, Session)
BRELMOXJ_NATIVE(SetRvrfSrcPath, Nothing, UnitName, Session, In<RvrfSrcArrayUnit>)
BRELMOXJ_NATIVE(DelRvrfSrcPath, Nothing, UnitName, Session)
BRELMOXJ_NATIVE(GetRemoteDeviceInformation, Out<RemoteDeviceInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetRemoteDeviceInformation, Nothing, UnitName, Session, In<RemoteDeviceInformation>)

// Mestrak copy pairs
BRELMOXJ_NATIVE(GetMestrakInformation, Out<MestrakInformation>, UnitName)
BRELMOXJ_NATIVE(SplitMestrakPair, Nothing, UnitName, Int)

// LU guard and retention: the term and the lock are unsigned in the library
BRELMOXJ_NATIVE(GetLuGuardInformation, Out<LuGuardInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetLuAccessLevel, Nothing, UnitName, Session, In<LuAccessLevel>)
BRELMOXJ_NATIVE(SetSvolDisableMode, Nothing, UnitName, Session, Int, Int)
BRELMOXJ_NATIVE(ExtendRetentionTerm, Nothing, UnitName, Session, Int, UInt)
BRELMOXJ_NATIVE(SetExpirationLock, Nothing, UnitName, Session, UInt)

// LU migration (the list's own steps are the session getter's)
BRELMOXJ_NATIVE(GetLuMigrationInformation, Out<LuMigrationInformation>, UnitName, Session)
BRELMOXJ_NATIVE(GetLuMigrationState, Out<LuMigrationState>, UnitName, Session)
BRELMOXJ_NATIVE(AddLuMigrationReserveLU, Nothing, UnitName, Session, In<LuMigrationReserveLU>)
BRELMOXJ_NATIVE(DeleteLuMigrationReserveLU, Nothing, UnitName, Session, In<LuMigrationReserveLU>)
BRELMOXJ_NATIVE(StartLuMigration, Nothing, UnitName, Session, In<RequestLuMigration>)
BRELMOXJ_NATIVE(CancelLuMigration, Nothing, UnitName, Session, In<RequestLuMigration>)
BRELMOXJ_NATIVE(SplitLuMigration, Nothing, UnitName, Session, In<RequestLuMigration>)
BRELMOXJ_NATIVE(SplitLuMigrationFreeOwner, Nothing, UnitName, Session, In<RequestLuMigration>)
BRELMOXJ_NATIVE(ChangeCopyPace, Nothing, UnitName, Session, In<RequestLuMigration>)
