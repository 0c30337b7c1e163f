// Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration: the records of their natives.
#ifndef BRELMOXJ_RECORDS_COPIES_H
#define BRELMOXJ_RECORDS_COPIES_H

#include "bridge/kit/Declare.h"

#include <brelmox/snapshot.h>
#include <brelmox/remotecopy.h>
#include <brelmox/luguard.h>

// clang-format off
BRELMOXJ_RECORD(PoolDetailCapa, NotExamined,
    BJ(I32, pool_no), BJ(I32, poolcapa_h), BJ(I32, poolcapa_l))
BRELMOXJ_RECORD(PoolCtlCapa, NotExamined,
    BJ(I32, pool_enable_count), BJ_SUB(Records, pool, PoolDetailCapa))
BRELMOXJ_RECORD(PairCreateTime, NotExamined,
    BJ(I32, year), BJ(I32, month), BJ(I32, day), BJ(I32, hour), BJ(I32, minute), BJ(I32, second))
BRELMOXJ_RECORD(MirrorLUInfo, NotExamined,
    BJ(I32, mirror_no), BJ(I32, lun), BJ(I32, ctl_no), BJ(I32, pool_no), BJ(I32, pair_status), BJ(I32, usedcapa), BJ(I32, changed_rate), BJ_SUB(Nested, time, PairCreateTime))
BRELMOXJ_RECORD(PairLUInfo, NotExamined,
    BJ(I32, lun), BJ(I32, capacity), BJ(I32, pool_usedcapa_h), BJ(I32, pool_usedcapa_l), BJ(I32, pool_usedrate), BJ(I32, mirror_count), BJ_SUB(Records, m_info, MirrorLUInfo))
BRELMOXJ_RECORD(PairInfo, NotExamined,
    BJ_SUB(Records, ctl, PoolCtlCapa), BJ(I32, pair_count), BJ_SUB(Records, lu, PairLUInfo))
BRELMOXJ_RECORD(KorrithLuInfo, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, lun), BJ(I32, pair_status), BJ(I32, pair_attr), BJ(I32, changed_rate), BJ(Text, remote_serial), BJ(I32, remote_lu))
BRELMOXJ_RECORD(KorrithPairInformation, NotExamined,
    BJ(I32, pair_count), BJ_SUB(Records, lu, KorrithLuInfo))
BRELMOXJ_RECORD(KorrithAsyncOption, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, ctrl_flag), BJ(I32, set_index), BJ(I32, cycle_time))
BRELMOXJ_RECORD(DateTime, NotExamined,
    BJ(I32, year), BJ(I32, month), BJ(I32, day), BJ(I32, hour), BJ(I32, minute), BJ(I32, second))
BRELMOXJ_RECORD(QVApiTime, NotExamined,
    BJ(I32, hour), BJ(I32, minute), BJ(I32, second))
BRELMOXJ_RECORD(KorrithAsyncLuInfo, NotExamined,
    BJ(I32, lun), BJ(I32, pair_status), BJ(I32, pair_attr), BJ(I32, ctg_num), BJ(I32, lu_capacity), BJ(I32, remote_lu), BJ(Text, remote_serial), BJ(I32, member_valid), BJ(I32, synchronized_rate), BJ(I32, difference_capacity), BJ(I32, difference_rate), BJ_SUB(Nested, synchronized_time, DateTime))
BRELMOXJ_RECORD(KorrithAsyncCTGCTLInfo, NotExamined,
    BJ(I32, ctg_valid), BJ_SUB(Nested, lapsed_time, QVApiTime), BJ(I32, remains_difference), BJ(I32, rate_status), BJ(I32, transfer_rate), BJ(I32, prediction_status), BJ_SUB(Nested, prediction_time, QVApiTime))
BRELMOXJ_RECORD(KorrithAsyncCTGInfo, NotExamined,
    BJ_SUB(Records, ctl, KorrithAsyncCTGCTLInfo))
