// The per-LU command counter reports: QV_PerformanceOutput writes the
// differences of two readings of each controller as CSV, one line per LU and
// a totals line; QV_PerformanceOutputLU writes them for the selected LUs as a
// text report, created new (mode 0) or appended to an existing file (mode 1).
// Differences are after - previous modulo 2^32, totals 64-bit, a hit rate
// hits x 100 / commands capped at 100.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/performance/ReportFile.h"
#include "features/common/TraceIO.h"
#include "setup/ApiFrame.h"

namespace {

const int kFileCreateFailed = 284;
const char kBackupSuffix[] = ".pfmbackup";
const char kCreateFailed[] = "performance file create failed";
const char kOpenFailed[] = "performance file open failed";
const char kWriteFailed[] = "performance file write failed";

// The two readings of one controller.
struct Readings {
    const StatisticalCommand *pre;
    const StatisticalCommand *after;
};

// One LU's differences (each modulo 2^32), or the 64-bit totals over LUs.
struct Counts {
    unsigned long long read = 0, readHit = 0, write = 0, writeHit = 0;
};

Counts differences(const Readings &r, int lu) {
    const StatisticalCommand_Info &a = r.after->lu[lu];
    const StatisticalCommand_Info &p = r.pre->lu[lu];
    Counts d;
    d.read = static_cast<unsigned int>(a.read_count - p.read_count);
    d.readHit = static_cast<unsigned int>(a.read_cache - p.read_cache);
    d.write = static_cast<unsigned int>(a.write_count - p.write_count);
    d.writeHit = static_cast<unsigned int>(a.write_cache - p.write_cache);
    return d;
}

void addTo(Counts &total, const Counts &d) {
    total.read += d.read;
    total.readHit += d.readHit;
    total.write += d.write;
    total.writeHit += d.writeHit;
}

// hits x 100 / commands, at most 100; 0 without commands.
double hitRate(unsigned long long hits, unsigned long long commands) {
    if (commands == 0)
        return 0.0;
    const double rate = static_cast<double>(hits) * 100.0 / static_cast<double>(commands);
    return rate > 100.0 ? 100.0 : rate;
}

void csvRate(FILE *f, unsigned long long hits, unsigned long long commands) {
    if (commands == 0)
        std::fputs(",------", f);
    else
        std::fprintf(f, ",%.2f", hitRate(hits, commands));
}

// Controllers a report covers: 1 on a single-controller unit, else 2.
int reportedControllers(const Unit *unit) {
    return unit->getConfigure() == 0 ? 1 : 2;
}

int luBound(const Unit *unit) {
    return boundedCount(unit->getMaxLU(), QV_PFM_LUS);
}

// One controller's block of a CSV line: commands, hits and rate of reads,
// then of writes.
void csvBlock(FILE *f, const Counts &d) {
    std::fprintf(f, "%llu,%llu", d.read, d.readHit);
    csvRate(f, d.readHit, d.read);
    std::fprintf(f, ",%llu,%llu", d.write, d.writeHit);
    csvRate(f, d.writeHit, d.write);
}

void writeCsv(FILE *f, const Unit *unit, const Readings (&ctl)[2]) {
    const int controllers = reportedControllers(unit);
    Counts totals[2];
    for (int j = 0; j < luBound(unit); ++j) {
        for (int c = 0; c < controllers; ++c) {
            const Counts d = differences(ctl[c], j);
            addTo(totals[c], d);
            if (c > 0)
                std::fputs(",", f);
            csvBlock(f, d);
        }
        std::fputs("\n", f);
    }
    for (int c = 0; c < controllers; ++c) {
        if (c > 0)
            std::fputs(",", f);
        csvBlock(f, totals[c]);
    }
}

void writeStamp(FILE *f, const QVTime &t, const char *end) {
    std::fprintf(f, "%4d/%02d/%02d %02d:%02d:%02d%s", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                 t.tm_hour, t.tm_min, t.tm_sec, end);
}

// The columns of a report row or total: commands, hits and rate of reads,
// then of writes (a rate 0.00 without commands).
void textColumns(FILE *f, const Counts &d) {
    std::fprintf(f, " %20llu %20llu", d.read, d.readHit);
    std::fprintf(f, " %6.2f", hitRate(d.readHit, d.read));
    std::fprintf(f, " %20llu %20llu", d.write, d.writeHit);
    std::fprintf(f, " %6.2f", hitRate(d.writeHit, d.write));
    std::fputs("\n", f);
}

void writeText(FILE *f, const Unit *unit, const Readings (&ctl)[2], int count,
               const unsigned char *lu, bool append) {
    if (append)
        std::fputs("\n", f);
    std::fprintf(f, "No.%d\n", count);
    writeStamp(f, ctl[0].pre->mtime, " - ");
    writeStamp(f, ctl[0].after->mtime, " \n");
    for (int c = 0; c < reportedControllers(unit); ++c) {
        Counts total;
        std::fputs(
            "   LU CTL       Read CMD Count   Read CMD Hit Count   Rate      Write CMD "
            "Count  Write CMD Hit Count   Rate\n",
            f);
        for (int j = 0; j < luBound(unit); ++j) {
            if (lu[j] != 1)
                continue;
            const Counts d = differences(ctl[c], j);
            addTo(total, d);
            std::fprintf(f, "%5d   %d", j, c);
            textColumns(f, d);
        }
        std::fputs("TOTAL    ", f);
        textColumns(f, total);
    }
}

// Opens path with flags (write-only) and hands write(f) a stream whose bytes
// go out through the descriptor. 0; openCode with openMessage when the file
// cannot be opened or is not a plain file; 265 when a write or the close
// failed.
template <typename Write>
int writeReport(const char *path, const char *filename, int flags, int openCode,
                const char *openMessage, Write write) {
    ReportStream stream;
    int error = openReportStream(path, flags, &stream);
    if (error != 0)
        return fileErrorPut(openCode, openMessage, filename, error);
    write(stream.fp);
    error = closeReportStream(&stream);
    return error == 0 ? 0 : fileErrorPut(QV_ERR_WRITE, kWriteFailed, filename, error);
}

// A new file (an earlier one of the name is put back unless the new one is
// complete) written by write(f).
template <typename Write>
int createReport(const char *filename, Write write) {
    traceio::SafeOutput out(kBackupSuffix);
    int rc = out.begin(filename);
    if (rc != 0)
        return rc;
    return out.finish(writeReport(out.path(), filename, O_CREAT | O_TRUNC | O_NOFOLLOW,
                                  kFileCreateFailed, kCreateFailed, write));
}

// An existing plain file, appended to in place (260 when there is none).
template <typename Write>
int appendReport(const char *filename, Write write) {
    return writeReport(filename, filename, O_APPEND, QV_ERR_FILE_OPEN, kOpenFailed, write);
}

// The NULL checks of the report functions: each NULL argument logged, 258
// when any was.
int checkReportArguments(const char *filename, const Readings (&ctl)[2]) {
    int rc = 0;
    const struct {
        const void *p;
        const char *message;
    } args[] = {{filename, "Invalid Parameter : filename = NULL"},
                {ctl[0].pre, "Invalid Parameter : preinfo0 = NULL"},
                {ctl[0].after, "Invalid Parameter : afterinfo0 = NULL"},
                {ctl[1].pre, "Invalid Parameter : preinfo1 = NULL"},
                {ctl[1].after, "Invalid Parameter : afterinfo1 = NULL"}};
    for (const auto &a : args) {
        if (a.p == nullptr)
            rc = apiFail(QV_ERR_INVALID_PARAMETER, "%s", a.message);
    }
    return rc;
}

}  // namespace

