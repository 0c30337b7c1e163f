// The NNC BIOS file set: the list, staging, blocks and the BIOS revision.
#include "features/firmware/NasBiosFirm.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/ThreadLock.h"

namespace {

// gethd_path places this directory under the path from getConfPath. fileConcat stages the set into
// it, and fileClear and getRevision read it from there.
const char kStagingDir[] = "nncbios";
const char kListFile[] = "nas_bios.inf";
// The index of a keyword is the entry slot it fills, and the slot's kind is stored as index + 1.
// Kind 0 therefore means no list line named that file, which is the test fileConcat makes.
const char *const kKeywords[2] = {"bios_fname", "dizo6_fname"};
// getRevision reads 8 bytes at byte 65,536 of the staged BIOS file, so that file must be at least
// 65,544 bytes long.
constexpr long kRevisionOffset = 0x10000;
constexpr int kRevisionLength = 8;

// vsnprintf cuts at kPathSize bytes. Every caller first runs checkPathLength with the same format,
// so a path that would be cut is refused rather than shortened.
__attribute__((format(printf, 2, 3))) void putPath(char *buffer, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buffer, NasBiosFirm::kPathSize, format, ap);
    va_end(ap);
}

void copyText(char *field, const char *text) { ::copyText(field, NasBiosFirm::kPathSize, text); }

// Accepts "B.BIN" but rejects "", "a/b", "." and "..". A name that passes, joined to a directory,
// names a file directly inside that directory.
bool plainName(const char *name) {
    return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

}  // namespace

const staging::StagingRules NasBiosFirm::kRules = {QV_ERR_NNC_WRITE, QV_ERR_NNC_WRITE,
                                                   "nnc bios firmware create failed"};

NasBiosFirm *NasBiosFirm::create(const char *dir) {
    NasBiosFirm *f = new (std::nothrow) NasBiosFirm(dir);
    null_check(f);
    return f;
}

// A null or empty directory becomes ".", so join always has a directory part to put before the
// "/".
NasBiosFirm::NasBiosFirm(const char *dir) {
    copyText(listDir, dir == nullptr || dir[0] == '\0' ? "." : dir);
}

NasBiosFirm::~NasBiosFirm() = default;

// When checkPathLength fails, its code is returned and buffer is left untouched.
int NasBiosFirm::join(char *buffer, const char *dir, const char *name) {
    const int rc = checkPathLength(1, "%s/%s", dir, name);
    if (rc != 0)
        return rc;
    putPath(buffer, "%s/%s", dir, name);
    return 0;
}

int NasBiosFirm::gethd_path() {
    // The path is worked out once. Later calls see a non-empty hdPath and return 0 without looking
    // up the home directory again.
    if (hdPath[0] != '\0')
        return 0;
    const char *home = getConfPath();
    if (home == nullptr) {
        apiErrorPut(QV_ERR_PATH, "Making of file name was failed, Filename=%s", kStagingDir);
        return QV_ERR_PATH;
    }
    const int rc = checkPathLength(1, "%s/%s", home, kStagingDir);
    if (rc != 0)
        return rc;
    putPath(hdPath, "%s/%s", home, kStagingDir);
    return 0;
}

// ---------------------------------------------------------------------------
// The list

int NasBiosFirm::readNasBiosConfigConfLine(char *line) {
    // The buffer is zeroed on each pass so text from a longer earlier line cannot trail a shorter
    // one. Blank lines before the end of the file are skipped. Any other failure comes back as
    // QV_ERR_FILE_CONTENT, and readList then tells the end of the list apart from a real error.
    for (;;) {
        std::memset(line, 0, kLineSize);
        const int rc = readLine(line, kLineSize);
        if (isTruncated())
            return QV_ERR_FILE_CONTENT;
        if (rc == 0)
            return 0;
        if (isEmptyLine() && checkEOF() == 0)
            continue;
        return QV_ERR_FILE_CONTENT;
    }
}

