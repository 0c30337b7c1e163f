// Whole-file replacement of a registry file through a temporary file and rename.
#include "core/unit/RegistryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/Log.h"

namespace {

// The text of an errno value (thread-safe).
const char *errorText(int err, char *buf, size_t size) {
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    return strerror_r(err, buf, size);
#else
    if (strerror_r(err, buf, size) != 0)
        snprintf(buf, size, "error %d", err);
    return buf;
#endif
}

int openFailure(const char *path, int err) {
    char buf[128];
    apiErrorPut(QV_ERR_REGISTRY_OPEN, "File open error, Filename=%s\n(error=%d:%s)", path, err,
                errorText(err, buf, sizeof buf));
    return QV_ERR_REGISTRY_OPEN;
}

int writeFailure(const char *path, int err) {
    char buf[128];
    apiErrorPut(QV_ERR_WRITE, "unit param file write failed, Filename=%s\n(error=%d:%s)", path, err,
                errorText(err, buf, sizeof buf));
    return QV_ERR_WRITE;
}

// Creates the temporary file; a file of that name left by an earlier process of
// the same id is replaced.
int createTemp(const std::string &temp) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = open(temp.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
        unlink(temp.c_str());
        fd = open(temp.c_str(), flags, 0666);
    }
    return fd;
}

int writeAll(int fd, const std::string &data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Flushes the directory that holds path, so that the rename itself is durable.
void syncDirectory(const char *path) {
    std::string dir(path);
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash > 0 ? slash : 1);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

RegistryFile::RegistryFile(const char *path) : path_(path) {}

RegistryFile::~RegistryFile() {
    discard();
}

void RegistryFile::discard() {
    if (prepared_)
        unlink(temp_.c_str());
    prepared_ = false;
}

int RegistryFile::prepare(const std::string &data) {
    discard();
    temp_ = std::string(path_) + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
    int fd = createTemp(temp_);
    if (fd < 0)
        return openFailure(path_, errno);
    prepared_ = true;

    // Keep the permission bits of the file being replaced, as rewriting it in
    // place would.
    struct stat st;
    if (stat(path_, &st) == 0)
        fchmod(fd, st.st_mode & 07777);

    int err = 0;
    if (writeAll(fd, data) != 0 || fsync(fd) != 0)
        err = errno;
    if (close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        discard();
        return writeFailure(path_, err);
    }
    return 0;
}

int RegistryFile::commit() {
    if (!prepared_)
        return writeFailure(path_, EINVAL);
    if (rename(temp_.c_str(), path_) != 0) {
        int err = errno;
        discard();
        return writeFailure(path_, err);
    }
    prepared_ = false;
    syncDirectory(path_);
    return 0;
}

int RegistryFile::replace(const char *path, const std::string &data) {
    RegistryFile file(path);
    int rc = file.prepare(data);
    if (rc == 0)
        rc = file.commit();
    return rc;
}