int QV_PerformanceOutput(const char *unit_name, QVSessionInfo *session, const char *filename,
                         const StatisticalCommand *preinfo0, const StatisticalCommand *afterinfo0,
                         const StatisticalCommand *preinfo1, const StatisticalCommand *afterinfo1) {
    return apiCall("QV_PerformanceOutput",
                   {apiWord(unit_name), apiWord(session), apiWord(filename), apiWord(preinfo0),
                    apiWord(afterinfo0), apiWord(preinfo1), apiWord(afterinfo1)},
                   [&] {
                       const Readings ctl[2] = {{preinfo0, afterinfo0}, {preinfo1, afterinfo1}};
                       int rc = checkReportArguments(filename, ctl);
                       if (rc != 0)
                           return rc;
                       ApiUnit unit;
                       rc = unit.openAndInitialize(unit_name, session);
                       if (rc != 0)
                           return rc;
                       return createReport(filename,
                                           [&](FILE *f) { writeCsv(f, unit.get(), ctl); });
                   });
}

int QV_PerformanceOutputLU(const char *unit_name, QVSessionInfo *session, const char *filename,
                           const StatisticalCommand *preinfo0, const StatisticalCommand *afterinfo0,
                           const StatisticalCommand *preinfo1, const StatisticalCommand *afterinfo1,
                           int count, const unsigned char *lu, int mode) {
    return apiCall(
        "QV_PerformanceOutputLU",
        {apiWord(unit_name), apiWord(session), apiWord(filename), apiWord(preinfo0),
         apiWord(afterinfo0), apiWord(preinfo1), apiWord(afterinfo1), apiWord(count), apiWord(lu),
         apiWord(mode)},
        [&] {
            const Readings ctl[2] = {{preinfo0, afterinfo0}, {preinfo1, afterinfo1}};
            int rc = checkReportArguments(filename, ctl);
            if (lu == nullptr)
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu = NULL");
            if (rc != 0)
                return rc;
            ApiUnit unit;
            rc = unit.openAndInitialize(unit_name, session);
            if (rc != 0)
                return rc;
            if (mode != 0 && mode != 1)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mode = %d", mode);
            auto write = [&](FILE *f) { writeText(f, unit.get(), ctl, count, lu, mode == 1); };
            return mode == 0 ? createReport(filename, write) : appendReport(filename, write);
        });
}
