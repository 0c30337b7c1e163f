// Log directory, size limit, rotation and the locked append.
//
// Several threads of this process and other processes may append to one log
// file and rotate it at the same time. Every append therefore takes a flock on
// its descriptor and checks that the descriptor still names the file at the
// path (a rotation by someone else renames it away); only then is the line
// written, with one write() on an O_APPEND descriptor so that lines are never
// torn. Appends share the lock; the rotation takes it exclusively, checks the
// size again and renames only the file it measured. A line is thus written
// either before the rename (and ends up in ".pre") or into the new file.
//
// The descriptors of the last few log files stay open between appends (opening
// and closing a file cost more than the append itself); an append that finds
// its file renamed or removed opens the file now at the path. A child process
// opens its own (a shared open file would share its lock with the parent).
#include "core/foundation/LogFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/foundation/HomeDir.h"
#include "core/foundation/ModifyInfo.h"
#include "core/foundation/Scramble.h"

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
    flags |= O_NOFOLLOW;  // a link in place of the file is never written through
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
        // Owned while it reads: the read itself can meet exhausted memory.
        std::unique_ptr<ModifyInfoConverter> reader(ModifyInfoConverter::create());
        return reader->getModifyInfo("brelmox.conf", "log", size, dir);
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

namespace {

// An open log file kept for the next append. Its mutex is held for a whole
// append: the threads of this process take turns on one descriptor (they share
// its flock), other processes are kept apart by the flock itself.
std::atomic<unsigned int> g_forks{0};

void countFork() {
    g_forks.fetch_add(1, std::memory_order_relaxed);
}

struct OpenLog {
    std::mutex use;
    char path[kLogPathSize] = {};
    int fd = -1;
    unsigned int owner = 0;  // the fork generation (or process id) that opened fd
    dev_t dev = 0;
    ino_t ino = 0;
    unsigned long long lastUse = 0;

    OpenLog() = default;
    OpenLog(const OpenLog &) = delete;
    OpenLog &operator=(const OpenLog &) = delete;
    // At exit or when the library is unloaded the descriptor goes with it.
    ~OpenLog() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
};

const int kOpenLogs = 8;
OpenLog g_openLogs[kOpenLogs];
std::mutex g_openLogsTable;  // guards path and lastUse of every entry
unsigned long long g_useCounter = 0;

void forget(OpenLog &log) {
    if (log.fd >= 0) {
        close(log.fd);
    }
    log.fd = -1;
}

// The entry of path, locked for the caller: the one already kept, else the one
// used least recently (its descriptor closed and its path replaced).
OpenLog &acquire(const char *path, std::unique_lock<std::mutex> *use) {
    std::lock_guard<std::mutex> table(g_openLogsTable);
    OpenLog *chosen = nullptr;
    for (OpenLog &log : g_openLogs) {
        if (std::strcmp(log.path, path) == 0) {
            chosen = &log;
            break;
        }
        if (chosen == nullptr || log.lastUse < chosen->lastUse) {
            chosen = &log;
        }
    }
    *use = std::unique_lock<std::mutex>(chosen->use);
    if (std::strcmp(chosen->path, path) != 0) {
        forget(*chosen);
        std::snprintf(chosen->path, sizeof chosen->path, "%s", path);
    }
    chosen->lastUse = ++g_useCounter;
    return *chosen;
}

// Opens the file at the entry's path when the entry holds no descriptor of
// this process. False when the file cannot be opened.
bool ensureOpen(OpenLog &log) {
    unsigned int self = 0;
    if (!forkGeneration(&self)) {
        self = static_cast<unsigned int>(getpid());
    }
    if (log.fd >= 0 && log.owner != self) {
        forget(log);  // inherited from the parent: this process opens its own
    }
    if (log.fd >= 0) {
        return true;
    }
    int fd = open(log.path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return false;
    }
    log.fd = fd;
    log.owner = self;
    log.dev = st.st_dev;
    log.ino = st.st_ino;
    return true;
}

// Takes the shared lock on the kept descriptor and checks that it still is the
// file at the path; st receives the state of that file. False (lock released,
// descriptor closed) when the file was renamed or removed meanwhile.
bool lockCurrent(OpenLog &log, long long *size) {
    // Where the file system has no flock the file is used unlocked.
    lockFile(log.fd, LOCK_SH);
    // Only identity and size are asked for: a query of the file's times would
    // make the kernel give the next write a fine-grained time stamp, an inode
    // update on every line.
    struct statx sx;
    const int rc = statx(AT_FDCWD, log.path, 0, STATX_INO | STATX_SIZE, &sx);
    if (rc == 0 && (sx.stx_mask & (STATX_INO | STATX_SIZE)) == (STATX_INO | STATX_SIZE)) {
        if (makedev(sx.stx_dev_major, sx.stx_dev_minor) == log.dev && sx.stx_ino == log.ino) {
            *size = static_cast<long long>(sx.stx_size);
            return true;
        }
    } else if (rc == 0 || errno == ENOSYS) {
        // A system without statx (or without these fields): the plain stat.
        struct stat st;
        if (stat(log.path, &st) == 0 && st.st_dev == log.dev && st.st_ino == log.ino) {
            *size = static_cast<long long>(st.st_size);
            return true;
        }
    }
    forget(log);  // closing releases the lock
    return false;
}

void unlockFile(int fd) {
    lockFile(fd, LOCK_UN);
}

}  // namespace

void closeKeptLogFiles() {
    std::lock_guard<std::mutex> table(g_openLogsTable);
    for (OpenLog &log : g_openLogs) {
        std::lock_guard<std::mutex> use(log.use);
        forget(log);
    }
}

bool forkGeneration(unsigned int *generation) {
    static const bool counted = pthread_atfork(nullptr, nullptr, countFork) == 0;
    *generation = g_forks.load(std::memory_order_relaxed);
    return counted;
}

int appendLogFile(const char *path, const char *data, size_t len, bool rotate) {
    if (path == nullptr || std::strlen(path) >= static_cast<size_t>(kLogPathSize)) {
        return -1;
    }
    const long long limit = rotate ? getLogSizeLimit() : 0;
    std::unique_lock<std::mutex> use;
    OpenLog &log = acquire(path, &use);
    for (int attempt = 0;; ++attempt) {
        if (!ensureOpen(log)) {
            return -1;
        }
        long long size = 0;
        if (!lockCurrent(log, &size)) {
            if (attempt < kMaxAttempts) {
                continue;  // rotated (or removed) meanwhile: take the file now there
            }
            if (!ensureOpen(log)) {
                return -1;
            }
            writeAll(log.fd, data, len);  // keeps being rotated away: write anyway
            return 0;
        }
        if (rotate && size >= limit && attempt < kMaxAttempts) {
            // Exclusive for the rename: no append is running on this file then.
            // (Without flock on this file system the rotation is best effort.)
            lockFile(log.fd, LOCK_EX);
            if (moveAside(log.fd, path, limit)) {
                forget(log);
                continue;  // the line goes into the new file
            }
            struct stat st;
            if (!isCurrent(log.fd, path, &st)) {
                forget(log);
                continue;  // someone else rotated it first
            }
            // The rename failed: the line still goes into the full file.
        }
        writeAll(log.fd, data, len);
        unlockFile(log.fd);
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
    // The held lines may have shown a secret page's bytes.
    if (buffer_ != nullptr) {
        wipeSecret(buffer_, kCapacity);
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
