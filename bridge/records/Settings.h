// The system, tuning and cache settings records (the all-information records nest
// them too). Record arrays and the nested multi-stream record leave their elements'
// results unexamined; a native still refuses a record that was not read whole.
#ifndef BRELMOXJ_RECORDS_SETTINGS_H
#define BRELMOXJ_RECORDS_SETTINGS_H

#include "bridge/kit/Declare.h"

#include <brelmox/admin.h>

// clang-format off
BRELMOXJ_RECORD(BootOption, AtOnce,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, startup_attr), BJ(I32, data_share),
    BJ(I32, delay_time), BJ(I32, drvdetachmode), BJ(Text, vendor), BJ(Text, product), BJ(Text, rom_micro),
    BJ(Text, ram_micro))
BRELMOXJ_RECORD(SystemParamCtl, AtOnce,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(U8, error_out), BJ(U8, write_verify))
BRELMOXJ_RECORD(OnlineSystemParam, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(U8, procom), BJ(U8, warning_report), BJ(U8, hit_guarantee),
    BJ(U8, nx_connect), BJ(U8, auto_reconst), BJ(U8, force_write_through), BJ(U8, change_lu), BJ(U8, multi_stream),
    BJ(U8, multi_stream_write), BJ(U8, multi_stream_read), BJ(U8, command_que), BJ(U8, shutdown_chk1),
    BJ(U8, add_bat_unit), BJ(U8, high_seq_write), BJ(U8, vn_io_switch), BJ(U8, sync_cache_exe),
    BJ(U8, sync_cache_inv), BJ(U8, drv_detach), BJ(Text, web_title), BJ_SUB(Records, ctl, SystemParamCtl))
BRELMOXJ_RECORD(PrefetchInformation, AtOnce,
    BJ(I32, stg_rd0), BJ(I32, stg_rd1), BJ(I32, stg_rd5), BJ(I32, stg_next), BJ(I32, stg_hed_size))
BRELMOXJ_RECORD(OnlineVerify, AtOnce,
    BJ(S8, test), BJ(I32, idling_time), BJ(I32, skip_verify))
BRELMOXJ_RECORD(MultiStreamInfo, AtOnce,
    BJ(I32, multistream_mode), BJ(I32, pre_count), BJ(I32, next_pre_mode), BJ(I32, pre_size))
BRELMOXJ_RECORD(LUTuning, AtOnce,
    BJ(U8, pre_start))
BRELMOXJ_RECORD(OnlineTuningParam, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, set_mode), BJ(U8, def_mode), BJ(I32, def_lun),
    BJ(U8, dir_sweep), BJ(U8, dir_sweep_stop), BJ(I32, cache_control_mode), BJ(I32, detailed_trace_mode),
    BJ_SUB(Nested, multi, MultiStreamInfo), BJ_SUB(Records, lu, LUTuning))
BRELMOXJ_RECORD(TuningParam, AtOnce,
    BJ(U8, def_mode), BJ(I32, reserve_rd_buf_mode), BJ(I32, current_rd_buf_mode), BJ(U8, reserve_buf_size),
    BJ(U8, current_buf_size))
BRELMOXJ_RECORD(PrefetchTuningLURange, AtOnce,
    BJ(I32, multi_stream_read), BJ(I32, multi_stream_write), BJ(I32, next_pre_mode), BJ(I32, pre_std))
BRELMOXJ_RECORD(PrefetchLUInfo, AtOnce,
    BJ(I32, pre_size_basis), BJ(I32, pre_size_fixation))
BRELMOXJ_RECORD(PrefetchTuning, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, set_mode), BJ(I32, setting_range),
    BJ(I32, multi_stream_read), BJ(I32, multi_stream_write), BJ(I32, seq_count), BJ(I32, next_pre_mode),
    BJ(I32, pre_std), BJ_SUB(Records, lu_range, PrefetchTuningLURange), BJ_SUB(Records, lu, PrefetchLUInfo))
BRELMOXJ_RECORD(CachePartitionDetail, AtOnce,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, pt_valid), BJ(I32, pt_size_min), BJ(I32, pt_size),
    BJ(I32, ctl), BJ(I32, segment_size))
BRELMOXJ_RECORD(CachePartition, NotExamined,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, pt_count), BJ(I32, user_capacity),
    BJ(I32, free_capa_ctl0), BJ(I32, free_capa_ctl1), BJ_SUB(Records, current_value, CachePartitionDetail),
    BJ_SUB(Records, reserve_value, CachePartitionDetail))
BRELMOXJ_RECORD(LuCachePartition, AtOnce,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(Ints, current_prt_num), BJ(Ints, reserve_prt_num),
    BJ(Ints, now_prt_num), BJ(Ints, pair_prt_num))
BRELMOXJ_RECORD(ControllerInfo, AtOnce,
    BJ(I32, ctrl_name_mode), BJ(Text, id_front), BJ(Text, id_rear))
BRELMOXJ_RECORD(UnitIdentifier, NotExamined,
    BJ(Text, equipment_id), BJ_SUB(Records, ctl, ControllerInfo))
BRELMOXJ_RECORD(ModeSelSns_Page0A, AtOnce,
    BJ(I32, queue_error))
// clang-format on

#endif // BRELMOXJ_RECORDS_SETTINGS_H
