// The staged microprogram set: staging, clearing, MANAGE.DAT, counting,
// block mapping, block reading and sending.
#include "features/firmware/MicroUpdate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/SysUtil.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdateModels.h"

namespace {

constexpr int kMaxPath = 255;
// Clearing 9 bytes leaves room for an 8-character revision plus its NUL.
constexpr int kRevisionSize = 9;
// This offset lies inside the revision read from offset 16, so the generation byte is also
// revision[1], the character versionCheckFD tests.
constexpr int kGenerationByte = 17;
constexpr int kRevisionStart = 16;

const char kStagingDir[] = "micro";
const char kManageFile[] = "MANAGE.DAT";
const char kProgramManage[] = "PRGMAG.DAT";
const char kRebootWaitFile[] = "RBTMAG.DAT";
const char kEndFile[] = "END.DAT";

using staging::Fd;

// Reads up to size bytes at offset; the number read (short at the end), or -1.
ssize_t readAt(int fd, void *to, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's file position unchanged. An EINTR is retried, a zero
        // return at end of file stops the loop early, and any other error returns -1 even after a
        // partial read.
        const ssize_t n = ::pread(fd, static_cast<char *>(to) + done, size - done,
                                  offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// A staged file, opened for reading (see staging::openStagedFile).
int openStaged(const char *path) {
    return staging::openStagedFile(path);
}

// A disk number: exactly two ASCII digits.
bool diskDigits(const unsigned char *p, int *number) {
    // Only the first two bytes are examined, and anything after them is ignored. "07" gives 7,
    // while "7 " and "-1" are refused.
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return false;
    *number = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}

unsigned int be32(const unsigned char *p) {
    // The value is read big-endian, so bytes 00 00 01 00 give 256.
    return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
           (static_cast<unsigned int>(p[2]) << 8) | p[3];
}

unsigned short be16(const unsigned char *p) {
    return static_cast<unsigned short>((p[0] << 8) | p[1]);
}

// Blocks of a file of size bytes at n data bytes a block.
long long blocksOf(long long size, int n) {
    // This is a ceiling division: 1000 bytes at 512 a block take 2 blocks, and an empty file takes
    // 0.
    return (size + n - 1) / n;
}

// Joins dir, "/" and name into buffer (256 bytes) when the result is at most
// 255 characters; else 4105 with its message. (A folder cut at 255 characters
// is over the limit with any name.)
int joinPath(char *buffer, const char *dir, const char *name) {
    // The check measures dir plus "/" plus name, so the copy below needs at most d + 1 + n + 1
    // bytes, and that fits in 256.
    const int rc = checkPathLength(1, "%s/%s", dir, name);
    if (rc != 0)
        return rc;
    // The whole path fits: checkPathLength measured it.
    const size_t d = std::strlen(dir), n = std::strlen(name);
    std::memcpy(buffer, dir, d);
    buffer[d] = '/';
    std::memcpy(buffer + d + 1, name, n);
    buffer[d + 1 + n] = '\0';
    return 0;
}

// Copies text into a 256-byte field: true when it had to be cut.
bool copyPath(char (&field)[MicroUpdate::kPathSize], const char *text) {
    // The field is zeroed first, so a null text leaves it empty and unflagged.
    std::memset(field, 0, sizeof field);
    if (text == nullptr)
        return false;
    // strnlen stops at 256 characters, so a longer text is never measured past the limit. It is
    // copied as its first 255 characters and flagged.
    const std::size_t n = strnlen(text, kMaxPath + 1);
    std::memcpy(field, text, n > static_cast<std::size_t>(kMaxPath) ? kMaxPath : n);
    return n > static_cast<std::size_t>(kMaxPath);
}

}  // namespace

// These codes and this message go to every StagingBatch made in this file.
const staging::StagingRules MicroUpdate::kRules = {QV_ERR_FILE_OPEN, QV_ERR_MICRO_WRITE,
                                                   "micro program write failed"};

MicroUpdate::MicroUpdate() = default;
MicroUpdate::~MicroUpdate() = default;

// ---------------------------------------------------------------------------
// Factories and set-up

MicroUpdate *MicroUpdate::createMicroUpdate(Unit *unit, const char *path) {
    // A null is returned on a null unit, a failed factory, a failed home-directory name or a
    // failed initialize. The caller owns a successful result.
    if (unit == nullptr)
        return nullptr;
    std::unique_ptr<MicroUpdate> m(newMicroUpdateForUnit(unit, unit->getQVType()));
    if (!m)
        return nullptr;
    char *hd = createFullName(kStagingDir);
    if (hd == nullptr)
        return nullptr;
    const int rc = m->initialize(unit->getQVType(), unit->getInitID(), path, hd);
    // The name from createFullName is released with free whatever initialize returns.
    std::free(hd);
    return rc == 0 ? m.release() : nullptr;
}

MicroUpdate *MicroUpdate::createMicroUpdate(int type) {
    std::unique_ptr<MicroUpdate> m(newMicroUpdateForType(type));
    if (!m)
        return nullptr;
    char *hd = createFullName(kStagingDir);
    if (hd == nullptr)
        return nullptr;
    // A fixed initID of 17 and an empty source path are used here. These objects work only on
    // staged files, and fileConcat(from, to) then opens its source from the staging side.
    const int rc = m->initialize(type, 17, "", hd);
    std::free(hd);
    return rc == 0 ? m.release() : nullptr;
}

int MicroUpdate::initialize(int type, int id, const char *fd, const char *hd) {
    modelType = type;
    initID = id;
    fdPathTooLong = copyPath(fdPath, fd);
    hdPathTooLong = copyPath(hdPath, hd);
    const std::size_t n = std::strlen(fdPath);
    // One trailing slash is removed, and only from an uncut path: "a/b/" becomes "a/b" and "a//"
    // becomes "a/".
    if (!fdPathTooLong && n > 0 && fdPath[n - 1] == '/')
        fdPath[n - 1] = '\0';
    makeFDFiles();
    return initialize();
}

void MicroUpdate::addFDFile(const char *name) {
    // Names beyond kMaxFDFiles are dropped without an error, and snprintf cuts each name to
    // kNameSize.
    if (fdFileCount < kMaxFDFiles)
        std::snprintf(fdFiles[fdFileCount++], kNameSize, "%s", name);
}

int MicroUpdate::makeFDFiles() {
    std::memset(fdFiles, 0, sizeof fdFiles);
    fdFileCount = 0;
    addFDFile("MAINPRG.DAT");
    addFDFile("PRGMAG.DAT");
    addFDFile("OVLIDX.DAT");
    // Overlay pages 00 to 10 without 07 make 10 names, so the list holds 13 names in total when
    // kMaxFDFiles allows.
    for (int i = 0; i <= 10; ++i) {
        if (i == 7)
            continue;
        char name[kNameSize];
        std::snprintf(name, sizeof name, "OVLPG%02d.DAT", i);
        addFDFile(name);
    }
    return 0;
}

int MicroUpdate::getHDFileCount() const {
    int n = 0;
    // The count relies on getHDFiles returning nullptr after the last name.
    while (getHDFiles(n) != nullptr)
        ++n;
    return n;
}

const char *MicroUpdate::getFDFiles(int i) const {
    return i >= 0 && i < fdFileCount ? fdFiles[i] : nullptr;
}

int MicroUpdate::isCopyFile(const char *name) const {
    if (name == nullptr)
        return 0;
    // stageFiles stages only names that are in this list; any other name in the start file is
    // skipped.
    for (int i = 0; i < fdFileCount; ++i) {
        if (std::strcmp(fdFiles[i], name) == 0)
            return 1;
    }
    return 0;
}

int MicroUpdate::toHDPath(char *buffer, const char *name) const {
    return joinPath(buffer, hdPath, name);
}

int MicroUpdate::toFDPath(char *buffer, const char *name) const {
    return joinPath(buffer, fdPath, name);
}

// ---------------------------------------------------------------------------
// Source side

staging::Found MicroUpdate::openInFD(const char *name, int *fd, int *rc) {
    *fd = -1;
    char path[kPathSize];
    *rc = toFDPath(path, name);
    if (*rc != 0)
        return staging::Found::kUnusable;
    return staging::openDeliveryFile(path, fd);
}

int MicroUpdate::isExistInFD(const char *name) {
    Fd fd;
    int rc = 0;
    // Only a regular opened file counts. An absent or unusable file gives 0, and the Fd closes the
    // descriptor on return.
    if (openInFD(name, fd.out(), &rc) != staging::Found::kOpened)
        return 0;
    return 1;
}

int MicroUpdate::isExistInHD(const char *name) {
    char path[kPathSize];
    if (toHDPath(path, name) != 0)
        return 0;
    Fd fd(openStaged(path));
    if (fd.get() < 0)
        return 0;
    return 1;
}

int MicroUpdate::readDiskNumber(const char *name, int *number, start_file_rec *records,
                                int *count) {
    int rc = 0;
    Fd fd;
    // When the open fails without a path error, QV_ERR_FILE_OPEN is returned.
    if (openInFD(name, fd.out(), &rc) != staging::Found::kOpened)
        return rc != 0 ? rc : QV_ERR_FILE_OPEN;
    unsigned char header[kStartHeader];
    const bool start = records != nullptr;
    // Without records only the two digit bytes are read, which is enough for END.DAT. The start
    // file's whole header is read only when records are wanted.
    const std::size_t want = start ? kStartHeader : 2;
    const ssize_t got = readAt(fd.get(), header, want, 0);
    if (got < static_cast<ssize_t>(want) || !diskDigits(header, number))
        return QV_ERR_FILE_CONTENT;
    if (!start)
        return 0;
    // The whole records that follow the header, at most 30.
    unsigned char raw[kMaxStartRecords * kStartRecordSize];
    // A trailing partial record is dropped. Example: 100 bytes after the header at 36 bytes a
    // record give 2 records.
    const ssize_t n = readAt(fd.get(), raw, sizeof raw, kStartHeader);
    if (n < 0)
        return QV_ERR_FILE_CONTENT;
    *count = static_cast<int>(n / kStartRecordSize);
    for (int i = 0; i < *count; ++i) {
        const unsigned char *p = raw + i * kStartRecordSize;
        start_file_rec &r = records[i];
        std::memcpy(r.name, p, sizeof r.name);
        // The multi-byte fields are big-endian at the file offsets that the static_asserts below
        // also pin in the record.
        r.size = be32(p + 12);
        r.count = be16(p + 16);
        std::memcpy(r.rsv1a, p + 18, 2);
        r.lba1 = be32(p + 20);
        r.block1 = be16(p + 24);
        std::memcpy(r.rsv1b, p + 26, 2);
        r.lba2 = be32(p + 28);
        r.block2 = be16(p + 32);
        std::memcpy(r.rsv1c, p + 34, 2);
    }
    return 0;
}

int MicroUpdate::readStartFile(start_file_rec *records, int *disk, int *count) {
    // records and count must both be given or both be null.
    if (disk == nullptr || (records == nullptr) != (count == nullptr))
        return QV_ERR_INVALID_PARAMETER;
    if (count != nullptr)
        *count = 0;
    return readDiskNumber(getStartFile(), disk, records, count);
}

int MicroUpdate::getNext(int *next) {
    if (next == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    *next = 0;
    int number = 0;
    const int rc = readDiskNumber(kEndFile, &number, nullptr, nullptr);
    if (rc == 0)
        *next = number;
    return rc;
}

int MicroUpdate::versionCheckFD(const char *, const char *fileRevision) const {
    if (fileRevision == nullptr)
        return 0;
    // An empty revision yields NUL here and passes. Generation '2' is always refused, and
    // generation '4' is refused when its fourth character is '3' or lower: "a4b3" fails and "a4b5"
    // passes.
    const char generation = fileRevision[0] != '\0' ? fileRevision[1] : '\0';
    if (generation == '2')
        return QV_ERR_MICRO_GENERATION;
    if (generation == '4' && fileRevision[2] != '\0' && fileRevision[3] != '\0' &&
        fileRevision[3] <= '3')
        return QV_ERR_MICRO_GENERATION;
    return 0;
}

int MicroUpdate::getRevision(char *revision, int fromSource) {
    if (revision == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::memset(revision, 0, kRevisionSize);
    char path[kPathSize];
    // fromSource chooses the delivery folder (fdPath) or the staging directory (hdPath). A missing
    // staged file is QV_ERR_MICRO_NOT_STAGED, while a missing source file is QV_ERR_FILE_OPEN.
    int rc = fromSource != 0 ? toFDPath(path, kProgramManage) : toHDPath(path, kProgramManage);
    if (rc != 0)
        return rc;
    Fd fd;
    if (fromSource != 0) {
        if (staging::openDeliveryFile(path, fd.out()) != staging::Found::kOpened)
            rc = QV_ERR_FILE_OPEN;
    } else {
        *fd.out() = openStaged(path);
        if (fd.get() < 0)
            rc = QV_ERR_MICRO_NOT_STAGED;
    }
    if (rc != 0) {
        const int err = errno;
        apiErrorPut(rc, "micro program read failed, Filename=%s\n(error=%d:%s)", path, err,
                    ErrnoText(err).c_str());
        return rc;
    }
    char generation = 0;
    // errno is cleared first, so a short read at end of file reports error 0 rather than a stale
    // value.
    errno = 0;
    if (readAt(fd.get(), &generation, 1, kGenerationByte) != 1) {
        const int err = errno;
        apiErrorPut(QV_ERR_FILE_CONTENT, "The 17th byte reading failed\n(error=%d:%s)", err,
                    ErrnoText(err).c_str());
        return QV_ERR_FILE_CONTENT;
    }
    // Generation '7' revisions are 8 characters and all others 6; the buffer was cleared to 9
    // bytes, so the result stays NUL-terminated.
    const int width = generation == '7' ? 8 : 6;
    errno = 0;
    if (readAt(fd.get(), revision, static_cast<std::size_t>(width), kRevisionStart) != width) {
        const int err = errno;
        // On a short read the buffer is cleared again, so a partial revision is never returned.
        std::memset(revision, 0, kRevisionSize);
        apiErrorPut(QV_ERR_FILE_CONTENT,
                    "Reading from 16 bytes to %d bytes went wrong\n(error=%d:%s)",
                    kRevisionStart + width, err, ErrnoText(err).c_str());
        return QV_ERR_FILE_CONTENT;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Staging

int MicroUpdate::fileConcat(Unit *, int disk, int *next) {
    if (next == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Every staged path must fit (a home directory cut at 255 characters
    // never does).
    char probe[kPathSize];
    int rc = toHDPath(probe, kManageFile);
    if (rc != 0)
        return rc;
    if (staging::prepareStagingDirectory(hdPath) != 0)
        return QV_ERR_MICRO_STAGING_DIR;

    start_file_rec records[kMaxStartRecords];
    int startDisk = 0;
    int count = 0;
    rc = readStartFile(records, &startDisk, &count);
    if (rc != 0)
        return rc;
    // A folder whose start file names another disk is refused before anything staged is cleared.
    if (startDisk != disk)
        return QV_ERR_MICRO_DISK;
    // Disk 1 begins a new delivery, so every model's staged files are cleared before it is staged.
    if (startDisk == 1) {
        rc = QV_CancelMicroFileConcat();
        if (rc != 0)
            return rc;
    }
    rc = getNext(next);
    if (rc != 0)
        return rc;

    char revision[kRevisionSize];
    rc = getRevision(revision, 1);
    if (rc == QV_ERR_FILE_OPEN) {
        // Present as a symlink, pipe or the like: the disk fails. Absent:
        // only the last disk must carry PRGMAG.DAT.
        Fd fd;
        int pathRc = 0;
        // A PRGMAG.DAT that exists but cannot be used fails the disk. An absent one fails only the
        // last disk, where next is 0.
        if (openInFD(kProgramManage, fd.out(), &pathRc) == staging::Found::kUnusable)
            return QV_ERR_FILE_OPEN;
        if (*next == 0)
            return QV_ERR_FILE_CONTENT;
    } else if (rc != 0) {
        return rc;
    } else {
        rc = versionCheckFD(nullptr, revision);
        if (rc != 0)
            return rc;
    }
    return stageFiles(records, count);
}

int MicroUpdate::stageFiles(const start_file_rec *records, int count) {
    staging::StagingBatch batch(hdPath, kRules);
    for (int i = 0; i < count; ++i) {
        // A 12-byte name without a NUL is 12 characters.
        char name[kNameSize] = {};
        // The name is at most 12 characters and the zeroed array keeps it terminated.
        std::memcpy(name, records[i].name, strnlen(records[i].name, sizeof records[i].name));
        if (isCopyFile(name) == 0)
            continue;
        int rc = 0;
        Fd fd;
        const staging::Found found = openInFD(name, fd.out(), &rc);
        if (rc != 0)
            return rc;
        if (found == staging::Found::kAbsent)
            continue;
        // A listed name present as a symlink, pipe or the like fails the disk.
        if (found == staging::Found::kUnusable)
            return QV_ERR_FILE_OPEN;
        char path[kPathSize];
        // The result is not checked because openInFD has just built the same path for this name.
        toFDPath(path, name);
        rc = batch.append(name, fd.get(), path);
        if (rc != 0)
            return rc;
    }
    // A reboot-wait file on this disk replaces the staged one.
    int rc = 0;
    Fd fd;
    const staging::Found found = openInFD(kRebootWaitFile, fd.out(), &rc);
    if (rc != 0)
        return rc;
    if (found == staging::Found::kUnusable)
        return QV_ERR_FILE_OPEN;
    if (found == staging::Found::kOpened) {
        char path[kPathSize];
        toFDPath(path, kRebootWaitFile);
        rc = batch.append(kRebootWaitFile, fd.get(), path, true);
        if (rc != 0)
            return rc;
    }
    // commit runs only after every append has succeeded; any earlier failure returns before it.
    return batch.commit();
}

int MicroUpdate::fileCopy(const char *name) {
    char from[kPathSize];
    char to[kPathSize];
    int rc = toFDPath(from, name);
    if (rc == 0)
        rc = toHDPath(to, name);
    // Both paths must fit before any copy starts.
    return rc != 0 ? rc : fileConcat(from, to);
}

int MicroUpdate::fileConcat(const char *from, const char *to) {
    if (from == nullptr || to == nullptr)
        return QV_ERR_FILE_OPEN;
    Fd fd;
    // An object with no source folder opens from the staging side instead.
    if (fdPath[0] != '\0') {
        if (staging::openDeliveryFile(from, fd.out()) != staging::Found::kOpened)
            return QV_ERR_FILE_OPEN;
    } else {
        *fd.out() = openStaged(from);
        if (fd.get() < 0)
            return QV_ERR_FILE_OPEN;
    }
    const std::string target(to);
    const std::size_t slash = target.rfind('/');
    // The target is split at its last '/': "/h/micro/MAINPRG.DAT" gives dir "/h/micro" and name
    // "MAINPRG.DAT", and a name without '/' is staged in ".".
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    staging::StagingBatch batch(dir, kRules);
    const int rc = batch.append(name, fd.get(), from);
    return rc != 0 ? rc : batch.commit();
}

int MicroUpdate::fileClear(const char *name) {
    char path[kPathSize];
    const int rc = toHDPath(path, name);
    if (rc != 0)
        return rc;
    // A file that is already missing counts as cleared.
    if (::unlink(path) != 0 && errno != ENOENT)
        return QV_ERR_WRITE;
    return 0;
}

int MicroUpdate::fileClear() {
    // The first failure stops the loop, leaving MANAGE.DAT in place.
    for (int i = 0; i < fdFileCount; ++i) {
        const int rc = fileClear(fdFiles[i]);
        if (rc != 0)
            return rc;
    }
    return fileClear(kManageFile);
}

int MicroUpdate::makeManageFile() {
    char path[kPathSize];
    int rc = toHDPath(path, kManageFile);
    if (rc != 0)
        return rc;
    staging::StagingBatch batch(hdPath, kRules);
    // The sources are concatenated in list order into MANAGE.DAT. The first append passes true and
    // the rest pass false, and every source must already be staged.
    const char *const *sources = getManageSources();
    bool first = true;
    for (int i = 0; sources != nullptr && sources[i] != nullptr; ++i) {
        char from[kPathSize];
        rc = toHDPath(from, sources[i]);
        if (rc != 0)
            return rc;
        Fd fd(openStaged(from));
        if (fd.get() < 0)
            return QV_ERR_FILE_OPEN;
        rc = batch.append(kManageFile, fd.get(), from, first);
        if (rc != 0)
            return rc;
        first = false;
    }
    // fileClear removes any staged MANAGE.DAT, and a missing one counts as success.
    if (batch.size() == 0) {
        // No sources: an empty MANAGE.DAT.
        rc = fileClear(kManageFile);
        return rc;
    }
    return batch.commit();
}

// ---------------------------------------------------------------------------
// Counting, mapping, reading, sending

int MicroUpdate::stagedSize(const char *name, long long *size) {
    char path[kPathSize];
    const int rc = toHDPath(path, name);
    if (rc != 0)
        return rc;
    struct stat st;
    // A failed stat returns 1, a value kept apart from the error codes so that callers can treat
    // it as a missing file.
    if (::stat(path, &st) != 0)
        return 1;
    *size = st.st_size;
    return 0;
}

int MicroUpdate::getDownloadCount(int *count) {
    if (count == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int n = getTransferMax();
    // MANAGE.DAT is rebuilt first, so its current size is counted.
    int rc = makeManageFile();
    if (rc != 0)
        return rc;
    long long total = 0;
    for (int i = 0; getHDFiles(i) != nullptr; ++i) {
        long long size = 0;
        rc = stagedSize(getHDFiles(i), &size);
        if (rc == 1)
            continue;  // a missing staged file has no block
        if (rc != 0)
            return rc;
        // Each file is counted in whole blocks. Example: at 1024 bytes a block, files of 2048 and
        // 100 bytes give 2 + 1 = 3.
        total += blocksOf(size, n);
    }
    *count = static_cast<int>(total);
    return 0;
}

int MicroUpdate::getNthFile(int blockNo, int *fileIndex, long *offset) {
    if (fileIndex == nullptr || offset == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int n = getTransferMax();
    *offset = -1;
    long long before = 0;
    int i = 0;
    for (; getHDFiles(i) != nullptr; ++i) {
        *fileIndex = i;
        long long size = 0;
        const int rc = stagedSize(getHDFiles(i), &size);
        if (rc == 1)
            return QV_ERR_FILE_OPEN;  // mapping stops at a missing file
        if (rc != 0)
            return rc;
        const long long blocks = blocksOf(size, n);
        // Example with 1024-byte blocks and files of 2048 and 100 bytes: block 1 is file 0 at
        // offset 1024, and block 2 is file 1 at offset 0. A negative blockNo never matches.
        if (blockNo >= before && blockNo < before + blocks) {
            *offset = static_cast<long>(static_cast<long long>(n) * (blockNo - before));
            return 0;
        }
        before += blocks;
    }
    *fileIndex = i;
    return QV_ERR_FILE_OPEN;
}

Bytes *MicroUpdate::readMicroFile(int fileIndex, long offset, int *result) {
    int dummy = 0;
    if (result == nullptr)
        result = &dummy;
    *result = 0;
    const char *name = getHDFiles(fileIndex);
    if (name == nullptr || offset < 0) {
        *result = QV_ERR_FILE_OPEN;
        return nullptr;
    }
    char path[kPathSize];
    *result = toHDPath(path, name);
    if (*result != 0)
        return nullptr;
    Fd fd(openStaged(path));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        *result = QV_ERR_FILE_OPEN;
        return nullptr;
    }
    const int n = getTransferMax();
    const int affix = getAffixLength();
    // The read size is capped at one block; at end of file a short read sets the real length.
    const long long data = st.st_size < n ? st.st_size : n;
    const std::size_t total = static_cast<std::size_t>(affix + data);
    // Owned until the block takes it: making the block can meet exhausted memory.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[total]);
    if (!buffer) {
        *result = QV_ERR_NO_MEMORY;
        return nullptr;
    }
    std::memset(buffer.get(), 0, total);
    const ssize_t got =
        readAt(fd.get(), buffer.get() + affix, static_cast<std::size_t>(data), offset);
    if (got < 0) {
        *result = QV_ERR_FILE_OPEN;
        return nullptr;
    }
    // The block covers the affix plus only the bytes actually read, so an offset at or past end of
    // file gives a block with the affix alone.
    Bytes *block = Bytes::createBytes(buffer.get(), affix + static_cast<int>(got), true);
    buffer.release();
    return block;
}

int MicroUpdate::download(Unit *unit, int blockNo, int flag) {
    if (unit == nullptr || unit->getSVPUtil() == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Every block after the first is sent with flag 1, whatever the caller passed.
    if (blockNo != 0)
        flag = 1;
    char revision[kRevisionSize];
    // The staged PRGMAG.DAT must be present, or the block is not sent.
    int rc = getRevision(revision, 0);
    if (rc != 0)
        return rc;
    int lastBlock = 0;
    // Only block 0 learns the last block number, which also rebuilds MANAGE.DAT. Later blocks
    // rebuild it directly and pass lastBlock 0.
    if (blockNo == 0) {
        int total = 0;
        rc = getDownloadCount(&total);
        if (rc != 0)
            return rc;
        lastBlock = total - 1;
    } else {
        rc = makeManageFile();
        if (rc != 0)
            return rc;
    }
    int fileIndex = 0;
    long offset = 0;
    rc = getNthFile(blockNo, &fileIndex, &offset);
    if (rc != 0)
        return rc;
    std::unique_ptr<Bytes> block(readMicroFile(fileIndex, offset, &rc));
    if (!block)
        return rc != 0 ? rc : QV_ERR_FILE_OPEN;
    addAffix(block.get(), getHDFiles(fileIndex), blockNo, lastBlock, flag);
    std::unique_ptr<SVPWriteBuffer> op(
        SVPWriteBuffer::createSVPWriteBuffer(unit->getInitID(), block.get(), 0));
    null_check(op.get());
    rc = unit->getSVPUtil()->startConnection(op.get());
    op.reset();
    return rc;
}

int MicroUpdate::printStartFile(const start_file_rec *r) const {
    if (r == nullptr)
        return -1;
    char name[kNameSize] = {};
    // The name is printed as at most 12 characters, terminated by the zeroed array.
    std::memcpy(name, r->name, strnlen(r->name, sizeof r->name));
    std::printf("===== StartFileRec ======\n");
    std::printf("name: %s\n", name);
    std::printf("size: %ld\n", static_cast<long>(r->size));
    std::printf("count: %d\n", r->count);
    std::printf("LBA: %lx, %lx\n", static_cast<unsigned long>(r->lba1),
                static_cast<unsigned long>(r->lba2));
    std::printf("block: %d, %d\n", r->block1, r->block2);
    std::printf("rsv1: %x, %x, %x, %x, %x, %x\n", r->rsv1a[0], r->rsv1a[1], r->rsv1b[0],
                r->rsv1b[1], r->rsv1c[0], r->rsv1c[1]);
    return 0;
}

// The record's size and field offsets match the file offsets that readDiskNumber reads.
static_assert(sizeof(start_file_rec) == 36, "start_file_rec is 36 bytes");
static_assert(offsetof(start_file_rec, size) == 12, "size at 12");
static_assert(offsetof(start_file_rec, count) == 16, "count at 16");
static_assert(offsetof(start_file_rec, lba1) == 20, "first LBA at 20");
static_assert(offsetof(start_file_rec, block1) == 24, "first block at 24");
static_assert(offsetof(start_file_rec, lba2) == 28, "second LBA at 28");
static_assert(offsetof(start_file_rec, block2) == 32, "second block at 32");
static_assert(offsetof(start_file_rec, rsv1c) == 34, "rsv1 bytes 5-6 at 34");
