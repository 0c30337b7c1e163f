// Whole-file replacement of a host file through a temporary file and rename.
#include "core/foundation/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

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
    if (message == nullptr)
        return code;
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
// Buffers waiting for the writer thread at most (besides the stream's own).
constexpr size_t kBehindBuffers = 3;
// A text expected to reach this size has its room reserved while it is made,
// up to the second size (a far larger file being replaced says little about
// the new text).
constexpr off_t kReserveFrom = 4 * static_cast<off_t>(kStreamBufferSize);
constexpr off_t kReserveUpTo = 64 * 1024 * 1024;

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

// The stream form's writer. Each buffer the stream hands over is copied into
// one of a few buffers of its own and written by a thread of its own, in the
// order handed over, so the stream goes on printing meanwhile. The thread is
// started by the first buffer handed over before the last one (a text that
// fits the stream's buffer never starts it); the last one, from
// commitStream's flush, is written on the calling thread once the queue is
// written. Without memory or a thread a buffer is written on the calling
// thread too, after those queued. The first failed write ends the writing:
// every later buffer fails at once, and finish() gives its errno.
// A long text's room can be reserved first (reserve()): the thread starts at
// once and has the file system allocate it while the caller still prepares
// the text, so the writes later only fill it.
class WriteBehind {
  public:
    explicit WriteBehind(int fd) : fd_(fd) {}
    ~WriteBehind() { abandon(); }
    WriteBehind(const WriteBehind &) = delete;
    WriteBehind &operator=(const WriteBehind &) = delete;

