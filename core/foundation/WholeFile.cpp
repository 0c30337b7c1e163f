// Whole-file replacement of a host file through a temporary file and rename.
#include "core/foundation/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ErrnoText.h"

namespace {

int failure(int code, const char *message, const char *path, int err) {
    return message == nullptr ? code : fileErrorPut(code, message, path, err);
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

int writeAll(int fd, const char *data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

int writeAll(int fd, const std::string &data) {
    return writeAll(fd, data.data(), data.size());
}

// A sink stream writes straight into its descriptor (through write, so every
// byte meets the same checks as the whole-buffer form).
ssize_t sinkWrite(void *cookie, const char *buf, size_t size) {
    WholeFileSink *sink = static_cast<WholeFileSink *>(cookie);
    if (sink->fd < 0) {
        // The file was given up: its last bytes are dropped.
        sink->err = EBADF;
        errno = EBADF;
        return -1;
    }
    if (writeAll(sink->fd, buf, size) != 0) {
        sink->err = errno;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

// The descriptor is closed by the sink's owner (WholeFile after its fsync).
int sinkClose(void *) {
    return 0;
}

// Copies the rest of src into fd: 0, or -1 with errno set.
int copyInto(int src, int fd) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(src, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            return 0;
        if (writeAll(fd, buf, static_cast<size_t>(n)) != 0)
            return -1;
    }
}

// The buffer of the stream form: writes of 256 KiB.
constexpr size_t kStreamBufferSize = 256 * 1024;
// Numbers the short temporary names of the process.
std::atomic<unsigned> shortTempCounter{0};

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

FILE *openSinkStream(WholeFileSink *sink) {
    const cookie_io_functions_t io = {nullptr, sinkWrite, nullptr, sinkClose};
    return fopencookie(sink, "w", io);
}

const WholeFileRules kRegistryFileRules = {0666, true, QV_ERR_REGISTRY_OPEN, "File open error",
                                           QV_ERR_WRITE, "unit param file write failed"};

WholeFile::WholeFile(const char *path, const WholeFileRules &rules) : path_(path), rules_(rules) {}

WholeFile::~WholeFile() {
    discard();
}

void WholeFile::discard() {
    // Nothing more is written: the descriptor goes first, so the stream's
    // buffer is dropped when the stream is closed.
    if (sink_.fd >= 0) {
        close(sink_.fd);
        sink_.fd = -1;
    }
    if (stream_ != nullptr) {
        fclose(stream_);
        stream_ = nullptr;
    }
    if (prepared_)
        unlink(temp_.c_str());
    prepared_ = false;
}

int WholeFile::makeShortTemp(mode_t mode) {
    const std::string dir(path_);
    const size_t slash = dir.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
    const std::string pid = std::to_string(static_cast<long>(getpid()));
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp_ = prefix + ".wf" + pid + "-" + std::to_string(shortTempCounter++);
        int fd = open(temp_.c_str(), flags, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

int WholeFile::openStream(bool append, FILE **stream) {
    discard();
    if (stream != nullptr)
        *stream = nullptr;
    struct stat st;
    const bool exists = stat(path_, &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return failure(rules_.openCode, rules_.openMessage, path_, EISDIR);

    int src = -1;
    if (append && exists) {
        // Never blocks on a pipe or a device: only a regular file is appended to.
        src = open(path_, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (src < 0 && errno != ENOENT)
            return failure(rules_.openCode, rules_.openMessage, path_, errno);
        struct stat sst;
        if (src >= 0 && (fstat(src, &sst) != 0 || !S_ISREG(sst.st_mode))) {
            close(src);
            return failure(rules_.openCode, rules_.openMessage, path_, EINVAL);
        }
    }

    sink_.err = 0;
    sink_.fd = makeShortTemp(rules_.createMode);
    if (sink_.fd < 0) {
        int err = errno;
        if (src >= 0)
            close(src);
        return failure(rules_.openCode, rules_.openMessage, path_, err);
    }
    prepared_ = true;
    if (rules_.keepMode && exists)
        fchmod(sink_.fd, st.st_mode & 07777);
    else if (!rules_.keepMode)
        fchmod(sink_.fd, rules_.createMode);

    int err = 0;
    if (src >= 0) {
        if (copyInto(src, sink_.fd) != 0)
            err = errno;
        close(src);
    }
    if (err == 0) {
        stream_ = openSinkStream(&sink_);
        if (stream_ == nullptr)
            err = errno != 0 ? errno : ENOMEM;
    }
    if (err == 0) {
        // Without the memory the stream keeps its own smaller buffer.
        if (!streamBuffer_)
            streamBuffer_.reset(new (std::nothrow) char[kStreamBufferSize]);
        if (streamBuffer_)
            setvbuf(stream_, streamBuffer_.get(), _IOFBF, kStreamBufferSize);
    }
    if (err != 0) {
        discard();
        return failure(rules_.openCode, rules_.openMessage, path_, err);
    }
    if (stream != nullptr)
        *stream = stream_;
    return 0;
}

int WholeFile::commitStream() {
    if (stream_ == nullptr)
        return failure(rules_.writeCode, rules_.writeMessage, path_, EINVAL);
    int err = 0;
    if (fflush(stream_) != 0 || ferror(stream_) != 0)
        err = sink_.err != 0 ? sink_.err : EIO;
    if (err == 0 && fsync(sink_.fd) != 0)
        err = errno;
    fclose(stream_);
    stream_ = nullptr;
    if (close(sink_.fd) != 0 && err == 0)
        err = errno;
    sink_.fd = -1;
    if (err == 0 && rename(temp_.c_str(), path_) != 0)
        err = errno;
    if (err != 0) {
        discard();
        return failure(rules_.writeCode, rules_.writeMessage, path_, err);
    }
    prepared_ = false;
    syncDirectory(path_);
    return 0;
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
