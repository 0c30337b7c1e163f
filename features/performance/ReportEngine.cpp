// The performance report engine and its exported functions.
#include "features/performance/ReportEngine.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/performance/PerformanceTime.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportWriters.h"
#include "setup/ApiFrame.h"

namespace {

// Formats for apiFail, each filled with the file name, the errno and its text in that order; the
// skip-create form also carries the mode between the name and the errno.
const char kReportWriteFailed[] = "performance file write failed, Filename=%s\n(error=%d:%s)";
const char kSkipCreateFailed[] =
    "performance skip file create failed, Filename=%s, mode=%d\n(error=%d:%s)";
const char kSkipWriteFailed[] = "performance skip file write failed, Filename=%s\n(error=%d:%s)";

// A section flag of the Ex form: set for either controller.
bool eitherController(const PerformanceOutputFlags *flags, int PerformanceOutputFlags::*flag) {
    // Only a value of exactly 1 counts. flags holds two records, index 0 for controller 0 and
    // index 1 for controller 1, as the Ex checks fill them.
    return flags[0].*flag == 1 || flags[1].*flag == 1;
}

// The interval of the report: seconds between the two stamps, 1 when they
// are equal; the checks have refused an after stamp earlier than the
// previous one, which would count as none.
int reportInterval(const QVTime &from, const QVTime &to) {
    // Worked example: stamps 300 seconds apart give 300, and equal stamps give 1, so the section
    // calculations receive a nonzero interval. A span beyond INT_MAX seconds is clamped rather
    // than wrapped.
    const long long seconds = getPerformanceTime(&to) - getPerformanceTime(&from);
    if (seconds == 0) {
        return 1;
    }
    if (seconds < 0) {
        return 0;
    }
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

// Number, time range and interval of the request: the time range is that of
// the first requested controller.
template <typename Request>
int reportHeader(const Request &info, PerformanceReportData *data) {
    // The count is copied before the pointer test, so a record still gets its number when no
    // interval can be worked out.
    data->number = info.count;
    // Both stamps come from one controller, never a mix of the two: controller 0 when its ctl byte
    // is selected, otherwise controller 1.
    const PerformanceAll *from = reportSelected(info.ctl[0]) ? info.preinfo0 : info.preinfo1;
    const PerformanceAll *to = reportSelected(info.ctl[0]) ? info.afterinfo0 : info.afterinfo1;
    // With a missing snapshot the time range is left as the data record had it and the interval is
    // 0.
    if (from == nullptr || to == nullptr) {
        return 0;
    }
    data->from_time = from->mtime;
    data->to_time = to->mtime;
    return reportInterval(data->from_time, data->to_time);
}

// Writes the sections in order while the result is 0.
using Writer = int (*)(FILE *, const PerformanceReportData *);

// The test sits before each call, so the first writer always runs and the loop ends at the first
// nonzero result; an empty list gives 0.
int writeSections(FILE *f, const PerformanceReportData *data,
                  std::initializer_list<Writer> writers) {
    int rc = 0;
    for (Writer w : writers) {
        if (rc != 0) {
            break;
        }
        rc = w(f, data);
    }
    return rc;
}

// Opens the request's file, writes the header and body(f), closes it.
template <typename Body>
int writeRecord(const char *filename, int mode, const PerformanceReportData *data, Body &&body) {
    // The header is written only after a successful open, and the body only after a successful
    // header. closeFile runs on every path past the open, so the stream is closed and a created
    // file's protocol ends with the first error met.
    PerformanceReportFile file;
    int rc = openFile(filename, mode, &file);
    // A failed open returns its code without logging; openFile leaves the errno in file.error.
    if (rc != 0) {
        return rc;
    }
    rc = performanceOutputAlltime(file.fp(), data);
    if (rc == 0) {
        rc = body(file.fp());
    }
    return closeFile(&file, rc, kReportWriteFailed);
}

// Allocates the values record, fills it with calculate in Report scope and hands it to output; the
// unique_ptr frees it when output returns. calculate's result is not consulted, and both
// calculators shown return 0.
template <typename Request, typename Output>
int calculateAndWrite(Unit *unit, Request *info, PerformanceOutputFlags *flags,
                      int (*calculate)(Unit *, const Request *, const PerformanceOutputFlags *,
                                       PerformanceReportData *, ReportCalcScope),
                      Output &&output) {
    std::unique_ptr<PerformanceReportData> data(new (std::nothrow) PerformanceReportData());
    // The header gives 0xFFFF as the result when this allocation fails.
    null_check(data.get());
    calculate(unit, info, flags, data.get(), ReportCalcScope::Report);
    return output(unit, info, flags, data.get());
}

// Logs with QV_ERR_WRITE through apiFail, passing the path, the errno and its text in the order
// the write formats expect, and returns apiFail's result.
int fileFailure(const char *format, const char *path, int error) {
    return apiFail(QV_ERR_WRITE, format, path, error, ErrnoText(error).c_str());
}

// Selection bytes of a list or a grid: 1 at the first byte that is 1.
bool anySelected(const unsigned char *bytes, int count) {
    for (int i = 0; i < count; ++i) {
        if (reportSelected(bytes[i])) {
            return true;
        }
    }
    return false;
}

// Scans only the first hdus bytes of each of the first units rows; the rest of each row is not
// read.
bool anySelected(const unsigned char (*grid)[QV_PFM_HDUS], int units, int hdus) {
    for (int u = 0; u < units; ++u) {
        if (anySelected(grid[u], hdus)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ctl 0 reads specifyinfo[0] and any other value reads specifyinfo[1]. Each list is scanned only
// up to the unit's count bounded by its table size, the drive grids up to units rows and hdus
// columns, and the cache and processor bytes on their own. The || chain stops at the first hit.
int pfmOutputParam_SpecifyCheckEx(Unit *unit, int ctl, const PerformanceOutputInfoEx *info) {
    const PerformanceOutputSpecifyInfo &s = info->specifyinfo[ctl == 0 ? 0 : 1];
    int units = 0;
    int hdus = 0;
    // The drive limits are bounded to the grid sizes before use, so the grid scans stay inside
    // QV_PFM_DRIVE_UNITS by QV_PFM_HDUS.
    getMaxDriveCount(unit, &units, &hdus);
    units = boundedCount(units, QV_PFM_DRIVE_UNITS);
    hdus = boundedCount(hdus, QV_PFM_HDUS);
    const bool selected = anySelected(s.port, boundedCount(unit->getMaxPort(), QV_PFM_PORTS)) ||
                          anySelected(s.rg, boundedCount(unit->getMaxRG(), QV_PFM_RGS)) ||
                          anySelected(s.lu, boundedCount(unit->getMaxLU(), QV_PFM_LUS)) ||
                          reportSelected(s.cache) ||
                          anySelected(s.backend, performanceBackendCountEx(unit)) ||
                          anySelected(s.drive, units, hdus) ||
                          anySelected(s.drive_opr_rate, units, hdus) || reportSelected(s.processor);
    // QV_PerformanceOutputAllEx stores this result as the controller's ctl byte, so a controller
    // with nothing selected is not requested.
    return selected ? 1 : 0;
}

// Fills data from a plain request. The header comes first, because its interval is handed to most
// section calculators. After it, each section runs whose flag is exactly 1 in the single flags
// record.
int performanceOutputAllCal(Unit *unit, const PerformanceOutputInfo *info,
                            const PerformanceOutputFlags *flags, PerformanceReportData *data,
                            ReportCalcScope scope) {
    const bool report = scope == ReportCalcScope::Report;
    // The interval is 0 for a missing snapshot pointer or reversed stamps.
    const int interval = reportHeader(*info, data);
    const PerformanceOutputFlags &f = *flags;
    if (f.port == 1) {
        performanceOutputPortCal(unit, info, data, interval);
    }
    if (f.rg == 1) {
        performanceOutputRgCal(unit, info, data, interval);
    }
    if (f.lu == 1) {
        performanceOutputLuCal(unit, info, data, interval);
    }
    // The six LU extended tables are calculated only for a report; in Graph scope they stay empty
    // even with luex set.
    if (f.luex == 1 && report) {
        performanceOutputLuExCal(unit, info, data, interval);
        performanceOutputLuExCal2(unit, info, data, interval);
        performanceOutputLuExCal3(unit, info, data, interval);
        performanceOutputLuExCal4(unit, info, data, interval);
        performanceOutputLuExCal5(unit, info, data, interval);
        performanceOutputLuExCal6(unit, info, data, interval);
    }
    // The cache, cache2 and processor calculations take no interval.
    if (f.cache == 1) {
        performanceOutputCacheCal(unit, info, data);
    }
    if (f.cache2 == 1) {
        performanceOutputCacheCal2(unit, info, data);
    }
    if (f.backend == 1) {
        performanceOutputBackendCal(unit, info, data, interval);
    }
    if (f.drive == 1) {
        performanceOutputDriveCal(unit, info, data, interval);
    }
    if (f.processor == 1) {
        performanceOutputProcessorCal(unit, info, data);
    }
    if (f.drive_opr == 1) {
        performanceOutputDriveOprCal(unit, info, data, interval);
    }
    return 0;
}

// Same shape as the plain calculation, but a section runs when its flag is 1 for either
// controller. The cache partition, cache bus, VU port and VU LU tables exist only here.
int performanceOutputAllCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              const PerformanceOutputFlags *flags, PerformanceReportData *data,
                              ReportCalcScope scope) {
    const bool report = scope == ReportCalcScope::Report;
    const int interval = reportHeader(*info, data);
    using F = PerformanceOutputFlags;
    if (eitherController(flags, &F::port)) {
        performanceOutputPortCalEx(unit, info, data, interval);
    }
    if (eitherController(flags, &F::rg)) {
        performanceOutputRgCalEx(unit, info, data, interval);
    }
    if (eitherController(flags, &F::lu)) {
        performanceOutputLuCalEx(unit, info, data, interval);
    }
    if (eitherController(flags, &F::luex)) {
        // Tables one to six of the LU extended set are report-only; the seventh sits outside this
        // test and is filled in Graph scope as well.
        if (report) {
            performanceOutputLuExCalEx(unit, info, data, interval);
            performanceOutputLuExCalEx2(unit, info, data, interval);
            performanceOutputLuExCalEx3(unit, info, data, interval);
            performanceOutputLuExCalEx4(unit, info, data, interval);
            performanceOutputLuExCalEx5(unit, info, data, interval);
            performanceOutputLuExCalEx6(unit, info, data, interval);
        }
        performanceOutputLuExCalEx7(unit, info, data);
    }
    if (eitherController(flags, &F::cache)) {
        performanceOutputCacheCalEx(unit, info, data);
    }
    if (eitherController(flags, &F::cache2)) {
        performanceOutputCacheCalEx2(unit, info, data);
    }
    if (eitherController(flags, &F::cache_partition)) {
        performanceOutputCachePartitionCalEx(unit, info, data);
    }
    if (eitherController(flags, &F::backend)) {
        performanceOutputBackendCalEx(unit, info, data, interval);
    }
    if (eitherController(flags, &F::drive)) {
        performanceOutputDriveCalEx(unit, info, data, interval);
    }
    if (eitherController(flags, &F::processor)) {
        performanceOutputProcessorCalEx(unit, info, data);
    }
    // The cache-bus table is report-only, and exElements sets cachebus only for reports as well.
    if (eitherController(flags, &F::cachebus) && report) {
        performanceOutputCachebusCalEx(unit, info, data);
    }
    if (eitherController(flags, &F::drive_opr)) {
        performanceOutputDriveOprCalEx(unit, info, data, interval);
    }
    // The control and transfer tables are filled in both scopes, the error table only for a
    // report.
    if (eitherController(flags, &F::vu_port)) {
        performanceOutputVUPortCalEx_Control(unit, info, data, interval);
        performanceOutputVUPortCalEx_Transfer(unit, info, data, interval);
        if (report) {
            performanceOutputVUPortCalEx_Error(unit, info, data, interval);
        }
    }
    if (eitherController(flags, &F::vu_lu)) {
        performanceOutputVULUCalEx(unit, info, data, interval);
    }
    return 0;
}

// The section writers hand over their text in large pieces, which go to
// the file as they come; the stream keeps no copy.
void unbuffered(FILE *f) {
    // Runs right after each successful open and before the first write, the only point at which
    // setvbuf may be applied to a stream.
    std::setvbuf(f, nullptr, _IONBF, 0);
}

// Every field is reset first, so closeFile finds a consistent record even when a later step fails,
// and created is true only for a file this call made.
int openFile(const char *path, int mode, PerformanceReportFile *file) {
    file->path = path;
    file->error = 0;
    file->created = false;
    // Mode 1 opens with O_APPEND and no O_CREAT, so a missing file fails with ENOENT and falls
    // through to creation below. Any mode other than 1 goes straight to creation.
    if (mode == 1) {
        const int error = openReportStream(path, O_APPEND, &file->stream);
        if (error == 0) {
            unbuffered(file->fp());
            // Records of one file are separated by an empty line.
            std::fputs("\n", file->fp());
            return 0;
        }
        // Any other failure, including EINVAL for a path that is not a plain file, gives 284 with
        // the errno kept in file->error. The SafeOutput protocol was never begun, so nothing needs
        // ending.
        if (error != ENOENT) {
            file->error = error;
            return QV_ERR_PFM_FILE;
        }
    }
    // Creation begins the SafeOutput protocol for path and writes to the path the protocol names,
    // which can differ from path. A nonzero code from begin is returned as it is.
    const int rc = file->out.begin(path);
    if (rc != 0) {
        return rc;
    }
    // O_NOFOLLOW makes a symbolic link at the last component fail the open instead of being
    // written through. O_TRUNC empties any file already at the protocol's path.
    const int error =
        openReportStream(file->out.path(), O_CREAT | O_TRUNC | O_NOFOLLOW, &file->stream);
    if (error != 0) {
        file->error = error;
        // The protocol is ended with 284 so that the earlier file of the name comes back; finish's
        // result is the one returned.
        return file->out.finish(QV_ERR_PFM_FILE);
    }
    unbuffered(file->fp());
    // Set only once both begin and the open have succeeded, so closeFile ends the protocol only
    // then and only once.
    file->created = true;
    return 0;
}

// The stream is closed first, so its flush and close errors can decide the status passed to
// finish. An earlier nonzero status is kept, and the close error is then not logged.
int closeFile(PerformanceReportFile *file, int status, const char *writeFailed) {
    const int error = closeReportStream(&file->stream);
    if (error != 0 && status == 0) {
        status = fileFailure(writeFailed, file->path, error);
    }
    // created is cleared before finish, so a second closeFile on the same record leaves the
    // protocol alone. An appended file has no protocol to end.
    if (file->created) {
        file->created = false;
        status = file->out.finish(status);
    }
    return status;
}

// Writes one plain record. unit and flags are unused, so what appears is decided by data alone.
int outputPerformanceProc(Unit * /*unit*/, const PerformanceOutputInfo *info,
                          const PerformanceOutputFlags * /*flags*/,
                          const PerformanceReportData *data) {
    return writeRecord(info->filename, info->mode, data, [data](FILE *f) {
        // Sections follow this fixed order after the header that writeRecord wrote, and writing
        // stops at the first writer that fails; the order is the layout of the file.
        return writeSections(f, data,
                             {performanceOutputAllPort,      performanceOutputAllStatPort,
                              performanceOutputAllRG,        performanceOutputAllStatRG,
                              performanceOutputAllLU,        performanceOutputAllStatLU,
                              performanceOutputAllLUExRHit,  performanceOutputAllLUExWHit,
                              performanceOutputAllLUExRMiss, performanceOutputAllLUExWMiss,
                              performanceOutputAllLUExRJob,  performanceOutputAllLUExWJob,
                              performanceOutputAllCache,     performanceOutputAllCache2,
                              performanceOutputAllProcessor, performanceOutputAllDrive,
                              performanceOutputAllStatDrive, performanceOutputAllDriveOpr,
                              performanceOutputAllBackend,   performanceOutputAllStatBackend});
    });
}

int outputPerformanceProcEx(Unit * /*unit*/, const PerformanceOutputInfoEx *info,
                            const PerformanceOutputFlags * /*flags*/,
                            const PerformanceReportData *data) {
    // A section the request did not ask for has an empty table, which its
    // writer leaves out.
    return writeRecord(info->filename, info->mode, data, [data](FILE *f) {
        // The Ex layout puts the VU port sections right after the port statistics, and VU LU right
        // after the LU extended tag counts.
        return writeSections(f, data,
                             {performanceOutputAllPort,
                              performanceOutputAllStatPort,
                              performanceOutputAllVUPort_Control,
                              performanceOutputAllVUPort_Transfer,
                              performanceOutputAllVUPort_Error,
                              performanceOutputAllRG,
                              performanceOutputAllStatRG,
                              performanceOutputAllLU,
                              performanceOutputAllStatLU,
                              performanceOutputAllLUExRHit,
                              performanceOutputAllLUExWHit,
                              performanceOutputAllLUExRMiss,
                              performanceOutputAllLUExWMiss,
                              performanceOutputAllLUExRJob,
                              performanceOutputAllLUExWJob,
                              performanceOutputAllLUExRHitDelayCount,
                              performanceOutputAllLUExWHitDelayCount,
                              performanceOutputAllLUExRMissDelayCount,
                              performanceOutputAllLUExWMissDelayCount,
                              performanceOutputAllLUExRJobDelayCount,
                              performanceOutputAllLUExWJobDelayCount,
                              performanceOutputAllLUExTagCount,
                              performanceOutputAllVULU,
                              performanceOutputAllCache,
                              performanceOutputAllCache2,
                              performanceOutputAllCachePartition,
                              performanceOutputAllCachePartition2,
                              performanceOutputAllProcessor,
                              performanceOutputAllCachebus,
                              performanceOutputAllCachebus2,
                              performanceOutputAllDrive,
                              performanceOutputAllStatDrive,
                              performanceOutputAllDriveOpr,
                              performanceOutputAllBackend,
                              performanceOutputAllStatBackend});
    });
}

// Plain entry after the checks: performanceOutputAllCal, then outputPerformanceProc, on one
// freshly allocated record.
int performanceOutputAll(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return calculateAndWrite(unit, info, flags, performanceOutputAllCal, outputPerformanceProc);
}

// Ex counterpart: flags must point at two records, one per controller.
int performanceOutputAllEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags) {
    return calculateAndWrite(unit, info, flags, performanceOutputAllCalEx, outputPerformanceProcEx);
}

// The skip record gets no request checks, so path and mode are tested here before anything is
// opened.
int performanceOutputSkip(const char *path, int count, int mode, const QVTime *t) {
    if (path == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : filename = NULL");
    }
    if (mode != 0 && mode != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mode = %d", mode);
    }
    PerformanceReportFile file;
    int rc = openFile(path, mode, &file);
    // Only 284 from openFile carries an errno, and it is logged here with the path and the mode. A
    // code from the SafeOutput protocol is returned without a message from this function.
    if (rc == QV_ERR_PFM_FILE) {
        return apiFail(rc, kSkipCreateFailed, path, mode, file.error, ErrnoText(file.error).c_str());
    }
    if (rc != 0) {
        return rc;
    }
    // The fprintf results are not tested one by one; a failed write shows in closeReportStream's
    // flush and error check, and status 0 is passed so that verdict decides the result.
    std::fprintf(file.fp(), "No.%d\n", count);
    // t holds tm-style fields, with years counted from 1900 and months from 0, hence the two
    // offsets.
    std::fprintf(file.fp(), "%4d/%02d/%02d %02d:%02d:%02d skipped.\n", t->tm_year + 1900,
                 t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
    return closeFile(&file, 0, kSkipWriteFailed);
}

int QV_PerformanceOutputAll(const char *unit_name, PerformanceOutputInfo *info) {
    // The body runs inside apiCall, which is given the entry name and the arguments as apiWord
    // values.
    return apiCall("QV_PerformanceOutputAll", {apiWord(unit_name), apiWord(info)}, [&] {
        // Zeroed so that every flag the checks do not set reads 0 in the calculation.
        PerformanceOutputFlags flags = {};
        if (info == nullptr) {
            // A null info returns the code without a message, unlike the Ex entry.
            return QV_ERR_INVALID_PARAMETER;
        }
        ApiUnit unit;
        int rc = unit.openAndInitialize(unit_name, nullptr);
        if (rc != 0) {
            return rc;
        }
        // This entry serves device types up to QV_TYPE_QV600 and the Ex entry serves those above,
        // so of these two entries each type has exactly one.
        if (unit->getQVType() > QV_TYPE_QV600) {
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                           unit->getQVType());
        }
        // Check2 runs only after Check1 has succeeded. Its bound and object steps read the flags
        // Check1 set, and they dereference the snapshot pointers Check1 verified.
        rc = performanceOutputAllParamCheck1(unit.get(), info, &flags);
        if (rc == 0) {
            rc = performanceOutputAllParamCheck2(unit.get(), info, &flags);
        }
        if (rc != 0) {
            return rc;
        }
        return performanceOutputAll(unit.get(), info, &flags);
    });
}

int QV_PerformanceOutputAllEx(const char *unit_name, QVSessionInfo *session,
                              PerformanceOutputInfoEx *outinfo) {
    return apiCall(
        "QV_PerformanceOutputAllEx", {apiWord(unit_name), apiWord(session), apiWord(outinfo)}, [&] {
            // Two records, index = controller, zeroed for the same reason as in the plain entry.
            PerformanceOutputFlags flags[2] = {};
            if (outinfo == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : outinfo = NULL");
            }
            ApiUnit unit;
            // The unit is opened with the caller's session and then initialized; a failure of
            // either is returned as it is.
            int rc = unit.open(unit_name, session);
            if (rc == 0) {
                rc = unit.initialize(-1);
            }
            if (rc != 0) {
                return rc;
            }
            if (unit->getQVType() <= QV_TYPE_QV600) {
                return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                               unit->getQVType());
            }
            // The controllers are those the selection names, whatever ctl said.
            for (int c = 0; c < 2; ++c) {
                // The caller's ctl bytes are overwritten with 1 or 0 before checkCtl sees them. A
                // controller with no in-range selection therefore counts as not requested, and a
                // request with none fails as not specified.
                outinfo->ctl[c] = static_cast<unsigned char>(
                    pfmOutputParam_SpecifyCheckEx(unit.get(), c, outinfo));
            }
            rc = performanceOutputAllParamCheckEx1(unit.get(), outinfo, flags);
            if (rc == 0) {
                rc = performanceOutputAllParamCheckEx2(unit.get(), outinfo, flags);
            }
            if (rc != 0) {
                return rc;
            }
            return performanceOutputAllEx(unit.get(), outinfo, flags);
        });
}

int QV_PerformanceOutputSkip(const char *filename, int count, int mode, QVTime time) {
    return apiCall("QV_PerformanceOutputSkip",
                   {apiWord(filename), apiWord(count), apiWord(mode), apiWord(&time)}, [&] {
                       // time arrives by value, so performanceOutputSkip is handed a pointer to a
                       // local copy, never null.
                       const QVTime copy = time;
                       return performanceOutputSkip(filename, count, mode, &copy);
                   });
}
