// Lock 2 plus an flock on the registry's lock file.
#include "core/unit/RegistryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/foundation/HomeDir.h"

namespace {

// Opens the lock file (created when missing; read-only when it cannot be
// written: flock works on any descriptor). -1 when it cannot be opened.
int openLockFile() {
    char *path = createFullName(RegistryLock::kFileName);
    if (path == nullptr)
        return -1;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    free(path);
    return fd;
}

}  // namespace

RegistryLock::RegistryLock() : thread_(LOCK_REGISTRY) {}

RegistryLock::~RegistryLock() {
    unlock();
}

void RegistryLock::lock() {
    if (thread_.isLocked() || fd_ >= 0)
        return;
    thread_.lock();
    fd_ = openLockFile();
    if (fd_ < 0)
        return;
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(fd_);
            fd_ = -1;
            return;
        }
    }
}

void RegistryLock::unlock() {
    if (fd_ >= 0) {
        // Closing the only descriptor of this open file releases the flock.
        close(fd_);
        fd_ = -1;
    }
    if (thread_.isLocked())
        thread_.unlock();
}
