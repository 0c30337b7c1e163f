// Case-tolerant file open, path-length check, sleeps, big-endian access and
// reentrant system-call wrappers.
#include "core/foundation/SysUtil.h"

#include "core/foundation/CallerText.h"
#include "core/foundation/Clock.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <string>

#include "core/foundation/Log.h"

namespace {

const int kMaxPathLength = 255;

}  // namespace

FILE *cfopen(const char *path, const char *mode) {
    if (path == nullptr || mode == nullptr) {
        return nullptr;
    }
    FILE *fp = fopen(path, mode);
    if (fp != nullptr) {
        return fp;
    }
    std::string lowered(path);
    size_t slash = lowered.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (size_t i = start; i < lowered.size(); i++) {
        // Only the last component changes case, so "Dir/Conf.TXT" is retried as "Dir/conf.txt";
        // the unsigned char cast keeps tolower defined for bytes of 0x80 and above.
        lowered[i] = static_cast<char>(tolower(static_cast<unsigned char>(lowered[i])));
    }
    return fopen(lowered.c_str(), mode);
}

int checkPathLength(int report, const char *format, ...) {
    if (format == nullptr) {
        return 0;
    }
    va_list ap;
    va_start(ap, format);
    // A null buffer of size 0 makes vsnprintf only measure the formatted length; a negative result
    // from an encoding error is below the limit and passes as 0.
    int len = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (len > kMaxPathLength) {
        if (report == 1) {
            apiErrorPut(4105, "Path length over :length = %d", len);
        }
        return 4105;
    }
    return 0;
}

int checkPathText(int report, const char *path) {
    if (path == nullptr) {
        return 0;
    }
    size_t len = callerTextLength(path, kMaxPathLength);
    // A path of exactly 255 characters passes, and one of 256 fails.
    if (len > static_cast<size_t>(kMaxPathLength)) {
        if (report == 1) {
            apiErrorPut(4105, "Path length over :length = %d", static_cast<int>(len));
        }
        return 4105;
    }
    return 0;
}

int csleep(int seconds) {
    // A zero or negative time does not sleep and is returned unchanged.
    if (seconds > 0)
        clockSleep(std::chrono::seconds(seconds));
    return seconds;
}

int csleep_ms(int ms) {
    if (ms > 0)
        clockSleep(std::chrono::milliseconds(ms));
    return ms;
}

unsigned int trans(const void *p) { return *static_cast<const unsigned char *>(p); }

unsigned int transShort(const void *p) {
    const unsigned char *b = static_cast<const unsigned char *>(p);
    // Bytes 0x12 0x34 give 0x1234 whatever the host's byte order.
    return (static_cast<unsigned int>(b[0]) << 8) | b[1];
}

unsigned int transLong(const void *p) {
    const unsigned char *b = static_cast<const unsigned char *>(p);
    return (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
           (static_cast<unsigned int>(b[2]) << 8) | b[3];
}

void setLong(void *p, unsigned int v) {
    unsigned char *b = static_cast<unsigned char *>(p);
    // This is the inverse of transLong: 0x01020304 is stored as the bytes 01 02 03 04.
    b[0] = static_cast<unsigned char>(v >> 24);
    b[1] = static_cast<unsigned char>(v >> 16);
    b[2] = static_cast<unsigned char>(v >> 8);
    b[3] = static_cast<unsigned char>(v);
}

struct tm *r_localtime(const time_t *t, struct tm *out) { return localtime_r(t, out); }

char *r_strtok(char *text, const char *delimiters, char **save) {
    return strtok_r(text, delimiters, save);
}

struct hostent *r_gethostbyname(const char *name, struct hostent *ret, char *buf, int buflen,
                                int *err) {
    struct hostent *result = nullptr;
    int herr = 0;
    // A negative size is clamped so that its conversion to size_t cannot become a huge length.
    if (buflen < 0) {
        buflen = 0;
    }
    // On a nonzero return the result is forced to null, so the caller gets either a filled entry
    // or null.
    if (gethostbyname_r(name, ret, buf, static_cast<size_t>(buflen), &result, &herr) != 0) {
        result = nullptr;
    }
    if (err != nullptr) {
        *err = herr;
    }
    return result;
}

int r_system(const char *command) {
    if (command == nullptr) {
        return -1;
    }
    // Nothing is written to the pipe, so pclose waits for the command and returns its exit status.
    FILE *pipe = popen(command, "w");
    if (pipe == nullptr) {
        return -1;
    }
    return pclose(pipe);
}
