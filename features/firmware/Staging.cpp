// Delivery-file opening, the staging directory and all-or-nothing staging.
#include "features/firmware/Staging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/foundation/ErrnoText.h"
#include "core/foundation/Log.h"

namespace staging {

namespace {

constexpr std::size_t kChunk = 1 << 20;  // bytes moved per read and write

// One try of openDeliveryFile on one spelling of the name.
Found openOnce(const char *path, int *fd) {
    *fd = -1;
    Fd f(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    if (f.get() < 0)
        return errno == ENOENT ? Found::kAbsent : Found::kUnusable;
    struct stat st;
    int flags = -1;
    if (::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (flags = ::fcntl(f.get(), F_GETFL)) < 0 ||
        ::fcntl(f.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        errno = EINVAL;
        return Found::kUnusable;
    }
    *fd = f.release();
    return Found::kOpened;
}

int writeAll(int fd, const char *data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0) {
            errno = EIO;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Flushes the directory, so that renames in it are durable.
void syncDirectory(const std::string &dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

std::atomic<unsigned> tempCounter{0};

// Removes a file of the batch's own; a failed removal (an I/O error) is tried
// once more, so that a passing fault leaves no second name behind.
void removeOwn(const std::string &path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        ::unlink(path.c_str());
}

}  // namespace

Found openDeliveryFile(const char *path, int *fd) {
    *fd = -1;
    if (path == nullptr) {
        errno = EINVAL;
        return Found::kUnusable;
    }
    Found found = openOnce(path, fd);
    if (found != Found::kAbsent)
        return found;
    std::string lowered(path);
    const std::size_t slash = lowered.rfind('/');
    bool changed = false;
    for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < lowered.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
        changed = changed || c != lowered[i];
        lowered[i] = c;
    }
    if (!changed) {
        errno = ENOENT;
        return Found::kAbsent;
    }
    found = openOnce(lowered.c_str(), fd);
    if (found == Found::kAbsent)
        errno = ENOENT;
    return found;
}

int prepareStagingDirectory(const char *path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    if (::mkdir(path, 0700) != 0 && errno != EEXIST)
        return -1;
    // The directory itself, never what a symlink of that name points to.
    Fd fd(::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        return -1;
    struct stat st;
    int rc = ::fstat(fd.get(), &st);
    if (rc == 0 && st.st_uid != ::geteuid()) {
        errno = EPERM;
        rc = -1;
    }
    if (rc == 0 && (st.st_mode & 07777) != 0700)
        rc = ::fchmod(fd.get(), 0700);
    return rc;
}

int openStagedFile(const char *path) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    Fd fd(::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return -1;
    struct stat st;
    int flags = -1;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (flags = ::fcntl(fd.get(), F_GETFL)) < 0 ||
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        errno = EINVAL;
        return -1;
    }
    return fd.release();
}

int writeFailure(const StagingRules &rules, const std::string &path, int err) {
    if (rules.writeMessage != nullptr)
        fileErrorPut(rules.writeCode, rules.writeMessage, path.c_str(), err);
    return rules.writeCode;
}

// ---------------------------------------------------------------------------
// StagingBatch

StagingBatch::StagingBatch(const std::string &dir, const StagingRules &rules)
    : dir_(dir), rules_(rules) {}

StagingBatch::~StagingBatch() {
    discard();
}

void StagingBatch::discard() {
    for (Entry &e : entries_) {
        if (e.fd >= 0)
            ::close(e.fd);
        e.fd = -1;
        if (!e.temp.empty())
            removeOwn(e.temp);
        e.temp.clear();
    }
    entries_.clear();
}

std::string StagingBatch::newTempName(const char *kind) {
    return dir_ + "/." + kind + std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(tempCounter++);
}

int StagingBatch::startEntry(Entry *e, bool keepStaged) {
    if (e->fd >= 0)
        ::close(e->fd);
    if (!e->temp.empty())
        ::unlink(e->temp.c_str());
    e->fd = -1;
    e->size = 0;
    e->temp.clear();
    // The entry names a temporary only once it is the batch's own (a name
    // that met EEXIST is another's), and the swap cannot throw: discard()
    // closes and removes exactly what was made, whatever throws later.
    for (int attempt = 0; attempt < 64 && e->fd < 0; ++attempt) {
        std::string temp = newTempName("stg");
        e->fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (e->fd >= 0)
            e->temp.swap(temp);
        else if (errno != EEXIST)
            break;
    }
    if (e->fd < 0)
        return rules_.openCode;
    if (!keepStaged)
        return 0;
    // The staged content the batch keeps comes first.
    // Held by a guard: the buffer and the messages below can meet exhausted
    // memory while it is open.
    Fd src(::open(e->staged.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (src.get() < 0)
        return errno == ENOENT ? 0 : rules_.openCode;
    struct stat st;
    if (::fstat(src.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return rules_.openCode;
    }
    if (st.st_size > kStagedFileLimit) {
        src.reset();
        return writeFailure(rules_, e->staged, EFBIG);
    }
    // The kernel copies it (no pass through user memory where it can).
    long long left = st.st_size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(src.get(), nullptr, e->fd, nullptr,
                                            static_cast<std::size_t>(left), 0);
        if (n <= 0)
            break;
        left -= n;
    }
    int rc = 0;
    if (left > 0) {
        // Fallback: the rest through the buffer.
        if (::lseek(src.get(), st.st_size - left, SEEK_SET) < 0 ||
            ::lseek(e->fd, st.st_size - left, SEEK_SET) < 0) {
            rc = writeFailure(rules_, e->staged, errno);
        } else {
            if (buffer_.size() < kChunk)
                buffer_.resize(kChunk);
            while (rc == 0 && left > 0) {
                const ssize_t n = ::read(src.get(), buffer_.data(), buffer_.size());
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    rc = writeFailure(rules_, e->staged, n < 0 ? errno : EIO);
                    break;
                }
                if (writeAll(e->fd, buffer_.data(), static_cast<std::size_t>(n)) != 0)
                    rc = writeFailure(rules_, e->staged, errno);
                left -= n;
            }
        }
    }
    src.reset();
    if (rc == 0)
        e->size = st.st_size;
    return rc;
}

StagingBatch::Entry *StagingBatch::entryFor(const std::string &name, bool replace, int *rc) {
    *rc = 0;
    for (Entry &e : entries_) {
        if (e.name == name) {
            if (replace)
                *rc = startEntry(&e, false);
            return &e;
        }
    }
    Entry e;
    e.name = name;
    e.staged = dir_ + "/" + name;
    entries_.push_back(e);
    Entry *added = &entries_.back();
    *rc = startEntry(added, !replace);
    return added;
}

int StagingBatch::append(const std::string &name, int src, const std::string &srcPath,
                         bool replace) {
    int rc = 0;
    Entry *e = entryFor(name, replace, &rc);
    if (rc != 0)
        return rc;
    struct stat st;
    if (::fstat(src, &st) != 0)
        return writeFailure(rules_, srcPath, errno);
    if (S_ISREG(st.st_mode) && e->size + st.st_size > kStagedFileLimit)
        return writeFailure(rules_, e->staged, EFBIG);
    if (buffer_.size() < kChunk)
        buffer_.resize(kChunk);
    for (;;) {
        const ssize_t n = ::read(src, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return writeFailure(rules_, srcPath, errno);
        if (n == 0)
            return 0;
        // A source that grew while it was read is held to the limit too.
        if (e->size + n > kStagedFileLimit)
            return writeFailure(rules_, e->staged, EFBIG);
        if (writeAll(e->fd, buffer_.data(), static_cast<std::size_t>(n)) != 0)
            return writeFailure(rules_, e->staged, errno);
        e->size += n;
    }
}

int StagingBatch::appendBytes(const std::string &name, const char *data, std::size_t size,
                              bool replace) {
    int rc = 0;
    Entry *e = entryFor(name, replace, &rc);
    if (rc != 0)
        return rc;
    if (static_cast<unsigned long long>(e->size) + size >
        static_cast<unsigned long long>(kStagedFileLimit))
        return writeFailure(rules_, e->staged, EFBIG);
    if (size > 0 && writeAll(e->fd, data, size) != 0)
        return writeFailure(rules_, e->staged, errno);
    e->size += static_cast<long long>(size);
    return 0;
}

int StagingBatch::commit() {
    for (Entry &e : entries_) {
        int err = ::fsync(e.fd) != 0 ? errno : 0;
        if (::close(e.fd) != 0 && err == 0)
            err = errno;
        e.fd = -1;
        if (err != 0) {
            const int rc = writeFailure(rules_, e.staged, err);
            discard();
            return rc;
        }
    }
    // Each staged file that exists keeps a second name until every rename is
    // done, so that a failed rename can put the earlier ones back. The names
    // are made before the first rename, and a failure is reported only once
    // the earlier files are back: nothing that can meet exhausted memory runs
    // while the staged files are half replaced.
    std::vector<std::string> backups(entries_.size());
    std::vector<char> linked(entries_.size(), 0);
    for (std::string &b : backups)
        b = newTempName("old");
    std::size_t done = 0;
    int err = 0;
    for (; done < entries_.size(); ++done) {
        Entry &e = entries_[done];
        if (::link(e.staged.c_str(), backups[done].c_str()) == 0) {
            linked[done] = 1;
        } else if (errno != ENOENT) {
            err = errno;
            break;
        }
        if (::rename(e.temp.c_str(), e.staged.c_str()) != 0) {
            err = errno;
            if (linked[done])
                ::unlink(backups[done].c_str());
            linked[done] = 0;
            break;
        }
        e.temp.clear();
    }
    if (err != 0) {
        for (std::size_t i = 0; i < done; ++i) {
            const Entry &e = entries_[i];
            if (linked[i])
                ::rename(backups[i].c_str(), e.staged.c_str());
            else
                ::unlink(e.staged.c_str());
        }
        const std::string failed = entries_[done].staged;
        discard();
        syncDirectory(dir_);
        return writeFailure(rules_, failed, err);
    }
    for (std::size_t i = 0; i < backups.size(); ++i) {
        if (linked[i])
            removeOwn(backups[i]);
    }
    entries_.clear();
    syncDirectory(dir_);
    return 0;
}

}  // namespace staging
