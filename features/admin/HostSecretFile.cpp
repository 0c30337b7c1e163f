/*
 * Helpers for the small files of the home-based administration area: paths from createFullName
 * owned by HostPath and released with free, the write rules of secret files, a bounded whole-file
 * read, and wiping of buffers that held a secret. readHostFile opens through openRegularFile,
 * optionally fstats that same descriptor, reads up to limit bytes and wipes its stack buffer
 * before returning.
 */
#include "features/admin/HostSecretFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "brelmox/results.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/RegularFile.h"
#include "core/foundation/Scramble.h"

void FreeDeleter::operator()(char *p) const {
    std::free(p);
}

HostPath hostFilePath(const char *name) {
    return HostPath(createFullName(name));
}

WholeFileRules secretFileRules(const char *writeMessage) {
    return WholeFileRules{0600, false, QV_ERR_FILE_OPEN, "write open error", QV_ERR_WRITE,
                          writeMessage};
}

HostRead readHostFile(const char *path, std::size_t limit, std::string &data, int &errnoOut,
                      struct stat *info) {
    data.clear();
    errnoOut = 0;
    const int fd = openRegularFile(path);
    if (fd < 0) {
        errnoOut = errno;
        // ENOENT alone counts as missing; every other open failure is kOpenFailed.
        return errnoOut == ENOENT ? HostRead::kMissing : HostRead::kOpenFailed;
    }
    if (info != nullptr && ::fstat(fd, info) != 0) {
        errnoOut = errno;
        ::close(fd);
        return HostRead::kOpenFailed;
    }
    char buf[1024];
    // Reading stops at limit bytes, so a longer file yields only its first limit bytes.
    while (data.size() < limit) {
        const std::size_t want = std::min(sizeof buf, limit - data.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file and a read error both end the loop; after a read error the result is still
        // kOk with the partial data, and errnoOut is set.
        if (n <= 0) {
            if (n < 0) {
                errnoOut = errno;
            }
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    wipeSecret(buf, sizeof buf);
    ::close(fd);
    return HostRead::kOk;
}

void wipeString(std::string &s) {
    if (!s.empty()) {
        // The bytes are overwritten before clear, since clear alone does not erase them.
        wipeSecret(&s[0], s.size());
    }
    s.clear();
}
