// Graph data: a report request built from the four snapshots of a sample
// (every object valid in both snapshots of each sampled controller), checked
// and calculated by the report machinery, and the report values copied into
// one graph record per controller.
#ifndef BRELMOX_FEATURES_PERFORMANCE_GRAPHINFO_H
#define BRELMOX_FEATURES_PERFORMANCE_GRAPHINFO_H

#include "brelmox/performance.h"
#include "features/performance/ReportData.h"

class Unit;

// 0; 257 for a QV600 revision below the graph revision, 279 for a model
// outside the QV600 and QV700 families.
int checkPerformanceGraphVersion(Unit *unit);

// The request of a sample: ctl from the snapshots' common valid words, the
// categories every sampled controller holds, the working copies in the
// request (their valid words set to the common words of the selected
// objects). 0, or 258 for a failed snapshot read or no common valid bit.
// The request's snapshot pointers must name the working copies.
int performanceOutputGraphInfoConv(Unit *unit, const PerformanceOutputGraphInfo *graph,
                                   PerformanceOutputInfo *info);
int performanceOutputGraphInfoConvEx(Unit *unit, const PerformanceOutputGraphInfo *graph,
                                     PerformanceOutputInfoEx *info);

// The controllers of the request that hold bit in both snapshots; none when
// any of them lacks it. Bit c of the result stands for controller c.
int pfmOutputGraphInfoConvGetCtl(const unsigned char ctl[2], const PerformanceOutputGraphInfo *graph,
                                 unsigned int bit);
// 1 when some requested controller has bit in both snapshots.
int pfmOutputGraphInfoConvGetFlag(const unsigned char ctl[2],
                                  const PerformanceOutputGraphInfo *graph, unsigned int bit);
// 1 when some requested controller has bit in its after snapshot.
int pfmOutputGraphInfoConvGetFlagAfterOnly(const unsigned char ctl[2],
                                           const PerformanceOutputGraphInfo *graph,
                                           unsigned int bit);

// The rows of the report values into graphinfo[row.ctl]: the plain form the
// time stamps and the sections of every model, the Ex form those and the
// LU tag counts, cache partitions and vendor-unique commands.
void performanceCollectGraphInfoConv(PerformanceCollectGraph *graphinfo[2],
                                     const PerformanceReportData *data);
void performanceCollectGraphInfoConvEx(PerformanceCollectGraph *graphinfo[2],
                                       const PerformanceReportData *data);

#endif  // BRELMOX_FEATURES_PERFORMANCE_GRAPHINFO_H
