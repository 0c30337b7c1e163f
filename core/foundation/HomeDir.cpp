#include "core/foundation/HomeDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "brelmox/foundation.h"
#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

const char *getConfPath() {
    // Set to the empty text it counts as unset: "" would otherwise name the
    // filesystem root for every home file.
    const char *home = std::getenv("BRELMOX_HOME");
    return home != nullptr && home[0] != '\0' ? home : nullptr;
}

char *createFullName(const char *name) {
    const char *home = getConfPath();
    if (home == nullptr || name == nullptr) {
        return nullptr;
    }
    size_t lh = std::strlen(home);
    size_t ln = std::strlen(name);
    char *full = static_cast<char *>(std::malloc(lh + 1 + ln + 1));
    if (full == nullptr) {
        return nullptr;
    }
    std::memcpy(full, home, lh);
    full[lh] = '/';
    std::memcpy(full + lh + 1, name, ln + 1);
    return full;
}

int directoryCheck(const char *path) {
    if (path == nullptr) {
        return -1;
    }
    struct stat st;
    if (::stat(path, &st) != 0) {
        // A failed mkdir shows in the second examination.
        ::mkdir(path, 0777);
        if (::stat(path, &st) != 0) {
            return -1;
        }
    }
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_IRUSR) != 0 && (st.st_mode & S_IWUSR) != 0) {
        return 0;
    }
    return -1;
}

int directoryExistenceCheck(const char *path) {
    struct stat st;
    if (path == nullptr || ::stat(path, &st) != 0) {
        return -1;
    }
    return 0;
}

int directoryGenerator(const char *name, int n, char *out) {
    if (name == nullptr || out == nullptr) {
        return -1;
    }
    size_t len = std::strlen(name);
    if (len < 2) {
        return -1;
    }
    std::memcpy(out, name, len - 2);
    // "%02d" of any int fits in 12 bytes; the caller sized out for 0..99.
    std::sprintf(out + (len - 2), "%02d", n);
    return 0;
}

int deleateDirectory(const char *path) {
    if (path != nullptr) {
        ::rmdir(path);
    }
    return 0;
}

namespace {

// 0 when the named file of the home directory can be opened for reading,
// missing when it cannot, 268 without a home directory. The content is not
// read; the open does not wait on a FIFO.
int markerCheck(const char *name, int missing) {
    char *full = createFullName(name);
    if (full == nullptr) {
        return QV_ERR_PATH;
    }
    int fd = ::open(full, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::free(full);
    if (fd < 0) {
        return missing;
    }
    ::close(fd);
    return QV_OK;
}

// The marker checks write nothing to the API log; only an unexpected
// exception, which cannot cross the C boundary, leaves an error line.
int guardedMarkerCheck(const char *function, const char *name, int missing) {
    try {
        return markerCheck(name, missing);
    } catch (const MemoryAllocationError &) {
        return QV_ERR_NO_MEMORY;
    } catch (const std::bad_alloc &) {
        return QV_ERR_NO_MEMORY;
    } catch (...) {
        apiErrorPut(QV_ERR_INTERNAL, "%s: internal error", function);
        return QV_ERR_INTERNAL;
    }
}

}  // namespace

int QV_EnvironmentCheck(void) {
    return guardedMarkerCheck("QV_EnvironmentCheck", "org.txt", QV_ERR_ORG_MISSING);
}

int QV_VelkorCheck(void) {
    return guardedMarkerCheck("QV_VelkorCheck", "VELKOR", QV_ERR_MARKER_MISSING);
}
