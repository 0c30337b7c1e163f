// Unit condition and information, disk drives, SATA drive settings, traces and dumps,
// pinned data: the records of their natives.
#ifndef BRELMOXJ_RECORDS_UNIT_STATUS_H
#define BRELMOXJ_RECORDS_UNIT_STATUS_H

#include "bridge/kit/Declare.h"

#include <brelmox/status.h>
#include <brelmox/unit.h>

// One-byte part states are uint8 in the records (SmallInts: one int per byte,
// sign-extended); single bytes take their sign from the records' tables.
// clang-format off
BRELMOXJ_RECORD(CacheStatus, NotExamined,
    BJ(I32, option), BJ(I32, condition))
BRELMOXJ_RECORD(NNCExtensionSlotStatus, NotExamined,
    BJ(I32, valid_index), BJ(U8, card_state), BJ(U8, card_type), BJ(SmallInts, connector_state))
BRELMOXJ_RECORD(NNCPartsStatus, NotExamined,
    BJ(I32, valid_index), BJ(SmallInts, dimm), BJ(SmallInts, ps), BJ(SmallInts, fan), BJ(SmallInts, connector),
    BJ(U8, nnc_type), BJ_SUB(Records, ext_slot, NNCExtensionSlotStatus), BJ(U8, nnc_base))
BRELMOXJ_RECORD(UnitCondition, NotExamined,
    BJ(Text, micro), BJ(Text, micro_pair), BJ(I32, max_slot), BJ_SUB(Records, cache, CacheStatus),
    BJ_SUB(Records, cache2, CacheStatus), BJ(SmallInts, ps), BJ(SmallInts, fan), BJ(SmallInts, ac), BJ(SmallInts, batt),
    BJ(SmallInts, batt_bk), BJ(SmallInts, optionBoard_2port), BJ(SmallInts, ctl0_port), BJ(SmallInts, ctl1_port),
    BJ(SmallInts, ctl0_port_type), BJ(SmallInts, ctl1_port_type), BJ(ByteTable, connector), BJ(S8, device_type),
    BJ(S8, device_type_QV600_sub_code), BJ(Text, ctl0_flush), BJ(Text, ctl1_flush), BJ(Text, ctl0_ip), BJ(Text, ctl1_ip),
    BJ(Text, ctl0_subnet), BJ(Text, ctl1_subnet), BJ(Text, ctl0_gateway), BJ(Text, ctl1_gateway),
    BJ(U8, controller_condition), BJ(SmallInts, enclosure), BJ(SmallInts, loop), BJ(Text, serial),
    BJ(I32, add_info_index), BJ(I32, unit_count), BJ(SmallInts, unit_type), BJ(SmallInts, unit_type_sub_code),
    BJ(SmallInts, unit_kind), BJ(SmallInts, nnc), BJ_SUB(Records, nnc_parts, NNCPartsStatus),
    BJ(SmallInts, function_revision), BJ(I32, ctl_num))
BRELMOXJ_RECORD(BaseInformation, NotExamined,
    BJ(I32, add_info_index), BJ(Text, micro), BJ(Text, next_road_micro), BJ(I32, qv_type), BJ(I32, device_type),
    BJ(I32, device_type_QV600_sub_code), BJ(I32, port_type), BJ(I32, unit_conf), BJ(I32, sup_rglevel),
    BJ(I32, reserved1), BJ(I32, reserved2))
BRELMOXJ_RECORD(LogicalInformation, NotExamined,
    BJ(I32, index), BJ(I32, rg_count), BJ(I32, lu_count), BJ(I32, perm_count), BJ(I32, cache_part_count),
    BJ(I32, ext_bitmap), BJ(I32, hg_count), BJ(I32, reboot_time), BJ(I32, replace_time), BJ(I32, max_reboot_time),
    BJ(I32, max_replace_time), BJ(I32, iscsi_target_count), BJ(I32, iscsi_initiator_count),
    BJ(I32, iscsi_login_initiator_count), BJ(I32, iscsi_chap_user_count), BJ(I32, account_count), BJ(I32, role_count),
    BJ(I32, resource_count), BJ(I32, reserve_lu_count), BJ(I32, migration_pair_count), BJ(Ints, reserved))
