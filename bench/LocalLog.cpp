// Logging: the API-log lines every exported function writes, one entry line and one
// exit line per call (apilogPut / apilogExit), and the same pair when the entry line
// finds the log at its size limit and moves it aside to "apilog.pre" first; and the
// "svplog" trace of one controller dialogue (an "open" line, one line per frame of a
// page-33 read, a "clos" line: 14 lines), to set against the floor of the wire
// benchmarks:
//   BM_SvpLog_DialogueTrace      as the connection writes it: the lines collected by an
//                                SvplogBatch and appended together when the dialogue ends
//   BM_SvpLog_LinePerAppend      the same 14 lines appended one by one (the way a line
//                                written outside a dialogue reaches the file)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/foundation/Log.h"
#include "core/foundation/LogFile.h"
#include "core/protocol/SvpLog.h"

namespace {

using namespace bench;

const unsigned int kWords[2] = {0x12345678u, 0x00000040u};

void BM_ApiLog_EntryExit(benchmark::State &state) {
    home();
    for (auto _ : state) {
        apilogPut("QV_GetUnitParam", 2, kWords);
        apilogExit("QV_GetUnitParam", 0);
    }
}
BENCHMARK(BM_ApiLog_EntryExit)->Unit(benchmark::kMicrosecond);

void BM_ApiLog_EntryExitRotating(benchmark::State &state) {
    const std::string path = homeFile("log/apilog");
    const off_t limit = static_cast<off_t>(getLogSizeLimit());
    for (auto _ : state) {
        // A log at its size limit (sparse, so making it costs next to nothing).
        state.PauseTiming();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool made = fd >= 0 && ::ftruncate(fd, limit) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("cannot prepare the apilog");
            break;
        }
        apilogPut("QV_GetUnitParam", 2, kWords);
        apilogExit("QV_GetUnitParam", 0);
    }
}
BENCHMARK(BM_ApiLog_EntryExitRotating)->Unit(benchmark::kMicrosecond);

// The frames of a page-33 read as the trace prints them (hex, cut where the 512-byte
// trace line ends), with their trace names.
struct TraceLine {
    const char *name;
    std::string text;
};

std::vector<TraceLine> dialogueTrace() {
    auto hexOf = [](const char *hexText, std::size_t pad) {
        std::string t;
        for (const char *p = hexText; *p != '\0'; ++p) {
            if (*p != ' ') {
                t += *p;
            }
        }
        t.append(pad * 2, '0');
        return t.substr(0, 512 - 60);
    };
    return {
        {"open", "127.90.1.1:2000"},
        {"send", hexOf("91 00 00 04 11 00 00 09", 0)},
        {"recv", hexOf("13 00 00 00", 0)},
        {"send", hexOf("14 00 00 0A 5A 00 33 00 00 00 00 80 00 00", 0)},
        {"recv", hexOf("25 00 0B 40", 0)},
        {"send", hexOf("26 00 00 00", 0)},
        {"recv", hexOf("29 00 0B 40", 2880)},
        {"send", hexOf("28 00 00 00", 0)},
        {"recv", hexOf("35 00 00 00", 0)},
        {"send", hexOf("36 00 00 00", 0)},
        {"recv", hexOf("37 00 00 02 00 00", 0)},
        {"send", hexOf("38 00 00 00", 0)},
        {"recv", hexOf("99 00 00 00", 0)},
        {"clos", ""},
    };
}

void writeTrace(const std::vector<TraceLine> &lines) {
    char date[64];
    char line[512];
    for (const TraceLine &l : lines) {
        getDateString(date);
        std::snprintf(line, sizeof line, "%s%4s  %4s    %s", date, "LAN", l.name,
                      l.text.c_str());
        svplogLine(line);
    }
}

void BM_SvpLog_DialogueTrace(benchmark::State &state) {
    home();
    const std::vector<TraceLine> lines = dialogueTrace();
    for (auto _ : state) {
        SvplogBatch batch;
        writeTrace(lines);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_SvpLog_DialogueTrace)->Unit(benchmark::kMicrosecond);

void BM_SvpLog_LinePerAppend(benchmark::State &state) {
    home();
    const std::vector<TraceLine> lines = dialogueTrace();
    for (auto _ : state) {
        writeTrace(lines);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_SvpLog_LinePerAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
