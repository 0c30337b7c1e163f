// Validation of performance report requests. The plain family checks a
// PerformanceOutputInfo (models up to the QV600 family, one selection and one
// flags record for both controllers); the Ex family a PerformanceOutputInfoEx
// (QV700 family, one selection and one flags record per controller). Each
// check returns 0 or its code (258 a bad request, 285 snapshots that cannot
// support it) after one API-log message; the first failure ends validation.
// The checks only set flags to 1 (the caller zeroes them first); flags set
// before a failure stay set.
//
//   PerformanceOutputFlags flags[2] = {};
//   int rc = performanceOutputAllParamCheckEx1(unit, &info, flags);
//   if (rc == 0) rc = performanceOutputAllParamCheckEx2(unit, &info, flags);
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTREQUESTCHECKS_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTREQUESTCHECKS_H

#include "brelmox/performance.h"

class Unit;

// The report sections a request asks for, each 0 or 1.
struct PerformanceOutputFlags {
    int ctl;              // the controller is requested
    int port;             // some port byte is 1
    int lu;               // some LU byte is 1
    int luex;             // = lu (extended LU sections)
    int cache;            // the cache byte is 1
    int rg;               // some RAID-group byte is 1
    int backend;          // some back-end byte is 1
    int drive;            // some drive byte is 1
    int processor;        // the processor byte is 1
    int drive_opr;        // some drive-operation byte is 1
    int cache2;           // the cache byte is 1 (cache queues)
    int cache_partition;  // = cache (Ex only)
    int cachebus;         // = processor (Ex only)
    int vu_port;          // = port (Ex only)
    int vu_lu;            // = lu (Ex only)
};

// Report requests: check 1 (selection bytes, controllers, pointers, file,
// count and mode; then snapshot status, times and categories) fills the
// flags; check 2 (selections beyond the unit's limits; then the selected
// objects' valid words) runs only after check 1 gave 0.
int performanceOutputAllParamCheck1(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags);
int performanceOutputAllParamCheck2(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags);
// flags: two records, index = controller.
int performanceOutputAllParamCheckEx1(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags);
int performanceOutputAllParamCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags);
// Graph requests: no revision gates of the plain family, no file, count or
// mode checks, no extended LU or cache-bus flags.
int performanceOutputGraphAllParamCheck1(Unit *unit, PerformanceOutputInfo *info,
                                         PerformanceOutputFlags *flags);
int performanceOutputGraphAllParamCheckEx1(Unit *unit, PerformanceOutputInfoEx *info,
                                           PerformanceOutputFlags *flags);

// The halves of the entry points.
int pfmOutputParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                PerformanceOutputFlags *flags);
int pfmOutputParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                  PerformanceOutputFlags *flags);
int pfmOutputGraphParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags);
int pfmOutputGraphParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags);
int pfmOutputParam_CombinationCheck(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags);
int pfmOutputParam_CombinationCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags);
int pfmOutputParam_ElementCheck2(Unit *unit, PerformanceOutputInfo *info,
                                 PerformanceOutputFlags *flags);
int pfmOutputParam_ElementCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                   PerformanceOutputFlags *flags);
int pfmOutputParam_CombinationCheck2(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags);
int pfmOutputParam_CombinationCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags);

// The back-end entries of the unit: paths x loops on the QV700 family, 8 on
// a QV600 H, else 4; at most QV_PFM_BACKENDS.
int performanceBackendCount(const Unit *unit);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTREQUESTCHECKS_H
