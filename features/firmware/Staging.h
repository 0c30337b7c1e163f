// The rules every firmware staging shares (controller microprogram, enclosure
// firmware, NNC BIOS): how a delivery's files are opened, how the staging
// directory under the home directory is made and checked, how large a staged
// file may grow, and how one call's changes to the staged files are made all
// at once.
//
// Delivery files. A file of the caller's delivery folder is opened without
// following a symlink in its last component (the folder path itself may hold
// symlinks) and without waiting (a named pipe opens at once); it must be a
// regular file. Its name is tried as given and then with the last component in
// lower case, as deliveries written on case-folding media carry them.
//
// The staging directory is created 0700; an existing one of the user's own is
// narrowed to 0700; a symlink, a non-directory or a directory of another owner
// is refused.
//
// One call's changes. A StagingBatch builds every staged file the call touches
// as a temporary file beside it (the staged content it keeps, then what the
// call appends), flushes each to disk and renames them into place at the end.
// A failure at any step removes the temporaries, and a failed rename puts the
// files renamed before it back, so the staged files stay as they were before
// the batch. A step back that fails is tried once more; a staged file that
// still cannot be put back is named in the failure's log line. Such a file
// keeps the new content (or stays where there was none), and its earlier
// content, whose only copy is its second name (see below), is never removed
// by the library: it is linked under "<name>.old<pid>-<n>" beside the staged
// file, a name no sweep matches, until a person removes it. When that name
// cannot be made, the second name stays and this process holds its number
// for the rest of its life, so that its own sweeps pass it (a sweep after the
// process has ended can still remove it). The log line tells where the
// earlier content is. No staged file grows past kStagedFileLimit.
//
// Hidden names. A batch's temporaries are ".stg<pid>-<n>" and the second
// names that keep the staged files' earlier content during the renames
// ".old<pid>-<n>", in the staging directory (n counts up in the process). A
// name that exists already is stepped over to the next (at most 64 tries). A
// process that ends inside a batch leaves its names behind, and a later
// process of the same PID makes the same names again; so a batch, before its
// first file, removes the names of ended processes: regular files named
// exactly so whose PID does not run, or whose PID is this process's and whose
// number this process does not hold (a number is held from before its file is
// made until the batch is done with the name). The names of other running
// processes, this process's held names, symlinks, directories and any other
// name stay. A name is removed only while it names the file the sweep saw
// before it asked about the PID (the same device, inode and change time,
// taken again right before the removal): an ended PID can be given to a new
// process, whose own sweep may remove the name and whose batch may make it
// anew in between.
#ifndef BRELMOX_FEATURES_FIRMWARE_STAGING_H
#define BRELMOX_FEATURES_FIRMWARE_STAGING_H

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <string>
#include <vector>

#include "brelmox/firmware.h"

namespace staging {

// A descriptor closed with the object, so that an early return or an
// exception (exhausted memory while it is open) never leaves it open. Closing
// on destruction keeps errno as the failure left it.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        const int err = errno;
        reset();
        errno = err;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;

    int get() const { return fd_; }
    // The slot for a function that opens into an int * (what was held is
    // closed first).
    int *out() {
        reset();
        return &fd_;
    }
    // Hands the descriptor on; the object holds none afterwards.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes the descriptor now.
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// The largest staged file, in bytes (256 MiB, QV_STAGED_FILE_LIMIT). A file
// that would grow past it is refused with the write code and errno EFBIG.
constexpr long long kStagedFileLimit = QV_STAGED_FILE_LIMIT;

// What opening a delivery file found.
enum class Found {
    kOpened,    // a regular file, open for reading
    kAbsent,    // nothing of that name (in either case form)
    kUnusable,  // present, but a symlink, pipe, directory, device or unreadable
};

// Opens path (a delivery file) for reading as described above. kOpened with
// the descriptor (close-on-exec, blocking) in *fd; otherwise *fd is -1 and
// errno tells why (ENOENT for kAbsent).
Found openDeliveryFile(const char *path, int *fd);

// Makes path a usable staging directory (see above). 0, or -1 with errno.
int prepareStagingDirectory(const char *path);

// Opens a staged file for reading: never through a symlink, never waiting,
// and only a regular file. The descriptor (close-on-exec, blocking), or -1
// with errno (EINVAL for a file that is not regular).
int openStagedFile(const char *path);

// Codes and message of one kind of staging.
struct StagingRules {
    int openCode;              // a file cannot be opened or created (no message)
    int writeCode;             // writing, flushing, renaming or the size limit
    const char *writeMessage;  // "<message>, Filename=%s\n(error=%d:%s)"
};

// Writes the write code's API-log line naming path with errno err; returns the
// write code.
int writeFailure(const StagingRules &rules, const std::string &path, int err);

class StagingBatch {
  public:
    // dir: the staging directory (already prepared).
    StagingBatch(const std::string &dir, const StagingRules &rules);
    // Removes the temporaries of a batch that was not committed.
    ~StagingBatch();
    StagingBatch(const StagingBatch &) = delete;
    StagingBatch &operator=(const StagingBatch &) = delete;

    // Appends the rest of the open file src (named srcPath in messages) to the
    // staged file name. With replace, the staged file's earlier content is
    // dropped (the file is replaced by what follows). 0, the open code when the
    // temporary cannot be made, or the write code (with its message) when
    // reading, writing or the size limit fails. src is not closed.
    int append(const std::string &name, int src, const std::string &srcPath, bool replace = false);
    // The same for size bytes held in memory (a file already read and
    // checked); with size 0 and replace an empty file is staged.
    int appendBytes(const std::string &name, const char *data, std::size_t size,
                    bool replace = false);
    // Flushes every temporary and renames them over their staged files. 0 or
    // the write code. On a failure the staged files are as before the batch,
    // except those whose step back failed twice: they keep the new content
    // (or stay where there was none) and the write code's log line ends with
    // "Not restored: <name> (earlier content in <kept>), <name>", a file that
    // had earlier content saying where it is kept: "<name>.old<pid>-<n>", or
    // its hidden name ".old<pid>-<n>" when no other name could be made (both
    // in the staging directory, and left there for a person to remove).
    int commit();

    // Number of staged files the batch touches.
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string name;
        std::string staged;       // dir/name
        std::string temp;         // the temporary beside it
        unsigned tempNumber = 0;  // its number, held while temp is set
        int fd = -1;              // the temporary, open for writing
        long long size = 0;       // bytes written to it
    };

    Entry *entryFor(const std::string &name, bool replace, int *rc);
    int startEntry(Entry *e, bool keepStaged);
    // A fresh hidden name of the kind ("stg", "old") and its number.
    std::string newTempName(const char *kind, unsigned *number);
    // Closes and removes the entry's temporary, if any.
    void dropTemp(Entry *e);
    void discard();

    std::string dir_;
    const StagingRules &rules_;
    std::vector<Entry> entries_;
    std::vector<char> buffer_;
    bool swept_ = false;  // the ended processes' names are removed
};

}  // namespace staging

#endif
