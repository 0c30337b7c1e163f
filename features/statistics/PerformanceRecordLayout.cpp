// The performance records are fixed binary blocks that callers, the bridge
// and the sample store address by offset: their sizes and offsets are checked
// here.
#include <cstddef>

#include "brelmox/performance.h"

// Each check stops the build with a message naming the type and the expected byte count, so any
// layout change that would move a field addressed by offset is caught at compile time.
#define PFM_SIZE(type, n) static_assert(sizeof(type) == (n), #type " is " #n " bytes")
// offsetof needs <cstddef> and a standard-layout type; the message names type, member and expected
// offset.
#define PFM_AT(type, member, n) \
    static_assert(offsetof(type, member) == (n), #type "." #member " at " #n)

PFM_SIZE(QVTime, 36);
PFM_SIZE(CommandAll_Info, 36);
PFM_SIZE(LuEx_CommandInfo, 44);
PFM_SIZE(LuEx_Info, 276);
PFM_SIZE(CachePartitionAll_Info, 32);
PFM_SIZE(CacheBusAll_Info, 36);
PFM_SIZE(DriveAll_Info, 296);
PFM_SIZE(ProcessorAll_Info, 72);
PFM_SIZE(VUCommandAll_Info, 32);
PFM_SIZE(VUError_Info, 12);
PFM_SIZE(VUDataAll_Info, 76);
// Worked check: mtime at 1547364 plus a 36-byte QVTime gives 1547400, err_code's offset, and 4
// more bytes reach this total of 1547404.
PFM_SIZE(PerformanceAll, 1547404);

PFM_AT(PerformanceAll, port, 12);
PFM_AT(PerformanceAll, rg, 156);
PFM_AT(PerformanceAll, lu, 3396);
PFM_AT(PerformanceAll, lu_ex, 150852);
PFM_AT(PerformanceAll, all_cache_size, 1281348);
PFM_AT(PerformanceAll, cachePartition, 1281368);
PFM_AT(PerformanceAll, cachebus, 1282392);
PFM_AT(PerformanceAll, backend, 1282428);
PFM_AT(PerformanceAll, drive, 1282716);
PFM_AT(PerformanceAll, processor, 1415916);
PFM_AT(PerformanceAll, vu_port, 1415988);
PFM_AT(PerformanceAll, vu_lu, 1416292);
PFM_AT(PerformanceAll, mtime, 1547364);
PFM_AT(PerformanceAll, err_code, 1547400);
PFM_AT(DriveAll_Info, tag_count, 52);
// Offset 292 in a 296-byte record leaves exactly 4 bytes for unload_time at the very end.
PFM_AT(DriveAll_Info, unload_time, 292);
// 272 plus 4 gives the 276 checked above, so tag_count closes the record.
PFM_AT(LuEx_Info, tag_count, 272);
PFM_SIZE(StatisticalCommand_Info, 16);
PFM_SIZE(StatisticalCommand, 65572);
// 65536 plus the 36-byte QVTime gives 65572, so mtime follows the 65536 bytes before it and ends
// the record.
PFM_AT(StatisticalCommand, mtime, 65536);
