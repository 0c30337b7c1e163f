/*
 * Stamps a regular file with stat against the realtime clock, and marks it trusted only when both
 * mtime and ctime lie before that moment by the margin. sameFile compares every field and refuses
 * stamps whose size stayed -1.
 */
#include "core/foundation/FileStamp.h"

#include <sys/stat.h>

namespace {

long long nanoseconds(const struct timespec &t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

long long FileStamp::trustMarginNs(const struct timespec &mtime) {
    // Nonzero nanoseconds show fine-grained times and get 50 ms; a whole-second mtime gets 2000
    // ms, so mtime 10.000 s stamped at 11.5 s is untrusted (12 is not below 11.5).
    return mtime.tv_nsec != 0 ? 50LL * 1000000LL : 2000LL * 1000000LL;
}

bool FileStamp::timesTrusted(const struct timespec &mtime, const struct timespec &ctime,
                             const struct timespec &now) {
    const long long margin = trustMarginNs(mtime);
    return nanoseconds(mtime) + margin < nanoseconds(now) &&
           nanoseconds(ctime) + margin < nanoseconds(now);
}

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
    s.trusted = timesTrusted(st.st_mtim, st.st_ctim, now);
    return s;
}

bool FileStamp::sameFile(const FileStamp &other) const {
    return size >= 0 && other.size >= 0 && dev == other.dev && ino == other.ino &&
           size == other.size && mtime.tv_sec == other.mtime.tv_sec &&
           mtime.tv_nsec == other.mtime.tv_nsec && ctime.tv_sec == other.ctime.tv_sec &&
           ctime.tv_nsec == other.ctime.tv_nsec;
}
