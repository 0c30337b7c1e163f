// Delivery-file opening, the staging directory and all-or-nothing staging.
#include "features/firmware/Staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "core/foundation/ErrnoText.h"
#include "core/foundation/Log.h"

namespace staging {

namespace {

constexpr std::size_t kChunk = 1 << 20;  // bytes moved per read and write
// Room for the names of staged files a failed commit could not put back (the
// log line is cut at 512 bytes in any case).
constexpr std::size_t kUnrestoredText = 512;
// Room for the path of a kept backup.
constexpr std::size_t kKeptPath = PATH_MAX;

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

// Tries at a fresh hidden name when the one made meets an existing file.
constexpr int kNameTries = 64;

// A regular file as a sweep saw it under a name: device, inode and change
// time. The inode number alone does not tell one file from another: a file
// made right after the removal of another can get its number, but its change
// time is that of its making.
struct FileSeen {
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec ctime = {0, 0};
};

// What name of dir is now: true for a regular file (never through a symlink).
bool seeFile(int dir, const char *name, FileSeen *seen) {
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    seen->dev = st.st_dev;
    seen->ino = st.st_ino;
    seen->ctime = st.st_ctim;
    return true;
}

// Removes name of dir only when it still names the file seen: a name that
// was removed and made anew since (by a process that got an ended one's PID)
// stays.
void removeSeen(int dir, const char *name, const FileSeen &seen) {
    FileSeen now;
    if (seeFile(dir, name, &now) && now.dev == seen.dev && now.ino == seen.ino &&
        now.ctime.tv_sec == seen.ctime.tv_sec && now.ctime.tv_nsec == seen.ctime.tv_nsec)
        ::unlinkat(dir, name, 0);
}

// The numbers of the hidden names this process holds. A number is held before
// a file of that name is made and let go once its batch is done with the name,
// so a name of this process's PID whose number is not held belongs to no
// running batch: it was left by an ended process of the same PID, or by one of
// this process's batches that could not remove it. The sweep removes such a
// name under the same lock, so no batch can make it anew in between.
class HeldNames {
  public:
    void hold(unsigned n) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.insert(n);
    }
    void release(unsigned n) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto at = held_.find(n);
        if (at != held_.end())
            held_.erase(at);
    }
    // Removes name of dir, when it is still the file seen, unless known and
    // n is held.
    void removeUnheld(int dir, const char *name, const FileSeen &seen, bool known, unsigned n) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!known || held_.count(n) == 0)
            removeSeen(dir, name, seen);
    }

  private:
    std::mutex mutex_;
    std::multiset<unsigned> held_;
};

HeldNames &heldNames() {
    static HeldNames names;
    return names;
}

// Reads the digits at *p (at least one) into *value and steps past them;
// *fits is false when the number passes limit.
bool readNumber(const char **p, unsigned long long limit, unsigned long long *value, bool *fits) {
    *value = 0;
    *fits = true;
    const char *start = *p;
    for (; **p >= '0' && **p <= '9'; ++*p) {
        if (*fits && *value > (limit - static_cast<unsigned>(**p - '0')) / 10)
            *fits = false;
        if (*fits)
            *value = *value * 10 + static_cast<unsigned>(**p - '0');
    }
    return *p != start;
}