// lstat does not follow a symlink, so a link is refused as not regular (EINVAL). The size limit is
// checked before the cast to unsigned int.
int NasBiosFirm::getFileSize(const char *path, unsigned int *size) {
    struct stat st;
    if (::lstat(path, &st) != 0)
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(stat)", path, errno);
    if (!S_ISREG(st.st_mode))
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(stat)", path, EINVAL);
    if (st.st_size > staging::kStagedFileLimit)
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(stat)", path, EFBIG);
    *size = static_cast<unsigned int>(st.st_size);
    return 0;
}

int NasBiosFirm::readList(bool withSizes) {
    // absent is cleared on every read, so listAbsent reports only the latest read.
    absent = false;
    char path[kPathSize];
    int rc = join(path, listDir, kListFile);
    if (rc != 0)
        return rc;
    staging::Fd fd;
    const staging::Found found = staging::openDeliveryFile(path, fd.out());
    // No list can stand under a staging directory that is no directory.
    absent = found == staging::Found::kAbsent ||
             (found == staging::Found::kUnusable && errno == ENOTDIR);
    if (found != staging::Found::kOpened)
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(read)", path, errno);
    // From here the stream owns the descriptor (closed by close() or the
    // parser's destructor).
    file = ::fdopen(fd.get(), "r");
    if (file == nullptr) {
        const int err = errno;
        fd.reset();
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(read)", path, err);
    }
    // Once fdopen succeeds, release stops staging::Fd from closing the descriptor that the stream
    // now owns. On failure, reset closes it instead.
    fd.release();
    char line[kLineSize];
    for (;;) {
        rc = readNasBiosConfigConfLine(line);
        if (rc != 0) {
            // The end of the list, or a line cut at the buffer.
            rc = checkEOF() != 0 && !isTruncated() ? 0 : QV_ERR_FILE_CONTENT;
            break;
        }
        // A line that starts with neither keyword, "#" comment lines included, is skipped. A
        // matching line overwrites its slot, so a later line of the same keyword wins.
        int i = -1;
        for (int k = 0; k < 2; ++k) {
            if (std::strncmp(line, kKeywords[k], std::strlen(kKeywords[k])) == 0)
                i = k;
        }
        if (i < 0)
            continue;
        Entry &e = entries[i];
        e.kind = i + 1;
        // For "bios_fname=B.BIN" the keyword is 10 characters long and rest starts at index 11,
        // which is "B.BIN". Any single character is taken as the separator.
        const std::size_t keyword = std::strlen(kKeywords[i]);
        // The one character behind the keyword separates it from the name.
        const char *rest = line + keyword + (line[keyword] != '\0' ? 1 : 0);
        // This check runs before sscanf so that a name longer than 255 characters is refused
        // instead of being cut silently by %255s.
        if (std::strlen(rest) > kPathSize - 1) {
            apiErrorPut(QV_ERR_NNC_FORMAT, "File format error :%s filename is too long",
                        kKeywords[i]);
            rc = QV_ERR_NNC_FORMAT;
            break;
        }
        char name[kPathSize] = {};
        char extra = 0;
        // Exactly one token must be present. "B.BIN" gives n = 1, "B.BIN x" gives 2, and an empty
        // rest gives EOF.
        const int n = std::sscanf(rest, "%255s %c", name, &extra);
        if (n != 1) {
            apiErrorPut(QV_ERR_NNC_FORMAT, "File format error :Item count = %d", n);
            rc = QV_ERR_NNC_FORMAT;
            break;
        }
        // Both files lie beside the list, in the list's own directory.
        if (!plainName(name)) {
            apiErrorPut(QV_ERR_NNC_FORMAT, "File format error :%s filename is invalid",
                        kKeywords[i]);
            rc = QV_ERR_NNC_FORMAT;
            break;
        }
        copyText(e.name, name);
        // blocks is the size rounded up to whole 131,072-byte blocks. A size of 300,000 gives 3
        // blocks, and a size of 0 gives 0.
        if (withSizes) {
            char data[kPathSize];
            rc = join(data, listDir, e.name);
            if (rc == 0)
                rc = getFileSize(data, &e.size);
            if (rc != 0)
                break;
            e.blocks = static_cast<unsigned int>(
                (static_cast<unsigned long long>(e.size) + kBlockSize - 1) / kBlockSize);
        }
    }
    // Every path out of the loop passes here, so the stream opened above is closed whether the
    // read succeeded or failed.
    close();
    return rc;
}

