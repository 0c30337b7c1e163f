// The report calculations: each fills its tables of a PerformanceReportData
// from the (previous, after) snapshot pair of every controller that takes
// part, through the frame of ReportData.h (controllers in order, objects in
// ascending order, one row per selected object, a value whose flag bit is
// clear left zero). Each plain form reads a PerformanceOutputInfo (models up
// to the QV600 family), each Ex form a PerformanceOutputInfoEx (QV700
// family); a pair shares one implementation. interval is in seconds; a
// negative one is taken as none (every rate 0).
//
// Object bounds are the unit's limits, each at most what a snapshot holds,
// so no table grows past its capacity.
//
//   std::unique_ptr<PerformanceReportData> data(new (std::nothrow) PerformanceReportData());
//   performanceOutputLuCalEx(unit, &info, data.get(), interval);
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTCALC_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTCALC_H

#include "brelmox/performance.h"
#include "features/performance/ReportData.h"

class Unit;

// ---- LUs ----

// lu and lu_stat: the counter block of every selected LU.
void performanceOutputLuCal(Unit *unit, const PerformanceOutputInfo *info,
                            PerformanceReportData *data, int interval);
void performanceOutputLuCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              PerformanceReportData *data, int interval);
// One kind of command each: read hits (lu_read_hit), write hits, read
// misses, write misses, read jobs, write jobs. An LU whose kind bit is clear
// in either snapshot gets no row. The delay bands are filled by the Ex forms
// only. interval is not used.
void performanceOutputLuExCal(Unit *unit, const PerformanceOutputInfo *info,
                              PerformanceReportData *data, int interval);
void performanceOutputLuExCal2(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputLuExCal3(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputLuExCal4(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputLuExCal5(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputLuExCal6(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx2(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx3(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx4(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx5(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
void performanceOutputLuExCalEx6(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
// lu_tag: a row for every selected LU, the after snapshot's tag count.
void performanceOutputLuExCalEx7(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data);

// ---- RAID groups, back ends and drives ----

// rg and rg_stat.
void performanceOutputRgCal(Unit *unit, const PerformanceOutputInfo *info,
                            PerformanceReportData *data, int interval);
void performanceOutputRgCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              PerformanceReportData *data, int interval);
// backend and backend_stat: performanceBackendCount entries in the plain
// form, paths x loops in the Ex form.
void performanceOutputBackendCal(Unit *unit, const PerformanceOutputInfo *info,
                                 PerformanceReportData *data, int interval);
void performanceOutputBackendCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                   PerformanceReportData *data, int interval);
// drive and drive_stat, by unit and then position.
void performanceOutputDriveCal(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval);
void performanceOutputDriveCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval);
// drive_opr: operating rate and largest tag count without a validity test,
// the unload-time difference when both snapshots mark it.
void performanceOutputDriveOprCal(Unit *unit, const PerformanceOutputInfo *info,
                                  PerformanceReportData *data, int interval);
void performanceOutputDriveOprCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                    PerformanceReportData *data, int interval);

// The back-end entries an Ex calculation visits: paths x loops, at most
// QV_PFM_BACKENDS.
int performanceBackendCountEx(const Unit *unit);

// ---- Ports, processor, cache and vendor-unique commands ----

// port and port_stat, id 'A' + port index.
void performanceOutputPortCal(Unit *unit, const PerformanceOutputInfo *info,
                              PerformanceReportData *data, int interval);
void performanceOutputPortCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int interval);
// processor: usage always, host I/O stop time when both snapshots mark it.
void performanceOutputProcessorCal(Unit *unit, const PerformanceOutputInfo *info,
                                   PerformanceReportData *data);
void performanceOutputProcessorCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                     PerformanceReportData *data);
// cache: write pending of the after snapshot.
void performanceOutputCacheCal(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data);
void performanceOutputCacheCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data);
// cache_queue: queue usage when the after snapshot has the queue section.
void performanceOutputCacheCal2(Unit *unit, const PerformanceOutputInfo *info,
                                PerformanceReportData *data);
void performanceOutputCacheCalEx2(Unit *unit, const PerformanceOutputInfoEx *info,
                                  PerformanceReportData *data);
// cache_partition: the partitions that exist in the after snapshot.
void performanceOutputCachePartitionCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                          PerformanceReportData *data);
// cachebus: one row per controller with the processor selected, flag 0x1.
void performanceOutputCachebusCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                    PerformanceReportData *data);
// vu_port_control (KB), vu_port_transfer (MB), vu_port_error, vu_lu (MB):
// rows only where both snapshots hold the vendor-unique block.
void performanceOutputVUPortCalEx_Control(Unit *unit, const PerformanceOutputInfoEx *info,
                                          PerformanceReportData *data, int interval);
void performanceOutputVUPortCalEx_Transfer(Unit *unit, const PerformanceOutputInfoEx *info,
                                           PerformanceReportData *data, int interval);
void performanceOutputVUPortCalEx_Error(Unit *unit, const PerformanceOutputInfoEx *info,
                                        PerformanceReportData *data, int interval);
void performanceOutputVULUCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int interval);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTCALC_H