// Removes the hidden names of dir that ended processes left: those of the
// form ".stg<pid>-<n>" or ".old<pid>-<n>" (digits only), regular files, whose
// PID does not run, and those of this process's PID whose number it does not
// hold. The names of another running process, PID 0 and anything else stay.
// The file is seen before its PID is asked about and removed only while the
// name still names that file: an ended PID can be given to a new process,
// which may remove the name and make it anew for a file of its own in
// between. Best effort: a name that cannot be removed is stepped over when
// met.
void sweepEndedNames(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    std::unique_ptr<DIR, int (*)(DIR *)> list(::fdopendir(fd), ::closedir);
    if (!list) {
        ::close(fd);
        return;
    }
    const pid_t self = ::getpid();
    while (const struct dirent *e = ::readdir(list.get())) {
        const char *p = e->d_name;
        if (std::strncmp(p, ".stg", 4) != 0 && std::strncmp(p, ".old", 4) != 0)
            continue;
        p += 4;
        unsigned long long pid = 0;
        unsigned long long n = 0;
        bool pidFits = true;
        bool nFits = true;
        if (!readNumber(&p, INT_MAX, &pid, &pidFits) || *p++ != '-' ||
            !readNumber(&p, UINT_MAX, &n, &nFits) || *p != '\0')
            continue;
        FileSeen seen;
        if (!seeFile(dirfd(list.get()), e->d_name, &seen))
            continue;
        if (pidFits && pid == static_cast<unsigned long long>(self)) {
            heldNames().removeUnheld(dirfd(list.get()), e->d_name, seen, nFits,
                                     static_cast<unsigned>(n));
            continue;
        }
        // A PID past pid_t's range names no process; kill() answers for the
        // others (EPERM: it runs under another user).
        const bool runs =
            pidFits && (pid == 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        if (!runs)
            removeSeen(dirfd(list.get()), e->d_name, seen);
    }
}

// Removes a file of the batch's own; a failed removal (an I/O error) is tried
// once more, so that a passing fault leaves no second name behind. True when
// the name is gone.
bool removeOwn(const std::string &path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Puts a staged file's earlier content (its second name) back; a failed
// rename is tried once more, as a removal is.
bool renameBack(const std::string &backup, const std::string &staged) {
    return ::rename(backup.c_str(), staged.c_str()) == 0 ||
           ::rename(backup.c_str(), staged.c_str()) == 0;
}

// The second names of one commit, made before its first rename. Whatever is
// still linked at the end (or when something throws) is removed, and every
// held number let go, except what keep() kept.
class Backups {
  public:
    explicit Backups(std::size_t n) : names_(n) {}
    ~Backups() { removeAll(); }
    Backups(const Backups &) = delete;
    Backups &operator=(const Backups &) = delete;

    struct Name {
        std::string path;
        unsigned number = 0;
        bool held = false;
        bool linked = false;
    };
    Name &operator[](std::size_t i) { return names_[i]; }

    // Keeps backup i, the only copy of the earlier content of a staged file
    // that could not be put back (staged: its path; name: its name in the
    // staging directory), until a person removes it: it gets the name
    // "<name>.old<pid>-<n>" beside the staged file, which no sweep matches
    // (n is the backup's own number first; a name that exists is stepped
    // over, 64 tries), and removeAll() then removes only the hidden name.
    // When no such name can be made, the hidden name stays and its number is
    // held for the life of the process, so that no sweep of this process
    // removes it. Writes where the earlier content is, relative to the
    // staging directory, to where. Allocates nothing: it runs while staged
    // files are not put back.
    void keep(std::size_t i, const char *staged, const char *name, char *where, std::size_t size) {
        Name &b = names_[i];
        const long pid = static_cast<long>(::getpid());
        unsigned number = b.number;
        char path[kKeptPath];
        for (int attempt = 0; attempt < kNameTries; ++attempt) {
            const int n = std::snprintf(path, sizeof path, "%s.old%ld-%u", staged, pid, number);
            if (n < 0 || static_cast<std::size_t>(n) >= sizeof path)
                break;
            // A link, never a rename: a name that exists is not replaced.
            if (::link(b.path.c_str(), path) == 0) {
                std::snprintf(where, size, "%s.old%ld-%u", name, pid, number);
                return;
            }
            if (errno != EEXIST)
                break;
            number = tempCounter++;
        }
        const std::size_t slash = b.path.rfind('/');
        std::snprintf(where, size, "%s",
                      b.path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
        b.linked = false;
        b.held = false;  // never let go
    }

    void removeAll() {
        for (Name &b : names_) {
            if (b.linked)
                removeOwn(b.path);
            b.linked = false;
            if (b.held)
                heldNames().release(b.number);
            b.held = false;
        }
    }

  private:
    std::vector<Name> names_;
};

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
    for (Entry &e : entries_)
        dropTemp(&e);
    entries_.clear();
}

void StagingBatch::dropTemp(Entry *e) {
    if (e->fd >= 0)
        ::close(e->fd);
    e->fd = -1;
    if (!e->temp.empty()) {
        removeOwn(e->temp);
        heldNames().release(e->tempNumber);
    }
    e->temp.clear();
}

std::string StagingBatch::newTempName(const char *kind, unsigned *number) {
    *number = tempCounter++;
    return dir_ + "/." + kind + std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(*number);
}

int StagingBatch::startEntry(Entry *e, bool keepStaged) {
    // The batch's first file: what ended processes left goes first.
    if (!swept_) {
        swept_ = true;
        sweepEndedNames(dir_);
    }
    dropTemp(e);
    e->size = 0;
    // The entry names a temporary only once it is the batch's own (a name
    // that met EEXIST is another's), and the swap cannot throw: discard()
    // closes and removes exactly what was made, whatever throws later. Its
    // number is held before the file is made and let go when it is not.
    for (int attempt = 0; attempt < kNameTries && e->fd < 0; ++attempt) {
        unsigned number = 0;
        std::string temp = newTempName("stg", &number);
        heldNames().hold(number);
        e->fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (e->fd >= 0) {
            e->temp.swap(temp);
            e->tempNumber = number;
            break;
        }
        const int err = errno;
        heldNames().release(number);
        errno = err;
        if (err != EEXIST)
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
    // Each staged file that exists gets a second name before the first
    // rename, so that a failed rename can put the earlier ones back. A name
    // that exists already is stepped over to a fresh one (this touches no
    // staged file); any other failure ends the commit with nothing changed.
    Backups backups(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Backups::Name &b = backups[i];
        int err = 0;
        for (int attempt = 0; attempt < kNameTries; ++attempt) {
            unsigned number = 0;
            std::string name = newTempName("old", &number);
            heldNames().hold(number);
            b.path.swap(name);
            b.number = number;
            b.held = true;
            if (::link(entries_[i].staged.c_str(), b.path.c_str()) == 0) {
                b.linked = true;
                err = 0;
                break;
            }
            err = errno;
            heldNames().release(number);
            b.held = false;
            if (err != EEXIST)
                break;
        }
        // No staged file: nothing to put back.
        if (err != 0 && err != ENOENT) {
            const int rc = writeFailure(rules_, entries_[i].staged, err);
            backups.removeAll();
            discard();
            return rc;
        }
    }
    // The renames. A failure is reported only once the earlier files are
    // back: nothing that can meet exhausted memory runs while the staged files
    // are half replaced.
    std::size_t done = 0;
    int err = 0;
    for (; done < entries_.size(); ++done) {
        Entry &e = entries_[done];
        if (::rename(e.temp.c_str(), e.staged.c_str()) != 0) {
            err = errno;
            break;
        }
        heldNames().release(e.tempNumber);
        e.temp.clear();
    }
    if (err != 0) {
        // Undone from the last rename back. Each step back is tried twice;
        // the staged files it still cannot put back are named in the
        // failure's line, with where their earlier content is kept.
        char unrestored[kUnrestoredText] = "";
        std::size_t used = 0;
        for (std::size_t i = done; i-- > 0;) {
            const Entry &e = entries_[i];
            const bool earlier = backups[i].linked;
            const bool back = earlier ? renameBack(backups[i].path, e.staged) : removeOwn(e.staged);
            if (back) {
                backups[i].linked = false;
                continue;
            }
            char kept[kKeptPath] = "";
            if (earlier)
                backups.keep(i, e.staged.c_str(), e.name.c_str(), kept, sizeof kept);
            if (used < sizeof unrestored) {
                const char *sep = used == 0 ? "" : ", ";
                const int n = earlier ? std::snprintf(unrestored + used, sizeof unrestored - used,
                                                      "%s%s (earlier content in %s)", sep,
                                                      e.name.c_str(), kept)
                                      : std::snprintf(unrestored + used, sizeof unrestored - used,
                                                      "%s%s", sep, e.name.c_str());
                used += n > 0 ? static_cast<std::size_t>(n) : 0;
            }
        }
        backups.removeAll();
        const std::string failed = entries_[done].staged;
        discard();
        syncDirectory(dir_);
        if (unrestored[0] == '\0')
            return writeFailure(rules_, failed, err);
        if (rules_.writeMessage != nullptr)
            apiErrorPut(rules_.writeCode, "%s, Filename=%s\n(error=%d:%s)\nNot restored: %s",
                        rules_.writeMessage, failed.c_str(), err, ErrnoText(err).c_str(),
                        unrestored);
        return rules_.writeCode;
    }
    backups.removeAll();
    entries_.clear();
    syncDirectory(dir_);
    return 0;
}

}  // namespace staging
