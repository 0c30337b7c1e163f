// The log writers: date prefixes, the API-log and svplog lines, and logput,
// which sends a line to a file of the log directory (or of the home
// directory's "log" directory when the log directory cannot be used).
#include "core/foundation/Log.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/foundation/LogFile.h"
#include "core/foundation/ThreadLock.h"

namespace {

// Every line is built in a buffer of this size.
const int kLineSize = 512;
// Room getDateString and getDateString_MSec may use of the caller's buffer.
const int kDateSize = 48;

const char *const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct Now {
    struct tm tm;
    int msec;
};

Now now() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    Now n;
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &n.tm);
    n.msec = static_cast<int>(tv.tv_usec / 1000);
    return n;
}

const char *weekday(const struct tm &tm) {
    return tm.tm_wday >= 0 && tm.tm_wday < 7 ? kWeekdays[tm.tm_wday] : "???";
}

// Forks seen by this process: a child's thread has a new id, so the id each
// thread keeps (below) is asked again after a fork.
std::atomic<unsigned int> g_forks{0};

void countFork() {
    g_forks.fetch_add(1, std::memory_order_relaxed);
}

struct ThreadIdCache {
    bool valid;
    unsigned int forks;
    unsigned int id;
};
thread_local ThreadIdCache t_threadId = {false, 0, 0};

// The thread id (low 16 bits). Asking the system costs a system call per log
// line, so each thread keeps its id (the id of a thread never changes; a fork,
// which gives the child's thread a new one, makes it ask again).
unsigned int threadId() {
    static const bool forkCounted = pthread_atfork(nullptr, nullptr, countFork) == 0;
    const unsigned int forks = g_forks.load(std::memory_order_relaxed);
    if (!forkCounted || !t_threadId.valid || t_threadId.forks != forks) {
        t_threadId.id = static_cast<unsigned int>(syscall(SYS_gettid)) & 0xFFFF;
        t_threadId.forks = forks;
        t_threadId.valid = forkCounted;
    }
    return t_threadId.id;
}

// Length of a snprintf result clamped to what the buffer of size holds.
int clampLength(int n, int size) {
    if (n < 0) {
        return 0;
    }
    return n < size ? n : size - 1;
}

// Appends to the line in buf (kLineSize bytes, len used); returns the new length.
int appendFormatV(char *buf, int len, const char *format, va_list ap) {
    if (len >= kLineSize - 1) {
        return len;
    }
    int n = std::vsnprintf(buf + len, kLineSize - len, format, ap);
    if (n < 0) {
        buf[len] = '\0';  // a conversion error adds nothing
        return len;
    }
    return len + clampLength(n, kLineSize - len);
}

int appendFormat(char *buf, int len, const char *format, ...) __attribute__((format(printf, 3, 4)));
int appendFormat(char *buf, int len, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    len = appendFormatV(buf, len, format, ap);
    va_end(ap);
    return len;
}

// Appends line and a newline to the named log in one write.
int appendLine(const char *name, const char *line, bool rotate) {
    size_t len = std::strlen(line);
    char local[kLineSize + 1];
    char *data = local;
    if (len + 1 > sizeof local) {
        data = static_cast<char *>(std::malloc(len + 1));
        if (data == nullptr) {
            char path[kLogPathSize];  // nothing written; the result as for a write
            return getLogPath(name, path) == 268 ? 268 : 0;
        }
    }
    std::memcpy(data, line, len);
    data[len] = '\n';
    int rc = appendNamedLog(name, data, len + 1, rotate);
    if (data != local) {
        std::free(data);
    }
    return rc;
}

// Writes a finished line to the named log under lock 1.
int putLocked(const char *name, const char *line) {
    ThreadLock guard(LOCK_APILOG);
    guard.lock();
    return logput(name, line, 1);
}

}  // namespace

int getDateString(char *buf) {
    Now n = now();
    int len = std::snprintf(buf, kDateSize, "%4d %02d/%02d %3s %02d:%02d:%02d.%03d <%04X> ",
                            n.tm.tm_year + 1900, n.tm.tm_mon + 1, n.tm.tm_mday, weekday(n.tm),
                            n.tm.tm_hour, n.tm.tm_min, n.tm.tm_sec, n.msec, threadId());
    return clampLength(len, kDateSize);
}

int getDateString_MSec(char *buf) {
    Now n = now();
    int len = std::snprintf(buf, kDateSize, "%4d/%02d/%02d %3s %02d:%02d:%02d.%03d",
                            n.tm.tm_year + 1900, n.tm.tm_mon + 1, n.tm.tm_mday, weekday(n.tm),
                            n.tm.tm_hour, n.tm.tm_min, n.tm.tm_sec, n.msec);
    return clampLength(len, kDateSize);
}

int logput(const char *name, const char *line, int rotate) {
    if (name == nullptr || line == nullptr) {
        return 0;
    }
    int rc = 0;
    if (LogBatch::take(name, line, rotate != 0, &rc)) {
        return rc;  // held by the calling thread's batch, written with it
    }
    return appendLine(name, line, rotate != 0);
}

int apilogPut(const char *name, int count, const unsigned int *words) {
    char line[kLineSize];
    int len = getDateString(line);
    len = appendFormat(line, len, " %-25s Execute ", name != nullptr ? name : "");
    if (words != nullptr) {
        for (int i = 0; i < count && len < kLineSize - 1; ++i) {
            len = appendFormat(line, len, "0x%08X ", words[i]);
        }
    }
    return putLocked("apilog", line);
}

int apilogExit(const char *name, int result) {
    char line[kLineSize];
    int len = getDateString(line);
    appendFormat(line, len, " %-25s Exit    0x%08x", name != nullptr ? name : "",
                 static_cast<unsigned int>(result));
    return putLocked("apilog", line);
}

int apiErrorPut(int code, const char *format, ...) {
    char message[kLineSize];
    message[0] = '\0';
    if (format != nullptr) {
        va_list ap;
        va_start(ap, format);
        appendFormatV(message, 0, format, ap);
        va_end(ap);
    }
    char line[kLineSize];
    line[0] = '\0';
    appendFormat(line, 0, " < Return = 0x%08X >: %s", static_cast<unsigned int>(code), message);
    return putLocked("apilog", line);
}

namespace {

// Writes the caller's text, formatted after the first len characters already
// in line, as one line of the named log.
int traceOutV(const char *name, char *line, int len, const char *format, va_list ap) {
    if (format != nullptr)
        appendFormatV(line, len, format, ap);
    return putLocked(name, line);
}

}  // namespace

int apiTraceOut(const char *format, ...) {
    char line[kLineSize];
    line[0] = '\0';
    va_list ap;
    va_start(ap, format);
    const int rc = traceOutV("apilog", line, 0, format, ap);
    va_end(ap);
    return rc;
}

int svpTraceOut(const char *format, ...) {
    char line[kLineSize];
    line[0] = '\0';
    va_list ap;
    va_start(ap, format);
    const int rc = traceOutV("svplog", line, 0, format, ap);
    va_end(ap);
    return rc;
}

int svpTraceOut_t(const char *format, ...) {
    char line[kLineSize];
    const int len = getDateString(line);
    va_list ap;
    va_start(ap, format);
    const int rc = traceOutV("svplog", line, len, format, ap);
    va_end(ap);
    return rc;
}
