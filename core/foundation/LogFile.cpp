// Log directory, size limit, rotation and the locked append.
//
// Several threads of this process and other processes may append to one log
// file and rotate it at the same time. Every append therefore opens the file,
// takes a flock on it and checks that the descriptor still names the file at
// the path (a rotation by someone else renames it away); only then is the line
// written, with one write() on an O_APPEND descriptor so that lines are never
// torn. Appends share the lock; the rotation takes it exclusively, checks the
// size again and renames only the file it measured. A line is thus written
// either before the rename (and ends up in ".pre") or into the new file.
#include "core/foundation/LogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/foundation/HomeDir.h"
#include "core/foundation/ModifyInfo.h"

namespace {

const char kLogDirVariable[] = "TORQ_LOG_DIR_PATH";
const char kEndMarker[] = "--- end ---\n";
const size_t kEndMarkerLength = sizeof kEndMarker - 1;  // 12 bytes

// How often an append reopens a file that was rotated under it before it
// writes without further checks.
const int kMaxAttempts = 64;

// Guards the resolution of the log directory and the export below.
std::mutex g_logDirMutex;

// The environment entry "TORQ_LOG_DIR_PATH=<dir>", put into the environment with
// putenv and therefore living for the whole process. It is only rewritten while
// the variable is unset, that is while the environment does not refer to it.
char g_logDirEntry[276];

int joinPath(char *path, const char *dir, const char *name) {
    const size_t dirLength = std::strlen(dir);
    const size_t nameLength = std::strlen(name);
    if (dirLength + nameLength + 2 > static_cast<size_t>(kLogPathSize)) {
        return 261;
    }
    // "<dir>/<name>", measured above to fit.
    std::memcpy(path, dir, dirLength);
    path[dirLength] = '/';
    std::memcpy(path + dirLength + 1, name, nameLength + 1);
    return 0;
}

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when fd still is the file at path; st receives the state of fd.
bool isCurrent(int fd, const char *path, struct stat *st) {
    struct stat atPath;
    return fstat(fd, st) == 0 && stat(path, &atPath) == 0 && sameFile(*st, atPath);
}

int lockFile(int fd, int kind) {
    int rc;
    do {
        rc = flock(fd, kind);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Opens path with flags and a lock of the given kind on the file that is at
// path while the lock is held. -1 when the file cannot be opened. Where the file
// system has no flock the file is used unlocked.
int openCurrent(const char *path, int flags, int kind, struct stat *st) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        int fd = open(path, flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            return -1;
        }
        if (lockFile(fd, kind) != 0) {
            if (fstat(fd, st) != 0) {
                std::memset(st, 0, sizeof *st);
            }
            return fd;
        }
        if (isCurrent(fd, path, st)) {
            return fd;
        }
        close(fd);  // rotated (or removed) meanwhile: take the file now there
    }
    int fd = open(path, flags | O_CLOEXEC, 0666);
    if (fd >= 0 && fstat(fd, st) != 0) {
        std::memset(st, 0, sizeof *st);
    }
    return fd;
}

// Renames the file at path to "<path>.pre" when fd, locked exclusively, still is
// that file and has reached limit. True when it was renamed.
bool moveAside(int fd, const char *path, long long limit) {
    struct stat st;
    if (!isCurrent(fd, path, &st) || st.st_size < limit) {
        return false;
    }
    char pre[kLogPathSize + 8];
    if (std::snprintf(pre, sizeof pre, "%s.pre", path) >= static_cast<int>(sizeof pre)) {
        return false;
    }
    // rename replaces an older ".pre" in one step.
    return rename(path, pre) == 0;
}

// Writes all of data at the descriptor's position (O_APPEND: the end) with as
// few writes as the system allows: one for any line of a log.
void writeAll(int fd, const char *data, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
}

void pwriteAll(int fd, const char *data, size_t len, off_t offset) {
    while (len > 0) {
        ssize_t n = pwrite(fd, data, len, offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += n;
        len -= static_cast<size_t>(n);
        offset += n;
    }
}

// The value of the key "log" of "brelmox.conf" in the home directory.
int readConfLogDir(char *dir, int size) {
    try {
        ModifyInfoConverter *reader = ModifyInfoConverter::create();
        int rc = reader->getModifyInfo("brelmox.conf", "log", size, dir);
        delete reader;
        return rc;
    } catch (...) {
        dir[0] = '\0';
        return 268;  // no memory for the reader
    }
}

}  // namespace

int getLogPath(const char *name, char *path) {
    std::lock_guard<std::mutex> guard(g_logDirMutex);
    const char *env = std::getenv(kLogDirVariable);
    if (env != nullptr && env[0] != '\0') {
        return joinPath(path, env, name);
    }
    char dir[256];
    int rc = readConfLogDir(dir, sizeof dir);
    if (rc != 0) {
        return rc;
    }
    rc = joinPath(path, dir, name);
    if (rc != 0) {
        return rc;
    }
    // The variable is unset, so the environment does not refer to the entry.
    std::snprintf(g_logDirEntry, sizeof g_logDirEntry, "%s=%s", kLogDirVariable, dir);
    if (putenv(g_logDirEntry) != 0) {
        return 0x80000;
    }
    return 0;
}

int getFallbackLogPath(const char *name, char *path) {
    char *logDir = createFullName("log");
    if (logDir == nullptr) {
        return 268;
    }
    directoryCheck(logDir);
    int rc = joinPath(path, logDir, name);
    std::free(logDir);
    return rc;
}

long long getLogSizeLimit() {
    const char *text = std::getenv("PELVAN_LOG_FILE_SIZE");
    if (text == nullptr) {
        return kLogDefaultLimit;
    }
    errno = 0;
    char *end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) {
        return kLogDefaultLimit;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n') {
        ++end;
    }
    if (*end != '\0' || value < kLogDefaultLimit) {
        return kLogDefaultLimit;
    }
    return value;
}