BRELMOXJ_RECORD(KorrithAsyncPairInformation, NotExamined,
    BJ(I32, pair_count), BJ_SUB(Records, lu, KorrithAsyncLuInfo), BJ_SUB(Records, ctg, KorrithAsyncCTGInfo))
BRELMOXJ_RECORD(RvrfSrcPath, NotExamined,
    BJ(I32, path_status), BJ(I32, self_ctl_no), BJ(I32, self_port_no), BJ(I32, other_ctl_no), BJ(I32, other_port_no))
BRELMOXJ_RECORD(RvrfSrcArrayUnit, NotExamined,
    BJ(I32, valid), BJ(I32, mode), BJ(I32, other_detect_id), BJ(Text, other_serial_no), BJ(Text, other_sequence_no), BJ_SUB(Records, path, RvrfSrcPath), BJ(I32, timeout_valid), BJ(I32, timeout))
BRELMOXJ_RECORD(RvrfSrcInfo, NotExamined,
    BJ(I32, self_detect_id), BJ(Text, self_serial_no), BJ(Text, self_sequence_no), BJ_SUB(Records, arrayunit, RvrfSrcArrayUnit))
BRELMOXJ_RECORD(RemoteDeviceInformation, NotExamined,
    BJ(I32, valid), BJ(Text, equipment_id), BJ(Text, serial))
BRELMOXJ_RECORD(MestrakLuInfo, NotExamined,
    BJ(I32, lun), BJ(I32, pair_status), BJ(I32, pair_attr), BJ(I32, changed_rate), BJ(Text, remote_type), BJ(Text, remote_serial), BJ(Text, remote_ldev))
BRELMOXJ_RECORD(MestrakInformation, NotExamined,
    BJ(I32, pair_count), BJ_SUB(Records, lu, MestrakLuInfo))
BRELMOXJ_RECORD(LuGuard, NotExamined,
    BJ(I32, lu_valid), BJ(I32, capacity), BJ(I32, access_level_valid), BJ(I32, access_level_status), BJ(I32, access_level), BJ(I32, svol_disable), BJ(I32, access_inhibit_mode), BJ(I32, access_attr), BJ(I32, changeable_attr), BJ(I32, retention_term))
BRELMOXJ_RECORD(LuGuardInformation, NotExamined,
    BJ(I32, expirationlock), BJ_SUB(Records, lu, LuGuard))
BRELMOXJ_RECORD(LuAccessLevel, NotExamined,
    BJ(I32, lu), BJ(I32, access_level), BJ(I32, retention_term))
BRELMOXJ_RECORD(LuMigrationReserveLUInfo, NotExamined,
    BJ(I32, lun), BJ(I32, lu_state))
BRELMOXJ_RECORD(LuMigrationPairInfo, NotExamined,
    BJ(I32, pvol_lun), BJ(I32, pvol_rg_num), BJ(I32, svol_lun), BJ(I32, svol_rg_num), BJ(I32, copying_pace), BJ(I32, owner_id), BJ(I32, migration_state), BJ(I32, percent), BJ(I32, migration_error))
BRELMOXJ_RECORD(LuMigrationInformation, NotExamined,
    BJ(I32, reserve_lu_count), BJ(I32, pair_lu_count), BJ_SUB(Records, reserve_lu, LuMigrationReserveLUInfo), BJ_SUB(Records, pair_lu, LuMigrationPairInfo))
BRELMOXJ_RECORD(LuMigrationReserveLU, NotExamined,
    BJ(Block, reserve_lu))
BRELMOXJ_RECORD(LuMigrationRequestPairInfo, NotExamined,
    BJ(I32, pvol_lun), BJ(I32, svol_lun), BJ(I32, copying_pace))
BRELMOXJ_RECORD(RequestLuMigration, NotExamined,
    BJ(I32, request_pair_count), BJ(I32, owner_id), BJ_SUB(Records, lu, LuMigrationRequestPairInfo))
BRELMOXJ_RECORD(LuMigrationState, NotExamined,
    BJ(Ints, lun))
// clang-format on

#endif // BRELMOXJ_RECORDS_COPIES_H
