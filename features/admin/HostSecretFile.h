// Reading and writing the small host files of the administration area that
// hold a secret or a command (alert-check account, account user information,
// external-program settings, local password): whole-file replacement with
// mode 0600, and a bounded read of the whole file.
#ifndef BRELMOX_FEATURES_ADMIN_HOSTSECRETFILE_H
#define BRELMOX_FEATURES_ADMIN_HOSTSECRETFILE_H

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>

#include "core/foundation/WholeFile.h"

// Frees a path of createFullName.
struct FreeDeleter {
    void operator()(char *p) const;
};
using HostPath = std::unique_ptr<char, FreeDeleter>;

// "<home>/<name>", or null without a home directory (or memory).
HostPath hostFilePath(const char *name);

// The rules of a secret file: created 0600 (an existing file too), open
// failure 260 "write open error", write failure 265 with writeMessage.
WholeFileRules secretFileRules(const char *writeMessage);

// Outcome of readHostFile.
enum class HostRead { kOk, kMissing, kOpenFailed };

// Reads at most limit bytes of path into data; errnoOut gets errno of a
// failure. With info, the opened file's status is stored there.
HostRead readHostFile(const char *path, std::size_t limit, std::string &data, int &errnoOut,
                      struct stat *info = nullptr);

// Clears a string that held a secret, then empties it.
void wipeString(std::string &s);

#endif
