// The exported logging functions: application log, host-named logs and the
// error log of the home directory. None of them writes API-log lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "brelmox/log.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/LogFile.h"
#include "core/foundation/ThreadLock.h"

namespace {

// Host texts are cut to this many characters.
const int kHostTextLength = 230;
// Longest log name a host may give.
const size_t kMaxLogNameLength = 255;

// Date prefix and at most 230 characters of text, appended to the named log.
int putHostLine(const char *name, const char *text) {
    char line[512];
    int len = getDateString(line);
    std::snprintf(line + len, sizeof line - static_cast<size_t>(len), "%.*s", kHostTextLength,
                  text);
    return logput(name, line, 1);
}

}  // namespace

int QV_AppLogPut(const char *text) {
    return apiBoundary("QV_AppLogPut", nullptr, [&] {
        if (text != nullptr) {
            putHostLine("applog", text);
        }
        return 0;
    });
}

int QV_LogPut(const char *name, const char *text) {
    return apiBoundary("QV_LogPut", nullptr, [&] {
        if (name == nullptr || text == nullptr || !callerTextFits(name, kMaxLogNameLength)) {
            return 0;
        }
        if (!isPlainFileName(name)) {
            return 258;  // only files of the log directory itself
        }
        return putHostLine(name, text);
    });
}

int QV_ErrLogPut(const char *text) {
    return apiBoundary("QV_ErrLogPut", nullptr, [&] {
        ThreadLock guard(LOCK_ERRLOG);
        guard.lock();
        char *path = createFullName("errlog.txt");
        if (path == nullptr || text == nullptr) {
            std::free(path);
            return 0;
        }
        appendErrorLog(path, text);
        std::free(path);
        return 0;
    });
}

int QV_ErrLogDelete(void) {
    return apiBoundary("QV_ErrLogDelete", nullptr, [&] {
        ThreadLock guard(LOCK_ERRLOG);
        guard.lock();
        char *path = createFullName("errlog.txt");
        if (path == nullptr) {
            return 268;
        }
        unlink(path);
        std::free(path);
        return 0;
    });
}
