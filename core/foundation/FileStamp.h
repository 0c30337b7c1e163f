// What a parse of a host file can be reused by: the file's identity, size and
// times, taken before the file is read. A later stamp equal to a trusted one
// means the file has not changed since that read.
//
// File times come from a clock that advances in ticks, so a file changed twice
// within one tick keeps its modification time. A stamp is therefore trusted
// only when the file's modification time lay clearly before the moment the
// stamp was taken: any change after that moment gets a later time, and the
// stamps differ. A file changed just before it was read is parsed again until
// it has aged past that margin (the way version-control tools treat "racy"
// index entries).
#ifndef BRELMOX_CORE_FOUNDATION_FILESTAMP_H
#define BRELMOX_CORE_FOUNDATION_FILESTAMP_H

#include <sys/types.h>

#include <ctime>

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime = {0, 0};
    struct timespec ctime = {0, 0};
    // The file existed and its modification time lay clearly before the stamp
    // was taken: a later equal stamp proves the file unchanged.
    bool trusted = false;

    // Stamps the file at path now (trusted false when it cannot be read).
    static FileStamp of(const char *path);

    // True when both stamps are of a file that existed and agree in every part.
    bool sameFile(const FileStamp &other) const;

    // How far, in nanoseconds, a file's times must lie before the stamp: a few
    // clock ticks (50 ms) on file systems with fine times; two seconds on one
    // that keeps whole seconds (a modification time without nanoseconds).
    static long long trustMarginNs(const struct timespec &mtime);

    // The rule of `trusted`: a file of these modification and change times,
    // stamped at now (CLOCK_REALTIME), has both more than trustMarginNs(mtime)
    // before now.
    static bool timesTrusted(const struct timespec &mtime, const struct timespec &ctime,
                             const struct timespec &now);
};

#endif
