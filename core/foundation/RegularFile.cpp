// Opening a file the library reads: without waiting and only when it is a
// regular file.
#include "core/foundation/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// A null path is refused with EINVAL before any system call, so callers get -1 and a meaningful
// errno as with any other failure.
int openRegularFile(const char *path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st;
    int flags = -1;
    // O_NONBLOCK is cleared only after the regular-file check, so later reads block normally; any
    // failure closes the descriptor and reports EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (flags = ::fcntl(fd, F_GETFL)) < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::FILE *fopenRegularFile(const char *path, const char *mode) {
    const int fd = openRegularFile(path);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE *f = ::fdopen(fd, mode != nullptr ? mode : "r");
    if (f == nullptr) {
        // Saved because close may overwrite errno, so the caller still sees why fdopen failed.
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
}
