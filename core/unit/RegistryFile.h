// Whole-file replacement of a registry file: the new content goes to a temporary
// file in the same directory, is flushed to disk and renamed over the old file,
// so that a crash at any point leaves either the old or the new file, never a
// part of one. Readers open only the registry file itself and so never see the
// temporary file, also when a crashed writer left one behind.
//
// The caller holds the registry lock (RegistryLock) while it writes.
#ifndef BRELMOX_CORE_UNIT_REGISTRYFILE_H
#define BRELMOX_CORE_UNIT_REGISTRYFILE_H

#include <string>

class RegistryFile {
  public:
    // path is the registry file to replace (borrowed; it must outlive the object).
    explicit RegistryFile(const char *path);
    // Removes a temporary file that was prepared but not committed.
    ~RegistryFile();
    RegistryFile(const RegistryFile &) = delete;
    RegistryFile &operator=(const RegistryFile &) = delete;

    // Writes data to a new temporary file beside the registry file (with the
    // registry file's permission bits when it exists) and flushes it to disk.
    // 0; 1 when the temporary file cannot be created, 265 when writing or
    // flushing fails (each with its API-log line; no temporary file is left).
    int prepare(const std::string &data);
    // Renames the prepared file over the registry file and flushes the directory.
    // 0, or 265 with its API-log line (the registry file is then unchanged).
    int commit();

    // The temporary file's path (empty before prepare).
    const std::string &tempPath() const { return temp_; }

    // prepare and commit in one step.
    static int replace(const char *path, const std::string &data);

  private:
    const char *path_;
    std::string temp_;
    bool prepared_ = false;

    void discard();
};

#endif