int appendLogFile(const char *path, const char *data, size_t len, bool rotate) {
    const long long limit = rotate ? getLogSizeLimit() : 0;
    for (int attempt = 0;; ++attempt) {
        struct stat st;
        int fd = openCurrent(path, O_WRONLY | O_APPEND | O_CREAT, LOCK_SH, &st);
        if (fd < 0) {
            return -1;
        }
        if (rotate && st.st_size >= limit && attempt < kMaxAttempts) {
            // Exclusive for the rename: no append is running on this file then.
            // (Without flock on this file system the rotation is best effort.)
            lockFile(fd, LOCK_EX);
            if (moveAside(fd, path, limit)) {
                close(fd);
                continue;  // the line goes into the new file
            }
            if (!isCurrent(fd, path, &st)) {
                close(fd);
                continue;  // someone else rotated it first
            }
            // The rename failed: the line still goes into the full file.
        }
        writeAll(fd, data, len);
        close(fd);
        return 0;
    }
}

int appendNamedLog(const char *name, const char *data, size_t len, bool rotate) {
    char path[kLogPathSize];
    int rc = getLogPath(name, path);
    if (rc == 268) {
        return 268;  // no home directory: nothing is written
    }
    if (rc == 0 && appendLogFile(path, data, len, rotate) == 0) {
        return 0;
    }
    // The log directory cannot be used: the "log" directory of the home.
    if (getFallbackLogPath(name, path) == 0) {
        appendLogFile(path, data, len, rotate);
    }
    return 0;
}

// ---------------------------------------------------------------- LogBatch

namespace {

// The batch that collects the calling thread's lines, or null.
thread_local LogBatch *t_collecting = nullptr;

}  // namespace

LogBatch::LogBatch(const char *name, bool rotate) : rotate_(rotate) {
    name_[0] = '\0';
    if (name == nullptr || std::strlen(name) >= sizeof name_ || t_collecting != nullptr) {
        return;  // idle
    }
    std::memcpy(name_, name, std::strlen(name) + 1);
    buffer_ = static_cast<char *>(std::malloc(kCapacity));
    if (buffer_ == nullptr) {
        return;  // idle: the lines go to the file one by one as without a batch
    }
    collecting_ = true;
    t_collecting = this;
}

LogBatch::~LogBatch() {
    if (t_collecting == this) {
        t_collecting = nullptr;
    }
    try {
        flush();
    } catch (...) {
        // Nothing can be reported from here; the held lines are lost only when
        // even the file name could not be made.
    }
    std::free(buffer_);
}

int LogBatch::flush() {
    if (used_ == 0) {
        return result_;
    }
    // A line that the append itself would write (none today) must not land in
    // the buffer being written: take() refuses while flushing.
    flushing_ = true;
    result_ = appendNamedLog(name_, buffer_, used_, rotate_);
    used_ = 0;
    flushing_ = false;
    return result_;
}

bool LogBatch::take(const char *name, const char *line, bool rotate, int *result) {
    LogBatch *b = t_collecting;
    if (b == nullptr || b->flushing_ || name == nullptr || line == nullptr ||
        b->rotate_ != rotate || std::strcmp(name, b->name_) != 0) {
        return false;
    }
    const size_t len = std::strlen(line);
    if (len + 1 > kCapacity - b->used_) {
        b->flush();  // full: what is held goes first
        if (len + 1 > kCapacity) {
            return false;  // too long to hold: the caller writes it on its own
        }
    }
    std::memcpy(b->buffer_ + b->used_, line, len);
    b->buffer_[b->used_ + len] = '\n';
    b->used_ += len + 1;
    if (result != nullptr) {
        *result = b->result_;
    }
    return true;
}

int appendErrorLog(const char *path, const char *text) {
    const long long limit = getLogSizeLimit();
    size_t textLength = std::strlen(text);
    size_t total = textLength + 1 + kEndMarkerLength;
    char *record = static_cast<char *>(std::malloc(total));
    if (record == nullptr) {
        return -1;
    }
    std::memcpy(record, text, textLength);
    record[textLength] = '\n';
    std::memcpy(record + textLength + 1, kEndMarker, kEndMarkerLength);

    int result = -1;
    for (int attempt = 0; attempt <= kMaxAttempts; ++attempt) {
        struct stat st;
        bool append = false;
        // Read and write, creating a missing file, so that the marker check also
        // covers a file that another writer has just created.
        int fd = openCurrent(path, O_RDWR | O_CREAT, LOCK_EX, &st);
        if (fd < 0) {
            // Not readable: append without looking for the marker.
            fd = openCurrent(path, O_WRONLY | O_APPEND | O_CREAT, LOCK_EX, &st);
            append = true;
        }
        if (fd < 0) {
            break;
        }
        if (st.st_size >= limit && attempt < kMaxAttempts && moveAside(fd, path, limit)) {
            close(fd);
            continue;
        }
        off_t offset = st.st_size;
        if (!append && st.st_size >= static_cast<off_t>(kEndMarkerLength)) {
            char tail[sizeof kEndMarker];
            off_t at = st.st_size - static_cast<off_t>(kEndMarkerLength);
            if (pread(fd, tail, kEndMarkerLength, at) == static_cast<ssize_t>(kEndMarkerLength) &&
                std::memcmp(tail, kEndMarker, kEndMarkerLength) == 0) {
                offset = at;  // the new text replaces the marker
            }
        }
        if (append) {
            writeAll(fd, record, total);
        } else {
            pwriteAll(fd, record, total, offset);
        }
        close(fd);
        result = 0;
        break;
    }
    std::free(record);
    return result;
}
