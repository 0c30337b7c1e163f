// Whole-file replacement of a host file through a temporary file and rename.
#include "core/foundation/WholeFile.h"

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

int failure(int code, const char *message, const char *path, int err) {
    char buf[128];
    apiErrorPut(code, "%s, Filename=%s\n(error=%d:%s)", message, path, err,
                errorText(err, buf, sizeof buf));
    return code;
}

// Creates the temporary file; a file of that name left by an earlier process of
// the same id is replaced.
int createTemp(const std::string &temp, mode_t mode) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    int fd = open(temp.c_str(), flags, mode);
    if (fd < 0 && errno == EEXIST) {
        unlink(temp.c_str());
        fd = open(temp.c_str(), flags, mode);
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

const WholeFileRules kRegistryFileRules = {0666, true, QV_ERR_REGISTRY_OPEN, "File open error",
                                           QV_ERR_WRITE, "unit param file write failed"};

WholeFile::WholeFile(const char *path, const WholeFileRules &rules) : path_(path), rules_(rules) {}

WholeFile::~WholeFile() {
    discard();
}

void WholeFile::discard() {
    if (prepared_)
        unlink(temp_.c_str());
    prepared_ = false;
}

int WholeFile::prepare(const std::string &data) {
    discard();
    temp_ = std::string(path_) + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
    int fd = createTemp(temp_, rules_.createMode);
    if (fd < 0)
        return failure(rules_.openCode, rules_.openMessage, path_, errno);
    prepared_ = true;

    // Keep the permission bits of the file being replaced, as rewriting it in
    // place would; a file whose rules fix its bits gets exactly those.
    struct stat st;
    if (rules_.keepMode && stat(path_, &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    else if (!rules_.keepMode)
        fchmod(fd, rules_.createMode);

    int err = 0;
    if (writeAll(fd, data) != 0 || fsync(fd) != 0)
        err = errno;
    if (close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        discard();
        return failure(rules_.writeCode, rules_.writeMessage, path_, err);
    }
    return 0;
}

int WholeFile::commit() {
    if (!prepared_)
        return failure(rules_.writeCode, rules_.writeMessage, path_, EINVAL);
    if (rename(temp_.c_str(), path_) != 0) {
        int err = errno;
        discard();
        return failure(rules_.writeCode, rules_.writeMessage, path_, err);
    }
    prepared_ = false;
    syncDirectory(path_);
    return 0;
}

int WholeFile::replace(const char *path, const std::string &data, const WholeFileRules &rules) {
    WholeFile file(path, rules);
    int rc = file.prepare(data);
    if (rc == 0)
        rc = file.commit();
    return rc;
}
