/*
 * Moves the two SNMP texts between the caller's host files and the fixed conf and name fields of
 * SnmpConfigInformation. Every path is first held to the path limit; statConfigFile and
 * checkFileSize let a caller refuse a file before the array is contacted. load_file finds an
 * overlong file on its own by reading one extra byte, whatever was checked earlier. Loading zeroes
 * the whole record and then fills conf before name, stopping at the first failure; saving writes
 * each text through WholeFile::replace with kSnmpFileRules, conf first.
 */
#include "features/admin/SnmpFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/RegularFile.h"

// Pins the record layout: conf's 4096 bytes run from offset 4 to 4100, where name begins, and the
// record ends at 4356.
static_assert(sizeof(SnmpConfigInformation) == 4356, "SnmpConfigInformation is 4,356 bytes");
static_assert(offsetof(SnmpConfigInformation, conf) == 4, "conf offset");
static_assert(offsetof(SnmpConfigInformation, name) == 4100, "name offset");

namespace snmpfile {

const WholeFileRules kSnmpFileRules = {
    0600, false, QV_ERR_FILE_OPEN, "File open error", QV_ERR_WRITE, "File write error"};

namespace {

// Longest path text the file functions take (a longer one names no file).
constexpr size_t kPathMax = PATH_MAX - 1;

int fileFailure(int code, const char *message, const char *path, int err) {
    return fileErrorPut(code, message, path, err);
}

// 260 for a path longer than any the system opens (measured no further).
int refuseLongPath(const char *path) {
    if (callerTextFits(path, kPathMax)) {
        return 0;
    }
    // Refused before any system call; the limit is PATH_MAX - 1, so the path and its terminating
    // byte fit in PATH_MAX.
    return apiFail(QV_ERR_FILE_OPEN, "File open error, Filename is over %zu characters", kPathMax);
}

// The size refusal of a text's file: 4128 for the configuration, 4129 for the
// name.
int sizeRefusal(int length, long long size) {
    // The code is chosen by the length alone: only kConfSize gets the configuration code, and any
    // other length gets the name code. A 5000-byte file checked against 4096 gives "ConfigFile
    // Size=5000Bytes".
    if (length == kConfSize) {
        return apiFail(QV_ERR_SNMP_CONFIG_SIZE, "ConfigFile Size=%lldBytes", size);
    }
    return apiFail(QV_ERR_SNMP_NAME_SIZE, "NameFile Size=%lldBytes", size);
}

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

}  // namespace

int textLength(const char *text, int length) {
    int n = 0;
    // Example: "abc\x1Adef" with length 8 gives 3, and a buffer holding neither byte gives length.
    while (n < length && text[n] != '\0' && text[n] != '\x1A') {
        ++n;
    }
    return n;
}

int statConfigFile(const char *path) {
    int rc = refuseLongPath(path);
    if (rc != 0) {
        return rc;
    }
    struct stat st;
    // stat follows symbolic links, so a link to a regular file passes the check below.
    if (::stat(path, &st) != 0) {
        return fileFailure(QV_ERR_FILE_OPEN, "File open error(stat)", path, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return apiFail(QV_ERR_FILE_OPEN, "File open error, Filename=%s is not a regular file",
                       path);
    }
    return 0;
}

int checkFileSize(const char *path, int length) {
    int rc = refuseLongPath(path);
    if (rc != 0) {
        return rc;
    }
    struct stat st;
    if (::stat(path, &st) != 0) {
        return fileFailure(QV_ERR_FILE_OPEN, "File open error(stat)", path, errno);
    }
    // A size equal to the limit is accepted: a 4096-byte configuration file passes, and a
    // 4097-byte one is refused.
    if (st.st_size > length) {
        return sizeRefusal(length, static_cast<long long>(st.st_size));
    }
    return 0;
}

int load_file(const char *path, char *buffer, int length) {
    int rc = refuseLongPath(path);
    if (rc != 0) {
        return rc;
    }
    // Zeroed first, so a file shorter than length leaves a zero tail in the field.
    std::memset(buffer, 0, static_cast<size_t>(length));
    std::unique_ptr<FILE, FileCloser> f(fopenRegularFile(path, "rb"));
    if (!f) {
        return fileFailure(QV_ERR_FILE_OPEN, "File open error", path, errno);
    }
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(length), f.get());
    // One byte more tells a file longer than the text can hold.
    const bool longer = n == static_cast<size_t>(length) && std::fgetc(f.get()) != EOF;
    // Checked after the peek, so a read error in either fread or fgetc is reported.
    if (std::ferror(f.get())) {
        return fileFailure(QV_ERR_FILE_OPEN, "File read error", path, errno);
    }
    if (longer) {
        struct stat st;
        // If fstat fails, length + 1 is reported, the smallest size the file is known to have.
        const long long size = ::fstat(fileno(f.get()), &st) == 0
                                   ? static_cast<long long>(st.st_size)
                                   : static_cast<long long>(length) + 1;
        // Cleared again so that a refused file leaves no partial text in the field.
        std::memset(buffer, 0, static_cast<size_t>(length));
        return sizeRefusal(length, size);
    }
    return 0;
}

int save_file(const char *path, const char *buffer, int length) {
    int rc = refuseLongPath(path);
    if (rc != 0) {
        return rc;
    }
    // Only the bytes before the first 0x00 or 0x1A are written. A field holding "abc\0xyz" writes
    // the 3-byte file "abc".
    const std::string text(buffer, static_cast<size_t>(textLength(buffer, length)));
    return WholeFile::replace(path, text, kSnmpFileRules);
}

int SNMPloadFile(const char *confPath, const char *namePath, SnmpConfigInformation *info) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    // A path that is not given leaves its field all zero. A failing name load leaves conf as it
    // was loaded.
    std::memset(info, 0, sizeof *info);
    int rc = 0;
    if (pathGiven(confPath)) {
        rc = load_file(confPath, info->conf, kConfSize);
    } else {
        apiTraceOut("skip : config file load");
    }
    if (rc != 0) {
        return rc;
    }
    if (pathGiven(namePath)) {
        rc = load_file(namePath, info->name, kNameSize);
    } else {
        apiTraceOut("skip : name file load");
    }
    return rc;
}

int SNMPsaveFile(const char *confPath, const char *namePath, const SnmpConfigInformation *info) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    int rc = 0;
    if (pathGiven(confPath)) {
        rc = save_file(confPath, info->conf, kConfSize);
    } else {
        apiTraceOut("skip : config file save");
    }
    // When the configuration save fails, the name file is not touched.
    if (rc != 0) {
        return rc;
    }
    if (pathGiven(namePath)) {
        rc = save_file(namePath, info->name, kNameSize);
    } else {
        apiTraceOut("skip : name file save");
    }
    return rc;
}

}  // namespace snmpfile
