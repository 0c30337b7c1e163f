// The performance graph records, the sample store's management and time records and
// the CSV export request.
#ifndef BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_H
#define BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_H

#include "bridge/kit/Declare.h"
#include "bridge/records/Registry.h"

#include <brelmox/performance.h>

// Percentages are Java shorts in hundredths. Element results are not examined on the
// way into C: a null element leaves its C element as it was; a null nested record,
// array or drive row is -1.
// clang-format off
BRELMOXJ_RECORD(PerformanceCollectGraphBase, NotExamined,
    BJ(U32, valid), BJ(U32, iorate), BJ(U32, readrate), BJ(U32, writerate), BJ(Hundredths, readhit),
    BJ(Hundredths, writehit), BJ(U32, transrate), BJ(U32, readtransrate), BJ(U32, writetransrate),
    BJ(U32, onverirate))
BRELMOXJ_RECORD(PerformanceCollectGraphPort, NotExamined, BJ_SUB(Nested, base, PerformanceCollectGraphBase))
BRELMOXJ_RECORD(PerformanceCollectGraphLU, NotExamined, BJ_SUB(Nested, base, PerformanceCollectGraphBase))
BRELMOXJ_RECORD(PerformanceCollectGraphRG, NotExamined, BJ_SUB(Nested, base, PerformanceCollectGraphBase))
BRELMOXJ_RECORD(PerformanceCollectGraphBackend, NotExamined, BJ_SUB(Nested, base, PerformanceCollectGraphBase))
BRELMOXJ_RECORD(PerformanceCollectGraphDrive, NotExamined, BJ_SUB(Nested, base, PerformanceCollectGraphBase))
BRELMOXJ_RECORD(PerformanceCollectGraphCache, NotExamined,
    BJ(U32, valid), BJ(Hundredths, cachewritependingrate))
BRELMOXJ_RECORD(PerformanceCollectGraphProcessor, NotExamined,
    BJ(U32, valid), BJ(Hundredths, used_rate))
BRELMOXJ_RECORD(PerformanceCollectGraphDriveOpr, NotExamined,
    BJ(U32, valid), BJ(Hundredths, operate_rate), BJ(U32, tag_count))
BRELMOXJ_RECORD(PerformanceCollectGraphCache2, NotExamined,
    BJ(U32, valid), BJ(Hundredths, cachecleanusagerate), BJ(Hundredths, cachemiddleusagegrate),
    BJ(Hundredths, cachephysicalusagerate), BJ(Hundredths, cachetotalusagerate))
BRELMOXJ_RECORD(PerformanceCollectGraphLUEx, NotExamined,
    BJ(U32, valid), BJ(I32, tag_count))
BRELMOXJ_RECORD(PerformanceCollectGraphCachePartition, NotExamined,
    BJ(U32, valid), BJ(Hundredths, cachewritependingrate), BJ(Hundredths, cachecleanusagerate),
    BJ(Hundredths, cachemiddleusagegrate), BJ(Hundredths, cachephysicalusagerate),
    BJ(Hundredths, cachetotalusagerate))
BRELMOXJ_RECORD(PerformanceCollectGraphVUBase, NotExamined,
    BJ(U32, valid), BJ(U32, command_iorate), BJ(U32, command_transrate), BJ(U32, command_time_h),
    BJ(U32, command_time_l), BJ(U32, command_max_time_h), BJ(U32, command_max_time_l))
BRELMOXJ_RECORD(PerformanceCollectGraphVUPort, NotExamined,
    BJ_SUB(Nested, control, PerformanceCollectGraphVUBase), BJ_SUB(Nested, data_transfer, PerformanceCollectGraphVUBase))
BRELMOXJ_RECORD(PerformanceCollectGraphVULU, NotExamined,
    BJ_SUB(Nested, data_transfer, PerformanceCollectGraphVUBase))
BRELMOXJ_RECORD(PerformanceCollectGraph, NotExamined,
    BJ_SUB(Records, mtime, QVTime), BJ_SUB(Records, port, PerformanceCollectGraphPort),
    BJ_SUB(Records, lu, PerformanceCollectGraphLU), BJ_SUB(Nested, cache, PerformanceCollectGraphCache),
    BJ_SUB(Records, backend, PerformanceCollectGraphBackend), BJ_SUB(Records, drive, PerformanceCollectGraphDrive),
    BJ_SUB(Nested, processor, PerformanceCollectGraphProcessor),
    BJ_SUB(Records, driveopr, PerformanceCollectGraphDriveOpr), BJ_SUB(Records, rg, PerformanceCollectGraphRG),
    BJ_SUB(Nested, cache2, PerformanceCollectGraphCache2), BJ_SUB(Records, luex, PerformanceCollectGraphLUEx),
    BJ_SUB(Records, cachepartition, PerformanceCollectGraphCachePartition),
    BJ_SUB(Records, vu_port, PerformanceCollectGraphVUPort), BJ_SUB(Records, vu_lu, PerformanceCollectGraphVULU))
BRELMOXJ_RECORD(PerformanceTime, NotExamined,
    BJ(I32, year), BJ(I32, month), BJ(I32, day), BJ(I32, hour), BJ(I32, minute), BJ(I32, second))
BRELMOXJ_RECORD(PerformanceMngInfo, NotExamined,
    BJ(Text, torqver), BJ(Text, unitname), BJ(Text, microver), BJ(Text, serialno), BJ(I32, qv_type),
    BJ(I32, device_type), BJ(U32, portMaxCount), BJ(U32, rgMaxCount), BJ(U32, luMaxCount), BJ(U32, cacheMaxCount),
    BJ(U32, processorMaxCount), BJ(U32, hdd_hdu_count), BJ(U32, hdd_unit_count), BJ(U32, backendMaxCount),
    BJ(U32, cachepartitionMaxCount), BJ(I32, ctlcond), BJ(I32, ctl0), BJ(I32, ctl1), BJ(U32, intervaltime),
    BJ(U32, cfg), BJ(Text, structver), BJ_SUB(Nested, fromtime, PerformanceTime),
    BJ_SUB(Nested, totime, PerformanceTime))
BRELMOXJ_RECORD(PerformanceCSVOutputOpt, NotExamined,
    BJ(U32, port), BJ(U32, rg), BJ(U32, lu), BJ(U32, cache), BJ(U32, cache2), BJ(U32, backend), BJ(U32, drive),
    BJ(U32, processor), BJ(U32, drive_opr_rate), BJ(U32, luex), BJ(U32, cachepartition), BJ(U32, vu_port),
    BJ(U32, vu_lu))
// The request without dirname, which the natives take themselves (the Java class has
// it, so this declaration is not among the ones checked field by field).
BRELMOXJ_RECORD(PerformanceCSVInfo, NotExamined,
    BJ_SUB(Nested, fromtime, PerformanceTime), BJ_SUB(Nested, totime, PerformanceTime), BJ(U32, fromDataNum),
    BJ(U32, toDataNum), BJ_SUB(Records, opt, PerformanceCSVOutputOpt))
// clang-format on

#endif // BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_H