    // Starts the thread with the reservation of size bytes from the start of
    // the file (before any buffer is written; the file may grow to size). A
    // file system that cannot reserve, or has no room for it, just gets the
    // writes. False when no thread could be started.
    bool reserve(off_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable())
            return false;
        reserve_ = size;
        return startThread();
    }
    // True when room was reserved (or tried to be: the file may have grown).
    bool reserved() const { return reserve_ > 0; }

    // The stream's write: size on success, else -1 with errno set.
    static ssize_t streamWrite(void *cookie, const char *buf, size_t size) {
        return static_cast<WriteBehind *>(cookie)->write(buf, size);
    }
    // From now on every buffer is written on the calling thread.
    void writeInPlace() {
        std::lock_guard<std::mutex> lock(mutex_);
        inPlace_ = true;
    }
    // Waits until every buffer handed over is written and ends the thread: 0,
    // or the errno of the first failed write.
    int finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return err_;
    }
    // Drops the buffers not yet written (the file is discarded) and ends the
    // thread.
    void abandon() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (err_ == 0)
                err_ = ECANCELED;
        }
        finish();
    }

  private:
    struct Buffer {
        std::unique_ptr<char[]> data;
        size_t capacity = 0;
        size_t size = 0;
    };

    ssize_t write(const char *buf, size_t size) {
        std::unique_lock<std::mutex> lock(mutex_);
        Buffer *buffer = err_ != 0 || inPlace_ || stopping_ ? nullptr : freeBuffer(lock, size);
        if (buffer == nullptr) {
            // In order: whatever is queued is written first.
            changed_.wait(lock, [this] { return (queued_ == 0 && !writing_) || err_ != 0; });
            if (err_ != 0) {
                errno = err_;
                return -1;
            }
            lock.unlock();
            if (writeAll(fd_, buf, size) != 0) {
                const int err = errno;
                lock.lock();
                err_ = err;
                errno = err;
                return -1;
            }
            return static_cast<ssize_t>(size);
        }
        lock.unlock();
        memcpy(buffer->data.get(), buf, size);
        buffer->size = size;
        lock.lock();
        queue_[(first_ + queued_++) % kBehindBuffers] = buffer;
        lock.unlock();
        changed_.notify_all();
        return static_cast<ssize_t>(size);
    }

    // A buffer of at least size bytes for the queue (waiting while all are
    // queued), with the writer thread running; null when there is no memory
    // or no thread for it, or after a failed write.
    Buffer *freeBuffer(std::unique_lock<std::mutex> &lock, size_t size) {
        if (!thread_.joinable() && !startThread())
            return nullptr;
        if (free_ == 0 && made_ < kBehindBuffers) {
            buffers_[made_].reset(new (std::nothrow) Buffer);
            if (buffers_[made_])
                spare_[free_++] = buffers_[made_++].get();
        }
        changed_.wait(lock, [this] { return free_ > 0 || made_ == 0 || err_ != 0; });
        if (free_ == 0 || err_ != 0)
            return nullptr;
        Buffer *buffer = spare_[free_ - 1];
        if (buffer->capacity < size) {
            const size_t capacity = size > kStreamBufferSize ? size : kStreamBufferSize;
            buffer->data.reset(new (std::nothrow) char[capacity]);
            buffer->capacity = buffer->data ? capacity : 0;
            if (!buffer->data)
                return nullptr;
        }
        --free_;
        return buffer;
    }

    // With the mutex held.
    bool startThread() {
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error &) {
            return false;
        }
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (reserve_ > 0) {
            // Written buffers (and the last one, written in place) wait.
            writing_ = true;
            lock.unlock();
            fallocate(fd_, 0, 0, reserve_);
            lock.lock();
            writing_ = false;
            changed_.notify_all();
        }
        for (;;) {
            changed_.wait(lock, [this] { return queued_ > 0 || stopping_; });
            if (queued_ == 0)
                return;
            Buffer *buffer = queue_[first_];
            first_ = (first_ + 1) % kBehindBuffers;
            --queued_;
            writing_ = true;
            const bool failed = err_ != 0;
            lock.unlock();
            const int err =
                failed || writeAll(fd_, buffer->data.get(), buffer->size) == 0 ? 0 : errno;
            lock.lock();
            writing_ = false;
            if (err != 0 && err_ == 0)
                err_ = err;
            spare_[free_++] = buffer;
            changed_.notify_all();
        }
    }

    const int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Fixed room, so that no step of a stream write can fail for memory but
    // the buffers' own.
    std::unique_ptr<Buffer> buffers_[kBehindBuffers];  // made_ of them made
    Buffer *spare_[kBehindBuffers] = {};               // free_ of them free
    Buffer *queue_[kBehindBuffers] = {};  // queued_ of them to write, from first_
    size_t made_ = 0;
    size_t free_ = 0;
    size_t first_ = 0;
    size_t queued_ = 0;
    bool writing_ = false;   // the thread is writing a buffer taken off the queue
    bool inPlace_ = false;   // commitStream's flush: written on the calling thread
    bool stopping_ = false;  // the thread ends once the queue is written
    int err_ = 0;            // errno of the first failed write (ECANCELED: abandoned)
    off_t reserve_ = 0;      // the room reserved when the thread starts
    std::thread thread_;
};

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
    // Nothing more is written: the stream's last buffer is dropped with it.
    if (behind_)
        behind_->abandon();
    if (stream_ != nullptr) {
        fclose(stream_);
        stream_ = nullptr;
    }
    behind_.reset();
    if (sink_.fd >= 0) {
        close(sink_.fd);
        sink_.fd = -1;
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
        behind_.reset(new (std::nothrow) WriteBehind(sink_.fd));
        if (!behind_)
            err = ENOMEM;
    }
    // A new text is expected to be about as long as the one it replaces.
    const off_t expected = expected_ > 0 ? expected_ : exists && !append ? st.st_size : 0;
    if (err == 0 && !append && expected >= kReserveFrom)
        behind_->reserve(expected < kReserveUpTo ? expected : kReserveUpTo);
    if (err == 0) {
        const cookie_io_functions_t io = {nullptr, WriteBehind::streamWrite, nullptr, sinkClose};
        stream_ = fopencookie(behind_.get(), "w", io);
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
    // The last buffer is written here, after those written behind.
    behind_->writeInPlace();
    const bool flushed = fflush(stream_) == 0 && ferror(stream_) == 0;
    int err = behind_->finish();
    if (err == 0 && !flushed)
        err = EIO;
    // Room reserved beyond the text goes again.
    if (err == 0 && behind_->reserved()) {
        struct stat st;
        const off_t end = lseek(sink_.fd, 0, SEEK_CUR);
        if (end < 0 || fstat(sink_.fd, &st) != 0 ||
            (st.st_size > end && ftruncate(sink_.fd, end) != 0))
            err = errno;
    }
    if (err == 0 && fsync(sink_.fd) != 0)
        err = errno;
    fclose(stream_);
    stream_ = nullptr;
    behind_.reset();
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
