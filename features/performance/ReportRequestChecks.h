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

// ---- The single checks the halves run, in their order ----
// Each takes the unit, the request and the flags (Ex: the two records) and
// returns 0 or its code after one API-log message.

// Selection bytes: each byte 0 or 1 (258 for the first other byte, Ex: of
// controller 0, then 1); a 1 sets the field's flag. The ctl check then needs
// a controller (258 "Not specify") and refuses controller 1 on a
// single-controller unit.
int pfmOutputParam_ctl(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_port(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_lu(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_cache(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_rg(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_backend(Unit *unit, PerformanceOutputInfo *info,
                           PerformanceOutputFlags *flags);
int pfmOutputParam_drive(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_processor(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags);
int pfmOutputParam_drive_opr(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags);
int pfmOutputParam_ctlEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags);
int pfmOutputParam_portEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags);
int pfmOutputParam_luEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags);
int pfmOutputParam_cacheEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags);
int pfmOutputParam_rgEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags);
int pfmOutputParam_backendEx(Unit *unit, PerformanceOutputInfoEx *info,
                             PerformanceOutputFlags *flags);
int pfmOutputParam_driveEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags);
int pfmOutputParam_processorEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags);
int pfmOutputParam_drive_oprEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags);

// Derived flags, copied per controller (always 0): luex := lu, cache2 :=
// cache, cache_partition := cache, cachebus := processor, vu_port := port,
// vu_lu := lu.
int pfmOutputParam_luex(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_cache2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_luexEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags);
int pfmOutputParam_cache2Ex(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags);
int pfmOutputParam_cachePartitionEx(Unit *unit, PerformanceOutputInfoEx *info,
                                    PerformanceOutputFlags *flags);
int pfmOutputParam_cachebusEx(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags);
int pfmOutputParam_vuportEx(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags);
int pfmOutputParam_vuluEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags);

// The snapshot pointers of the requested controllers, the file name, the
// count and the mode (258 each).
int pfmOutputParam_struct(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_file(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_count(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_mode(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_structEx(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags);
int pfmOutputParam_fileEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags);
int pfmOutputParam_countEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags);
int pfmOutputParam_modeEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags);

// The snapshots of controller ctl: no read error (285), usable times (285
// unset, 258 previous later than after), and the category bits the flags of
// ctl ask for (285; plain: stops after the cache row below the full-report
// revision, Ex: after the drive-operation row while the KRS gate is closed).
int pfmOutputParam_status(int ctl, const PerformanceAll *previous, const PerformanceAll *after);
int pfmOutputParam_time(int ctl, const PerformanceAll *previous, const PerformanceAll *after);
int pfmOutputParam_getstatus(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_getstatusEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags, int ctl);

// Bounds: with its flag set, a 1 beyond the unit's limit fails (258; Ex:
// controller 0, then 1). Drives: units 0 .. U-1 at drives H .. 14, then the
// units beyond.
int pfmOutputParam_port2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_lu2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_rg2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_backend2(Unit *unit, PerformanceOutputInfo *info,
                            PerformanceOutputFlags *flags);
int pfmOutputParam_drive2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int pfmOutputParam_drive_opr2(Unit *unit, PerformanceOutputInfo *info,
                              PerformanceOutputFlags *flags);
int pfmOutputParam_portEx2(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags);
int pfmOutputParam_luEx2(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags);
int pfmOutputParam_rgEx2(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags);
int pfmOutputParam_backendEx2(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags);
int pfmOutputParam_driveEx2(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags);
int pfmOutputParam_drive_oprEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                PerformanceOutputFlags *flags);

// Objects of controller ctl (when its snapshots are checked and the flag is
// set): each selected object inside the unit's limit needs equal, non-zero
// valid words in both snapshots (285).
int pfmOutputParam_portcmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                           int ctl);
int pfmOutputParam_lucmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                         int ctl);
int pfmOutputParam_rgcmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                         int ctl);
int pfmOutputParam_backendcmb(Unit *unit, PerformanceOutputInfo *info,
                              PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_drivecmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                            int ctl);
int pfmOutputParam_portcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                             PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_lucmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_rgcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_backendcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                                PerformanceOutputFlags *flags, int ctl);
int pfmOutputParam_drivecmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags, int ctl);

// The back-end entries of the unit: paths x loops on the QV700 family, 8 on
// a QV600 H, else 4; at most QV_PFM_BACKENDS.
int performanceBackendCount(const Unit *unit);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTREQUESTCHECKS_H
