// Whole-file replacement of a host file the library writes (the registry, the
// alert-channel and mail settings): the new content goes to a temporary file
// in the same directory, is flushed to disk and renamed over the old file, so
// that a failure or a crash at any point leaves either the old or the new
// file, never a part of one. Readers open only the file itself and so never
// see the temporary file, also when a crashed writer left one behind.
//
// The caller holds the file's lock while it writes.
//
// Writers that print use the stream form:
//   WholeFile out(path, rules);
//   FILE *f = nullptr;
//   int rc = out.openStream(append, &f);  // temporary file beside path
//   ... fprintf(f, ...) ...
//   if (rc == 0) rc = out.commitStream(); // flush, fsync, rename over path
// Its temporary file has a short name of its own in the path's directory (so
// a path whose file name is near the system's limit works), and a failure or
// an exception between the two calls leaves the path as it was: the
// destructor closes the stream and removes the temporary file.
// Everything is written on the calling thread: the stream writes each full
// buffer (256 KiB) as it fills, commitStream the rest; a failed write fails
// commitStream with the write code.
#ifndef BRELMOX_CORE_FOUNDATION_WHOLEFILE_H
#define BRELMOX_CORE_FOUNDATION_WHOLEFILE_H

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

// What a file's writer reports, and how a new file is created.
struct WholeFileRules {
    mode_t createMode;         // permission bits of a new file (before the umask)
    bool keepMode;             // an existing file keeps its bits (else createMode always)
    int openCode;              // the temporary file cannot be created
    const char *openMessage;   // its API-log text, before ", Filename=..." (NULL: none)
    int writeCode;             // writing, flushing or renaming fails
    const char *writeMessage;  // its API-log text, before ", Filename=..." (NULL: none)
};

// The registry files' rules: 1 and "File open error", 265 and "unit param
// file write failed", the permission bits of the file being replaced.
extern const WholeFileRules kRegistryFileRules;

// Where the stream form's stream writes: the temporary file's descriptor and
// the error of the last failed write.
struct WholeFileSink {
    int fd = -1;
    int err = 0;
};

// A write-only stream over sink->fd whose buffered bytes go out through
// write(2) (every byte meets the same checks as a plain descriptor write); a
// failed write leaves its errno in sink->err. Closing the stream leaves the
// descriptor open: its owner closes it; once the owner has set fd to -1 the
// stream's buffered bytes are dropped (a failed write, EBADF). Null (errno set) when the stream
// cannot be made.
FILE *openSinkStream(WholeFileSink *sink);

class WholeFile {
  public:
    // path is the file to replace (borrowed; it must outlive the object).
    WholeFile(const char *path, const WholeFileRules &rules);
    // Removes a temporary file that was prepared but not committed.
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Writes data to a new temporary file beside the file and flushes it to
    // disk. 0; the open code when the temporary file cannot be created, the
    // write code when writing or flushing fails (each with its API-log line
    // "<message>, Filename=<path>\n(error=<n>:<text>)"; no temporary file is
    // left).
    int prepare(const std::string &data);
    // Renames the prepared file over the file and flushes the directory. 0, or
    // the write code with its API-log line (the file is then unchanged).
    int commit();

    // Stream form. Creates the temporary file (a new file gets createMode less
    // the umask, a replaced one keeps its bits when the rules say so) and, with
    // append, copies the file's current content into it first. 0 with the
    // stream in *stream (owned by this object); the open code when the path
    // names a directory or another non-regular file to append to, when the
    // file to append to cannot be read, or when the temporary file cannot be
    // created or filled (nothing is left behind).
    int openStream(bool append, FILE **stream);
    // Flushes the stream, syncs it to disk, closes it and renames the
    // temporary file over the path. 0, or the write code when any of these
    // fails (a stream write that failed before counts too); the path is then
    // unchanged and the temporary file removed.
    int commitStream();

    // The temporary file's path (empty before prepare).
    const std::string &tempPath() const { return temp_; }

    // prepare and commit in one step.
    static int replace(const char *path, const std::string &data, const WholeFileRules &rules);

  private:
    const char *path_;
    const WholeFileRules &rules_;
    std::string temp_;
    bool prepared_ = false;
    FILE *stream_ = nullptr;  // the stream form's stream over sink_
    WholeFileSink sink_;      // the stream form's temporary file
    // The stream's buffer: large, so that a file of many short lines takes
    // few writes (freed after the stream is closed).
    std::unique_ptr<char[]> streamBuffer_;

    void discard();
    int makeShortTemp(mode_t mode);
};

#endif