BRELMOXJ_RECORD(PhysicalInformation, NotExamined,
    BJ(I32, index), BJ(I32, cache_count), BJ(I32, ps_count), BJ(I32, fan_count), BJ(I32, ac_count), BJ(I32, batt_count),
    BJ(I32, battbk_count), BJ(I32, hdd_hdu_count), BJ(I32, hdd_unit_count), BJ(I32, sp_count), BJ(I32, enc_count),
    BJ(I32, loop_count), BJ(I32, port_count), BJ(I32, unit_count), BJ(I32, ps_unit_count), BJ(I32, fan_unit_count),
    BJ(I32, enc_unit_count), BJ(I32, connector_count), BJ(I32, nnc_count), BJ(I32, nnc_dimm_count),
    BJ(I32, nnc_ps_count), BJ(I32, nnc_fan_count), BJ(I32, nnc_connector_count), BJ(I32, nnc_ext_slot_count),
    BJ(Ints, reserved))
BRELMOXJ_RECORD(UnitInformation, NotExamined,
    BJ_SUB(Nested, b_info, BaseInformation), BJ_SUB(Nested, l_info, LogicalInformation),
    BJ_SUB(Nested, p_info, PhysicalInformation))
BRELMOXJ_RECORD(CTLPortKind, NotExamined,
    BJ(I32, portkind_ctl0), BJ(I32, portkind_ctl1))
BRELMOXJ_RECORD(DiskDrive, NotExamined,
    BJ(I32, port_no), BJ(I32, row_no), BJ(I32, mount), BJ(I32, attribute), BJ(I32, drv_state),
    BJ(I32, spare_of_disk_port), BJ(I32, spare_of_disk_row))
BRELMOXJ_RECORD(DiskDriveInformation, NotExamined,
    BJ(Text, vendor), BJ(Text, product), BJ(Text, revision), BJ(I32, lastLBA), BJ(Text, drive_capacity),
    BJ(I32, add_info_index), BJ(Text, serial), BJ(I32, unit_type), BJ(I32, unit_type_sub_code), BJ(I32, drive_rotation))
BRELMOXJ_RECORD(SweepInfo, NotExamined,
    BJ(I32, sweep_valid), BJ(I32, interval_time), BJ(I32, stop_time), BJ(I32, unload), BJ(I32, onlineVerify))
BRELMOXJ_RECORD(DriveFlashInfo, NotExamined,
    BJ(I32, compare_mode), BJ(I32, drv_flash_time), BJ(I32, drv_flash_io_count))
BRELMOXJ_RECORD(SmartInfo, NotExamined,
    BJ(I32, smart_valid), BJ(I32, reassign_thres))
BRELMOXJ_RECORD(SATADriveInformation, NotExamined,
    BJ_SUB(Nested, sweep_info, SweepInfo), BJ_SUB(Nested, flash_info, DriveFlashInfo), BJ_SUB(Nested, smart_info, SmartInfo))
BRELMOXJ_RECORD(SATADriveRestoration, NotExamined,
    BJ(I32, collect_copy_times))
BRELMOXJ_RECORD(WebTrace, NotExamined,
    BJ(Text, common), BJ(Text, ctl0), BJ(Text, ctl1), BJ(I32, common_len), BJ(I32, ctl0_len), BJ(I32, ctl1_len))
BRELMOXJ_RECORD(AutoDump, NotExamined,
    BJ(I32, year), BJ(I32, month), BJ(I32, date), BJ(I32, hours), BJ(I32, minutes), BJ(I32, seconds), BJ(I32, flag))
BRELMOXJ_RECORD(PINInformation, NotExamined,
    BJ(Ints, single_lu), BJ(Ints, unite_lu))
// clang-format on

#endif // BRELMOXJ_RECORDS_UNIT_STATUS_H
