// The performance report engine: a request checked, its values calculated
// into a PerformanceReportData, and the record written to the request's
// file (mode 0 a new file through the safe-output protocol, mode 1 appended
// in place after an empty line, or a new file when there is none).
//
//   PerformanceOutputFlags flags = {};
//   int rc = performanceOutputAllParamCheck1(unit, info, &flags);
//   if (rc == 0) rc = performanceOutputAllParamCheck2(unit, info, &flags);
//   if (rc == 0) rc = performanceOutputAll(unit, info, &flags);
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTENGINE_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTENGINE_H

#include <cstdio>

#include "brelmox/performance.h"
#include "features/performance/ReportData.h"
#include "features/performance/ReportFile.h"
#include "features/performance/ReportRequestChecks.h"
#include "features/common/TraceIO.h"

class Unit;

// 1 when specifyinfo[ctl] selects anything within the unit's limits.
int pfmOutputParam_SpecifyCheckEx(Unit *unit, int ctl, const PerformanceOutputInfoEx *info);

// What a calculation fills. A report needs every table of its sections;
// graph records are made of fewer: the six LU extended-command tables, the
// cache-bus table and the VU port error table stay empty (the LU tag-count
// table is filled).
enum class ReportCalcScope { Report, Graph };

// The calculation step: the header (number, the time range of the first
// requested controller) and the tables of every section whose flag is set
// (in the Ex form: set for either controller). Returns 0.
int performanceOutputAllCal(Unit *unit, const PerformanceOutputInfo *info,
                            const PerformanceOutputFlags *flags, PerformanceReportData *data,
                            ReportCalcScope scope = ReportCalcScope::Report);
// flags: two records, index = controller.
int performanceOutputAllCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              const PerformanceOutputFlags *flags, PerformanceReportData *data,
                              ReportCalcScope scope = ReportCalcScope::Report);

// A file open for one record. A new file is written through the safe-output
// protocol: the earlier file of the name comes back unless the new one is
// complete. An appended file is written in place.
struct PerformanceReportFile {
    ReportStream stream;
    const char *path = nullptr;
    int error = 0;  // errno of a failed open
    bool created = false;
    traceio::SafeOutput out{".pfmbackup"};

    FILE *fp() const { return stream.fp; }
};

// mode 0: a new file; mode 1: an existing plain file appended to after
// "\n", a missing one created. 0; 284 when the file cannot be opened or is
// not a plain file (error holds errno; nothing is logged); 260 from the
// safe-output protocol.
int openFile(const char *path, int mode, PerformanceReportFile *file);
// Flushes and closes the file and ends the protocol with the writing's
// status: a failed write, flush or close makes status 265, logged with
// writeFailed ("...Filename=%s\n(error=%d:%s)"), unless status was already
// an error. Returns the final status.
int closeFile(PerformanceReportFile *file, int status, const char *writeFailed);

// The output step: the record header and the sections of each form, in the
// form's order, to info->filename.
int outputPerformanceProc(Unit *unit, const PerformanceOutputInfo *info,
                          const PerformanceOutputFlags *flags, const PerformanceReportData *data);
int outputPerformanceProcEx(Unit *unit, const PerformanceOutputInfoEx *info,
                            const PerformanceOutputFlags *flags, const PerformanceReportData *data);

// Calculation and output of a checked request: 0, a file code, or 0xFFFF
// when the values record cannot be allocated.
int performanceOutputAll(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags);
int performanceOutputAllEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags);

// A record saying that a sampling was skipped: "No.<count>" and the stamp
// followed by " skipped.". 258 for a NULL path or a mode other than 0 and 1.
int performanceOutputSkip(const char *path, int count, int mode, const QVTime *t);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTENGINE_H
