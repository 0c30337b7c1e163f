// The performance snapshot, LU command counter and report-selection records.
#ifndef BRELMOXJ_RECORDS_PERFORMANCE_H
#define BRELMOXJ_RECORDS_PERFORMANCE_H

#include "bridge/kit/Declare.h"
#include "bridge/records/Registry.h"

#include <brelmox/performance.h>

// Element results are not examined on the way into C: a null or unreadable element
// leaves its C element as it was (a gap the natives refuse); a null nested record or
// array is -1.
// clang-format off
BRELMOXJ_RECORD(CommandAll_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, read_count), BJ(U32, write_count), BJ(U32, read_cache),
    BJ(U32, write_cache), BJ(U32, read_size), BJ(U32, write_size), BJ(U32, online_verify_count))
BRELMOXJ_RECORD(LuEx_CommandInfo, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, command_count), BJ(U32, command_total_time_h),
    BJ(U32, command_total_time_l), BJ(U32, command_max_time_h), BJ(U32, command_max_time_l),
    BJ(U32, delay_command_count_upto300), BJ(U32, delay_command_count_upto500),
    BJ(U32, delay_command_count_upto1000), BJ(U32, delay_command_count_ormore1000))
BRELMOXJ_RECORD(LuEx_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ_SUB(Nested, read_hit, LuEx_CommandInfo),
    BJ_SUB(Nested, write_hit, LuEx_CommandInfo), BJ_SUB(Nested, read_miss, LuEx_CommandInfo),
    BJ_SUB(Nested, write_miss, LuEx_CommandInfo), BJ_SUB(Nested, read_job, LuEx_CommandInfo),
    BJ_SUB(Nested, write_job, LuEx_CommandInfo), BJ(U32, tag_count))
BRELMOXJ_RECORD(CachePartitionAll_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, partition_valid), BJ(U32, partition_cache_size),
    BJ(U32, used_cache_size), BJ(U32, used_cache_clean), BJ(U32, used_cache_middle), BJ(U32, used_cache_physical))
BRELMOXJ_RECORD(CacheBusAll_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, cachebus_monitoring_time), BJ(U32, cachebus_used_time),
    BJ(U32, host_cachebus_used_time), BJ(U32, drive_cachebus_used_time), BJ(U32, drr_cachebus_used_time),
    BJ(U32, cpu_cachebus_used_time), BJ(U32, dual_cachebus_used_time))
BRELMOXJ_RECORD(DriveAll_Info, NotExamined,
    BJ_SUB(Nested, drive_info, CommandAll_Info), BJ(U32, valid), BJ(U32, support), BJ(U32, not_opr_time_h),
    BJ(U32, not_opr_time_l), BJ(Ints, tag_count), BJ(U32, unload_time))
BRELMOXJ_RECORD(ProcessorAll_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, all_opr_time_h), BJ(U32, all_opr_time_l), BJ(U32, special_job_time_h),
    BJ(U32, special_job_time_l), BJ(U32, job_io_time_h), BJ(U32, job_io_time_l), BJ(U32, io_special_time_h),
    BJ(U32, io_special_time_l), BJ(U32, host_interrup_time_h), BJ(U32, host_interrup_time_l),
    BJ(U32, drive_interrup_time_h), BJ(U32, drive_interrup_time_l), BJ(U32, drr_interrup_time_h),
    BJ(U32, drr_interrup_time_l), BJ(U32, hostio_stop_time_h), BJ(U32, hostio_stop_time_l))
BRELMOXJ_RECORD(VUCommandAll_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, command_count), BJ(U32, command_transfer_block_count),
    BJ(U32, command_total_time_h), BJ(U32, command_total_time_l), BJ(U32, command_max_time_h),
    BJ(U32, command_max_time_l))
BRELMOXJ_RECORD(VUError_Info, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, timeout_error_count))
BRELMOXJ_RECORD(VUDataAll_Info, NotExamined,
    BJ_SUB(Nested, control, VUCommandAll_Info), BJ_SUB(Nested, data_transfer, VUCommandAll_Info),
    BJ_SUB(Nested, error, VUError_Info))
BRELMOXJ_RECORD(PerformanceAll, NotExamined,
    BJ(U32, valid), BJ(U32, support), BJ(U32, get_status), BJ_SUB(Records, port, CommandAll_Info),
    BJ_SUB(Records, rg, CommandAll_Info), BJ_SUB(Records, lu, CommandAll_Info), BJ_SUB(Records, lu_ex, LuEx_Info),
    BJ(U32, all_cache_size), BJ(U32, used_cache_size), BJ(U32, used_cache_clean), BJ(U32, used_cache_middle),
    BJ(U32, used_cache_physical), BJ_SUB(Records, cachePartition, CachePartitionAll_Info),
    BJ_SUB(Nested, cachebus, CacheBusAll_Info), BJ_SUB(Records, backend, CommandAll_Info),
    BJ_SUB(Records, drive, DriveAll_Info), BJ_SUB(Nested, processor, ProcessorAll_Info),
    BJ_SUB(Records, vu_port, VUDataAll_Info), BJ_SUB(Records, vu_lu, VUCommandAll_Info),
    BJ_SUB(Nested, mtime, QVTime), BJ(I32, err_code))
BRELMOXJ_RECORD(StatisticalCommand_Info, NotExamined,
    BJ(U32, read_count), BJ(U32, write_count), BJ(U32, read_cache), BJ(U32, write_cache))
BRELMOXJ_RECORD(StatisticalCommand, NotExamined,
    BJ_SUB(Records, lu, StatisticalCommand_Info), BJ_SUB(Nested, mtime, QVTime))
// One controller's report selection: one byte per object (a Java byte[] of at least
// the C length, rows of at least 15 bytes), cache and processor the low byte of an int.
BRELMOXJ_RECORD(PerformanceOutputSpecifyInfo, NotExamined,
    BJ(Block, port), BJ(Block, rg), BJ(Block, lu), BJ(U8, cache), BJ(Block, backend), BJ(ByteTable, drive),
    BJ(U8, processor), BJ(ByteTable, drive_opr_rate))
// clang-format on

#endif // BRELMOXJ_RECORDS_PERFORMANCE_H
