// Whole-file replacement of a host file the library writes (the registry, the
// alert-channel and mail settings): the new content goes to a temporary file
// in the same directory, is flushed to disk and renamed over the old file, so
// that a failure or a crash at any point leaves either the old or the new
// file, never a part of one. Readers open only the file itself and so never
// see the temporary file, also when a crashed writer left one behind.
//
// The caller holds the file's lock while it writes.
#ifndef BRELMOX_CORE_FOUNDATION_WHOLEFILE_H
#define BRELMOX_CORE_FOUNDATION_WHOLEFILE_H

#include <sys/types.h>

#include <string>

// What a file's writer reports, and how a new file is created.
struct WholeFileRules {
    mode_t createMode;         // permission bits of a new file (before the umask)
    bool keepMode;             // an existing file keeps its bits (else createMode always)
    int openCode;              // the temporary file cannot be created
    const char *openMessage;   // its API-log text, before ", Filename=..."
    int writeCode;             // writing, flushing or renaming fails
    const char *writeMessage;  // its API-log text, before ", Filename=..."
};

// The registry files' rules: 1 and "File open error", 265 and "unit param
// file write failed", the permission bits of the file being replaced.
extern const WholeFileRules kRegistryFileRules;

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

    // The temporary file's path (empty before prepare).
    const std::string &tempPath() const { return temp_; }

    // prepare and commit in one step.
    static int replace(const char *path, const std::string &data, const WholeFileRules &rules);

  private:
    const char *path_;
    const WholeFileRules &rules_;
    std::string temp_;
    bool prepared_ = false;

    void discard();
};

#endif
