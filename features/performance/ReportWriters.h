// The section writers of a performance report record: each prints one table
// of a PerformanceReportData as fixed-width text, with its title (eight
// sections have one), its header and one line per row. A table without rows
// prints nothing. A value whose flag bit is clear prints "------" (or the
// section's own placeholder) at the value's width. Each writer returns 0;
// write errors are found once, when the record's file is flushed.
//
//   performanceOutputAlltime(f, data);
//   performanceOutputAllPort(f, data);
//   performanceOutputAllStatPort(f, data);
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTWRITERS_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTWRITERS_H

#include <cstdio>

#include "features/performance/ReportData.h"

// "No.<number>" and the time range from_time - to_time.
int performanceOutputAlltime(FILE *f, const PerformanceReportData *data);

int performanceOutputAllPort(FILE *f, const PerformanceReportData *data);
int performanceOutputAllStatPort(FILE *f, const PerformanceReportData *data);
int performanceOutputAllRG(FILE *f, const PerformanceReportData *data);
int performanceOutputAllStatRG(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLU(FILE *f, const PerformanceReportData *data);
int performanceOutputAllStatLU(FILE *f, const PerformanceReportData *data);

// Count, average and longest time of one kind of LU command.
int performanceOutputAllLUExRHit(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWHit(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExRMiss(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWMiss(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExRJob(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWJob(FILE *f, const PerformanceReportData *data);
// The four delay bands of the same rows.
int performanceOutputAllLUExRHitDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWHitDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExRMissDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWMissDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExRJobDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExWJobDelayCount(FILE *f, const PerformanceReportData *data);
int performanceOutputAllLUExTagCount(FILE *f, const PerformanceReportData *data);

// Back-end entries print as path index / 2, loop index % 2.
int performanceOutputAllBackend(FILE *f, const PerformanceReportData *data);
int performanceOutputAllStatBackend(FILE *f, const PerformanceReportData *data);
int performanceOutputAllDrive(FILE *f, const PerformanceReportData *data);
int performanceOutputAllStatDrive(FILE *f, const PerformanceReportData *data);
// The unload-time column only when unload_time_shown.
int performanceOutputAllDriveOpr(FILE *f, const PerformanceReportData *data);

int performanceOutputAllCache(FILE *f, const PerformanceReportData *data);
int performanceOutputAllCache2(FILE *f, const PerformanceReportData *data);
int performanceOutputAllCachePartition(FILE *f, const PerformanceReportData *data);
int performanceOutputAllCachePartition2(FILE *f, const PerformanceReportData *data);
// The host I/O stop column only when hostio_stop_time_shown.
int performanceOutputAllProcessor(FILE *f, const PerformanceReportData *data);
// Rows without their flag are left out.
int performanceOutputAllCachebus(FILE *f, const PerformanceReportData *data);
int performanceOutputAllCachebus2(FILE *f, const PerformanceReportData *data);

int performanceOutputAllVUPort_Control(FILE *f, const PerformanceReportData *data);
int performanceOutputAllVUPort_Transfer(FILE *f, const PerformanceReportData *data);
int performanceOutputAllVUPort_Error(FILE *f, const PerformanceReportData *data);
int performanceOutputAllVULU(FILE *f, const PerformanceReportData *data);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTWRITERS_H
