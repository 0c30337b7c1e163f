#include "core/foundation/FileStamp.h"

#include <sys/stat.h>

namespace {

long long nanoseconds(const struct timespec &t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// How far the modification time must lie before the stamp: a few clock ticks
// on file systems with fine times; on one that keeps whole seconds (its times
// carry no nanoseconds) two seconds.
long long marginFor(const struct timespec &mtime) {
    return mtime.tv_nsec != 0 ? 50LL * 1000000LL : 2000LL * 1000000LL;
}

}  // namespace

FileStamp FileStamp::of(const char *path) {
    FileStamp s;
    struct timespec now;
    if (path == nullptr || clock_gettime(CLOCK_REALTIME, &now) != 0) {
        return s;
    }
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        return s;
    }
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    const long long m = nanoseconds(st.st_mtim);
    const long long c = nanoseconds(st.st_ctim);
    const long long margin = marginFor(st.st_mtim);
    s.trusted = m + margin < nanoseconds(now) && c + margin < nanoseconds(now);
    return s;
}

bool FileStamp::sameFile(const FileStamp &other) const {
    return size >= 0 && other.size >= 0 && dev == other.dev && ino == other.ino &&
           size == other.size && mtime.tv_sec == other.mtime.tv_sec &&
           mtime.tv_nsec == other.mtime.tv_nsec && ctime.tv_sec == other.ctime.tv_sec &&
           ctime.tv_nsec == other.ctime.tv_nsec;
}
