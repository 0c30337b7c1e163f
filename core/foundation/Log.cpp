// The log writers: date prefixes, the API-log and svplog lines, and logput,
// which sends a line to a file of the log directory (or of the home
// directory's "log" directory when the log directory cannot be used).
#include "core/foundation/Log.h"

#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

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

unsigned int threadId() {
    return static_cast<unsigned int>(syscall(SYS_gettid)) & 0xFFFF;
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

// Appends line and a newline to path in one write.
int appendLine(const char *path, const char *line, bool rotate) {
    size_t len = std::strlen(line);
    char local[kLineSize + 1];
    char *data = local;
    if (len + 1 > sizeof local) {
        data = static_cast<char *>(std::malloc(len + 1));
        if (data == nullptr) {
            return -1;
        }
    }
    std::memcpy(data, line, len);
    data[len] = '\n';
    int rc = appendLogFile(path, data, len + 1, rotate);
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
    char path[kLogPathSize];
    int rc = getLogPath(name, path);
    if (rc == 268) {
        return 268;  // no home directory: nothing is written
    }
    if (rc == 0 && appendLine(path, line, rotate != 0) == 0) {
        return 0;
    }
    // The log directory cannot be used: the "log" directory of the home.
    if (getFallbackLogPath(name, path) == 0) {
        appendLine(path, line, rotate != 0);
    }
    return 0;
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

int apiTraceOut(const char *format, ...) {
    char line[kLineSize];
    line[0] = '\0';
    if (format != nullptr) {
        va_list ap;
        va_start(ap, format);
        appendFormatV(line, 0, format, ap);
        va_end(ap);
    }
    return putLocked("apilog", line);
}

int svpTraceOut(const char *format, ...) {
    char line[kLineSize];
    line[0] = '\0';
    if (format != nullptr) {
        va_list ap;
        va_start(ap, format);
        appendFormatV(line, 0, format, ap);
        va_end(ap);
    }
    return putLocked("svplog", line);
}

int svpTraceOut_t(const char *format, ...) {
    char line[kLineSize];
    int len = getDateString(line);
    if (format != nullptr) {
        va_list ap;
        va_start(ap, format);
        appendFormatV(line, len, format, ap);
        va_end(ap);
    }
    return putLocked("svplog", line);
}
