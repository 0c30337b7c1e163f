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
    unsigned int forks = 0;
    const bool counted = forkGeneration(&forks);
    if (!counted || !t_threadId.valid || t_threadId.forks != forks) {
        t_threadId.id = static_cast<unsigned int>(syscall(SYS_gettid)) & 0xFFFF;
        t_threadId.forks = forks;
        t_threadId.valid = counted;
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

namespace {

// Digit writers for the date prefix, which every log line carries: printf's
// format interpretation costs more than the rest of the line's way to the file.
char *putDigits(char *p, unsigned int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// Two digits of a field that the time conversion keeps within 0-99.
char *put2(char *p, int value) {
    return putDigits(p, static_cast<unsigned int>(value), 2);
}

char *putText(char *p, const char *text) {
    while (*text != '\0') {
        *p++ = *text++;
    }
    return p;
}

}  // namespace

int getDateString(char *buf) {
    Now n = now();
    const int year = n.tm.tm_year + 1900;
    if (year < 1000 || year > 9999) {
        // Outside four digits: the general form ("%4d" pads or widens).
        int len = std::snprintf(buf, kDateSize, "%4d %02d/%02d %3s %02d:%02d:%02d.%03d <%04X> ",
                                year, n.tm.tm_mon + 1, n.tm.tm_mday, weekday(n.tm), n.tm.tm_hour,
                                n.tm.tm_min, n.tm.tm_sec, n.msec, threadId());
        return clampLength(len, kDateSize);
    }
    static const char kHexDigits[] = "0123456789ABCDEF";
    const unsigned int id = threadId();
    // "YYYY MM/DD Www hh:mm:ss.mmm <TTTT> ": 35 characters.
    char *p = putDigits(buf, static_cast<unsigned int>(year), 4);
    *p++ = ' ';
    p = put2(p, n.tm.tm_mon + 1);
    *p++ = '/';
    p = put2(p, n.tm.tm_mday);
    *p++ = ' ';
    p = putText(p, weekday(n.tm));
    *p++ = ' ';
    p = put2(p, n.tm.tm_hour);
    *p++ = ':';
    p = put2(p, n.tm.tm_min);
    *p++ = ':';
    p = put2(p, n.tm.tm_sec);
    *p++ = '.';
    p = putDigits(p, static_cast<unsigned int>(n.msec), 3);
    *p++ = ' ';
    *p++ = '<';
    for (int shift = 12; shift >= 0; shift -= 4) {
        *p++ = kHexDigits[(id >> shift) & 0xF];
    }
    *p++ = '>';
    *p++ = ' ';
    *p = '\0';
    return static_cast<int>(p - buf);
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

namespace {

// Appends " <name padded to 25> <tag>" to the line (len used): as
// " %-25s <tag>" would, cut at the line's end.
int appendNameTag(char *line, int len, const char *name, const char *tag) {
    const size_t nameLength = std::strlen(name);
    const size_t tagLength = std::strlen(tag);
    const size_t padded = nameLength < 25 ? 25 : nameLength;
    if (static_cast<size_t>(len) + 1 + padded + tagLength >= static_cast<size_t>(kLineSize)) {
        return appendFormat(line, len, " %-25s %s", name, tag);
    }
    char *p = line + len;
    *p++ = ' ';
    std::memcpy(p, name, nameLength);
    std::memset(p + nameLength, ' ', padded - nameLength);
    p += padded;
    *p++ = ' ';
    std::memcpy(p, tag, tagLength + 1);
    return static_cast<int>(p + tagLength - line);
}

// Appends "0x" and eight hex digits of value (upper or lower case) and, with
// blank, a blank; cut at the line's end as the printf forms are.
int appendWord(char *line, int len, unsigned int value, bool upper, bool blank) {
    if (len + 11 >= kLineSize) {
        if (upper) {
            return blank ? appendFormat(line, len, "0x%08X ", value)
                         : appendFormat(line, len, "0x%08X", value);
        }
        return blank ? appendFormat(line, len, "0x%08x ", value)
                     : appendFormat(line, len, "0x%08x", value);
    }
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char *p = line + len;
    *p++ = '0';
    *p++ = 'x';
    for (int shift = 28; shift >= 0; shift -= 4) {
        *p++ = digits[(value >> shift) & 0xF];
    }
    if (blank) {
        *p++ = ' ';
    }
    *p = '\0';
    return static_cast<int>(p - line);
}

}  // namespace

int apilogPut(const char *name, int count, const unsigned int *words) {
    char line[kLineSize];
    int len = getDateString(line);
    len = appendNameTag(line, len, name != nullptr ? name : "", "Execute ");
    if (words != nullptr) {
        for (int i = 0; i < count && len < kLineSize - 1; ++i) {
            len = appendWord(line, len, words[i], true, true);
        }
    }
    return putLocked("apilog", line);
}

int apilogExit(const char *name, int result) {
    char line[kLineSize];
    int len = getDateString(line);
    len = appendNameTag(line, len, name != nullptr ? name : "", "Exit    ");
    appendWord(line, len, static_cast<unsigned int>(result), false, false);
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