int NasBiosFirm::readNasBiosConfig() {
    return readList(true);
}

int NasBiosFirm::readNasBiosConfig2() {
    return readList(false);
}

int NasBiosFirm::getNasBiosFirmFilename() {
    return readNasBiosConfig2();
}

// count stays 0 unless the read succeeds.
int NasBiosFirm::getNasBiosFirmDownloadCount(unsigned int *count) {
    *count = 0;
    const int rc = readNasBiosConfig();
    if (rc == 0)
        *count = entries[0].blocks + entries[1].blocks;
    return rc;
}

// ---------------------------------------------------------------------------
// Blocks

int NasBiosFirm::getNasBiosFirmDownloadData(unsigned int n, NasBiosUploadInformation *info) {
    // n counts blocks across both files, BIOS entry first. With 3 BIOS blocks and 2 dizo6 blocks,
    // n = 4 skips the first entry (before = 3) and gives k = 1 in the second.
    unsigned int before = 0;
    for (const Entry &e : entries) {
        if (n >= before + e.blocks) {
            before += e.blocks;
            continue;
        }
        const unsigned int k = n - before;
        const unsigned long long offset = static_cast<unsigned long long>(k) * kBlockSize;
        info->kind = e.kind;
        // The four values tell apart a file of one block, its first block, its last block and any
        // block in between.
        if (e.blocks == 1)
            info->locate_kind = 0x83;
        else if (k == 0)
            info->locate_kind = 0x81;
        else if (k == e.blocks - 1)
            info->locate_kind = 0x82;
        else
            info->locate_kind = 0x80;
        // A block is full length unless fewer bytes remain. For a 300,000-byte file, block 2
        // starts at 262,144 and 37,856 bytes remain. A remaining count of 37,857 would give a
        // transfer_size of 37,860, a multiple of 4.
        const unsigned long long remaining = e.size - offset;
        std::size_t length = kBlockSize;
        if (remaining <= kBlockSize - 1)
            length = static_cast<std::size_t>(remaining);
        info->transfer_size = static_cast<int>((length + 3) / 4 * 4);
        char path[kPathSize];
        int rc = join(path, listDir, e.name);
        if (rc != 0)
            return rc;
        // The file is opened again for each block, from listDir and not from the staging
        // directory.
        staging::Fd fd(staging::openStagedFile(path));
        if (fd.get() < 0)
            return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(read)", path, errno);
        std::size_t got = 0;
        // The read is retried after EINTR and stops at end of file or on an error.
        while (got < length) {
            const ssize_t r =
                ::pread(fd.get(), info->data + got, length - got, static_cast<off_t>(offset + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        return 0;
    }
    // n lies at or beyond the total block count of both files.
    return QV_ERR_INTERNAL;
}

// ---------------------------------------------------------------------------
// Staging

int NasBiosFirm::fileConcat(const char *dir) {
    // The source directory is stored as given, with null or empty stored as ".".
    if (dir == nullptr)
        dir = "";
    int rc = checkPathLength(1, "%s", dir);
    if (rc != 0)
        return rc;
    copyText(srcDir, dir[0] == '\0' ? "." : dir);
    rc = gethd_path();
    if (rc != 0)
        return rc;
    // Both names must come from an earlier read of the list, because an entry with kind 0 was
    // never named.
    for (int i = 0; i < 2; ++i) {
        if (entries[i].kind == 0) {
            apiErrorPut(QV_ERR_NNC_FORMAT, "File format error :%s filename is not found",
                        kKeywords[i]);
            return QV_ERR_NNC_FORMAT;
        }
    }
    if (staging::prepareStagingDirectory(hdPath) != 0) {
        const int err = errno;
        apiErrorPut(QV_ERR_NNC_STAGING_DIR,
                    "Making of directory was failed, Dir_name=%s\n(error=%d:%s)", hdPath, err,
                    ErrnoText(err).c_str());
        return QV_ERR_NNC_STAGING_DIR;
    }
    // The firmware files first, the list last: a staged list means a whole set.
    const char *names[3] = {entries[0].name, entries[1].name, kListFile};
    staging::StagingBatch batch(hdPath, kRules);
    // Each source is opened and appended in turn. Its descriptor is closed before the next one is
    // opened, so at most one source is open at a time. commit runs only after all three files were
    // appended.
    for (const char *name : names) {
        char from[kPathSize];
        char to[kPathSize];
        rc = join(from, srcDir, name);
        if (rc == 0)
            rc = join(to, hdPath, name);
        if (rc != 0)
            return rc;
        staging::Fd fd;
        if (staging::openDeliveryFile(from, fd.out()) != staging::Found::kOpened)
            return fileErrorPut(QV_ERR_NNC_NOT_FOUND, "nnc bios not found", from, errno);
        rc = batch.append(name, fd.get(), from, true);
        fd.reset();
        if (rc != 0)
            return rc;
    }
    return batch.commit();
}

int NasBiosFirm::fileClear() {
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    // The list goes first, so that a file that stays behind never counts as
    // staged. A list that stays still names a whole set: its files stay too.
    char path[kPathSize];
    rc = join(path, hdPath, kListFile);
    if (rc != 0)
        return rc;
    if (::unlink(path) != 0 && errno != ENOENT)
        return fileErrorPut(QV_ERR_WRITE, "File delete error", path, errno);
    // Once the list is gone, every file it named is tried, so that one file
    // that cannot be deleted leaves no other behind unnamed; the first
    // failure is the result. Absent counts as removed.
    int first = 0;
    // plainName skips a slot that was never filled, since its name is empty. It also keeps unlink
    // inside hdPath.
    for (const Entry &e : entries) {
        if (!plainName(e.name))
            continue;
        rc = join(path, hdPath, e.name);
        if (rc == 0 && ::unlink(path) != 0 && errno != ENOENT)
            rc = fileErrorPut(QV_ERR_WRITE, "File delete error", path, errno);
        // Only the first non-zero code is kept. Later failures are still logged by fileErrorPut.
        if (first == 0)
            first = rc;
    }
    return first;
}

// ---------------------------------------------------------------------------
// Revision

int NasBiosFirm::getRevision(char *revision) {
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    char path[kPathSize];
    // The staged copy in hdPath is read under the BIOS name from the last read of the list.
    rc = join(path, hdPath, entries[0].name);
    if (rc != 0)
        return rc;
    unsigned int size = 0;
    rc = getFileSize(path, &size);
    if (rc != 0)
        return rc;
    // A file of 65,543 bytes is refused here, while one of 65,544 bytes passes.
    if (size <= kRevisionOffset + kRevisionLength - 1) {
        apiErrorPut(QV_ERR_NNC_FORMAT, "nnc bios program size is short, Filesize=%u", size);
        return QV_ERR_NNC_FORMAT;
    }
    staging::Fd fd(staging::openStagedFile(path));
    if (fd.get() < 0)
        return fileErrorPut(QV_ERR_NNC_OPEN, "File open error(read)", path, errno);
    char text[kRevisionLength + 1] = {};
    ssize_t got = 0;
    do {
        got = ::pread(fd.get(), text, kRevisionLength, kRevisionOffset);
    } while (got < 0 && errno == EINTR);
    fd.reset();
    // Only the bytes actually read are checked, and each must lie between space and "}".
    for (ssize_t i = 0; i < got; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7D) {
            apiErrorPut(QV_ERR_NNC_FORMAT, "nnc bios revision invalid");
            return QV_ERR_NNC_FORMAT;
        }
    }
    // Eight bytes and a NUL are written, so revision must hold at least 9 bytes.
    std::memcpy(revision, text, kRevisionLength);
    revision[kRevisionLength] = '\0';
    return 0;
}

// The 12 bytes before data hold kind, locate_kind and transfer_size. 12 + 131,072 (one kBlockSize
// block) gives 131,084.
static_assert(sizeof(NasBiosUploadInformation) == 131084, "NasBiosUploadInformation is 131,084 bytes");
static_assert(offsetof(NasBiosUploadInformation, transfer_size) == 8, "transfer size at 8");
static_assert(offsetof(NasBiosUploadInformation, data) == 12, "data at 12");
