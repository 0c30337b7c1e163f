// The staged enclosure firmware set: staging, clearing, counting, block
// lookup, block reading and sending, and the revision texts.
#include "features/firmware/ENCMicroUpdate.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

namespace {

// Name of the staging directory, joined under getConfPath() by gethd_path(); every staged manage
// file, data file and marker lies directly inside it.
const char kStagingDir[] = "micro_enc";
// The marker's name is this prefix, "_" and the manage name. plainDataName() refuses any listed
// name starting with "completed_", so a data file can never overwrite or be taken for a marker.
const char kMarkerPrefix[] = "completed";

// Every manage file name of every set: never a data file name.
const char *const kManageNames[] = {"Q6H_ENC.INF", "K7ON_ENC.INF", "Q6R_ENC.INF", "Q7R_ENC.INF",
                                    "Q60_ENC.INF", "Q7ON_ENC.INF", "Q7XS_ENC.INF"};

// Reports a format error naming the file and hands rc back, so a caller can report and return in
// one statement.
int formatError(int rc, const char *path) {
    apiErrorPut(rc, "File format error, Filename=%s", path);
    return rc;
}

// A FILE over a descriptor, closed with the object.
class Stream {
  public:
    // Takes fd over when the stream is made; closes it when it cannot be.
    explicit Stream(staging::Fd &fd) {
        // A negative descriptor leaves f_ null. When fdopen fails, reset() closes the descriptor
        // here. On success, release() leaves closing to fclose() in the destructor, so it is
        // closed once.
        if (fd.get() >= 0) {
            f_ = ::fdopen(fd.get(), "rb");
            if (f_ == nullptr)
                fd.reset();
            else
                fd.release();
        }
    }
    // A zero size is never passed to fmemopen. A one-byte buffer is opened instead, and its only
    // byte is read at once, so the first fgets on the stream meets end of file.
    Stream(const void *data, std::size_t size) {
        // An empty text is a stream that ends at once.
        static char empty[1] = {0};
        f_ = size == 0 ? ::fmemopen(empty, 1, "rb") : ::fmemopen(const_cast<void *>(data), size, "rb");
        if (f_ != nullptr && size == 0)
            std::fgetc(f_);
    }
    ~Stream() {
        if (f_ != nullptr)
            std::fclose(f_);
    }
    // Copies are forbidden because two objects would fclose the same FILE.
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;
    std::FILE *get() const { return f_; }

  private:
    std::FILE *f_ = nullptr;
};

// A staged file opened as a stream; errno kept on failure.
std::FILE *openStagedStream(const char *path, std::unique_ptr<Stream> *holder) {
    // Held until the stream takes it over: making the stream can throw.
    staging::Fd fd(staging::openStagedFile(path));
    // The errno set by openStagedFile is left as it is, for the caller's fileErrorPut.
    if (fd.get() < 0)
        return nullptr;
    holder->reset(new Stream(fd));
    // The Stream constructor has already closed the descriptor here. ENOMEM is set so the caller
    // has an error number to report.
    if ((*holder)->get() == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    return (*holder)->get();
}

// A path already checked by checkPathLength, into a 256-byte buffer.
__attribute__((format(printf, 2, 3))) void putPath(char *buffer, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    // vsnprintf never writes past kPathSize bytes, including the terminator; the prior
    // checkPathLength call with the same format is what keeps the path from being cut.
    std::vsnprintf(buffer, ENCMicroUpdate::kPathSize, format, ap);
    va_end(ap);
}

// A name must name a file in the staging directory itself. Empty names, names with any slash, ".",
// "..", and marker names are refused.
bool plainDataName(const char *name) {
    if (name[0] == '\0' || std::strchr(name, '/') != nullptr || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0 ||
        std::strncmp(name, "completed_", sizeof "completed_" - 1) == 0)
        return false;
    // The comparison ignores case, so "q6h_enc.inf" is refused as well as "Q6H_ENC.INF".
    for (const char *m : kManageNames) {
        if (strcasecmp(name, m) == 0)
            return false;
    }
    return true;
}

bool absent(const char *path) {
    struct stat st;
    // True only when lstat fails with ENOENT. Other failures, and a dangling symbolic link, count
    // as present, so the caller goes on and reports the later open failure.
    return ::lstat(path, &st) != 0 && errno == ENOENT;
}

// Writes the most significant byte first; for example 0x01020304 becomes 01 02 03 04.
void putBE(unsigned char *p, unsigned int v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Reads the whole regular file fd (at most limit bytes) into out.
int readWhole(int fd, std::string *out, long limit) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    // The size from fstat is checked first. The sum is checked again while reading, in case the
    // file grows meanwhile. EFBIG lets the caller tell "too large" from other failures.
    if (st.st_size > limit) {
        errno = EFBIG;
        return -1;
    }
    out->clear();
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read cut short by a signal is retried; any other negative result returns -1 with errno
        // as read left it.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        // End of file: out now holds every byte read, and 0 is returned.
        if (n == 0)
            return 0;
        if (static_cast<long>(out->size()) + n > limit) {
            errno = EFBIG;
            return -1;
        }
        out->append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

// Rules handed to every StagingBatch here and to writeFailure(): both codes are QV_ERR_ENC_WRITE,
// with one message text.
const staging::StagingRules ENCMicroUpdate::kRules = {QV_ERR_ENC_WRITE, QV_ERR_ENC_WRITE,
                                                      "micro program write failed"};

ENCMicroUpdate::ENCMicroUpdate() = default;
ENCMicroUpdate::~ENCMicroUpdate() = default;

// ---------------------------------------------------------------------------
// Paths

int ENCMicroUpdate::gethd_path() {
    // A non-empty hdPath means the directory path was already built, so it is computed once per
    // object.
    if (hdPath[0] != '\0')
        return 0;
    const char *home = getConfPath();
    if (home == nullptr) {
        apiErrorPut(QV_ERR_PATH, "Making of file name was failed, Filename=%s", kStagingDir);
        return QV_ERR_PATH;
    }
    // The length is checked before anything is written, so on failure hdPath stays empty and the
    // next call tries again.
    const int rc = checkPathLength(1, "%s/%s", home, kStagingDir);
    if (rc != 0)
        return rc;
    putPath(hdPath, "%s/%s", home, kStagingDir);
    return 0;
}

// Each staged path is built here. On failure the code from gethd_path() or checkPathLength() is
// returned and buffer is left untouched.
int ENCMicroUpdate::joinHD(char *buffer, const char *name) {
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    rc = checkPathLength(1, "%s/%s", hdPath, name);
    if (rc != 0)
        return rc;
    putPath(buffer, "%s/%s", hdPath, name);
    return 0;
}

int ENCMicroUpdate::markerPath(char *buffer) {
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    const char *name = getEncMicroManegeName();
    // With staging directory D this gives "D/completed_" followed by the manage name, the same
    // name fileConcat() appends as the marker.
    rc = checkPathLength(1, "%s%s%s_%s", hdPath, "/", kMarkerPrefix, name);
    if (rc != 0)
        return rc;
    putPath(buffer, "%s%s%s_%s", hdPath, "/", kMarkerPrefix, name);
    return 0;
}

// The largest number of file bytes in one block. It divides file sizes into block counts and caps
// the bytes readMicroFile() reads, so it must never be 0. With no unit it is 30000; init ID 17
// gives 30000, 16 gives 1900, and any other ID 32736.
int ENCMicroUpdate::getTransferMax() const {
    if (unit == nullptr)
        return 30000;
    switch (unit->getInitID()) {
    case 17:
        return 30000;
    case 16:
        return 1900;
    default:
        return 32736;
    }
}

// ---------------------------------------------------------------------------
// Lines

int ENCMicroUpdate::read_line(std::FILE *stream, char *buffer, int size) {
    // The buffer is zeroed first, so a null stream or end of file returns 0 with an empty line,
    // which every caller takes as the end of the list.
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    if (stream == nullptr)
        return 0;
    while (std::fgets(buffer, size, stream) != nullptr) {
        // fgets stores at most size-1 characters, and a line that long may have been cut, so it is
        // refused. With size 256, at most 254 characters plus the newline pass.
        if (std::strlen(buffer) > static_cast<std::size_t>(size - 2)) {
            std::memset(buffer, 0, static_cast<std::size_t>(size));
            apiErrorPut(QV_ERR_ENC_FORMAT, "Length is too long");
            return QV_ERR_ENC_FORMAT;
        }
        for (char *p = buffer; *p != '\0'; ++p) {
            if (*p == '\t')
                *p = ' ';
        }
        // The line is cut at the first ';', CR or LF, so text after ';' is dropped. The loop skips
        // lines left empty and returns the first line with content.
        buffer[std::strcspn(buffer, ";\r\n")] = '\0';
        if (buffer[0] != '\0')
            return 0;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    return 0;
}

// Parses "name first part", for example "A.BIN 0 3" into name A.BIN, first 0 and part 3. The
// outputs are set to 0 and "" first, so they hold those values on every failure. name needs room
// for 256 bytes.
int ENCMicroUpdate::getFileData(const char *line, char *name, int *first, int *part) const {
    *first = 0;
    *part = 0;
    long a = 0;
    long b = 0;
    char extra = 0;
    name[0] = '\0';
    const int n = std::sscanf(line, "%255s %ld %ld %c", name, &a, &b, &extra);
    // Exactly three items must parse: "A.BIN 0" gives 2, and any fourth non-blank character gives
    // 4; both are refused.
    if (n != 3) {
        apiErrorPut(QV_ERR_ENC_FORMAT, "File format error :Item count = %d", n);
        return QV_ERR_ENC_FORMAT;
    }
    // long may be wider than int, so the range is checked before the casts below.
    if (a < INT_MIN || a > INT_MAX || b < INT_MIN || b > INT_MAX) {
        apiErrorPut(QV_ERR_ENC_FORMAT, "File format error :Number out of range");
        return QV_ERR_ENC_FORMAT;
    }
    // A data file lies in the staging directory itself, beside the manage
    // files and markers, never one of them.
    if (!plainDataName(name))
        return QV_ERR_ENC_FORMAT;
    *first = static_cast<int>(a);
    *part = static_cast<int>(b);
    return 0;
}

// ---------------------------------------------------------------------------
// Staging

int ENCMicroUpdate::stageDataFile(staging::StagingBatch &batch, const char *name) {
    // The source is the delivery directory fdPath set by fileConcat(). batch.append()'s result is
    // returned as it is.
    const int rc = checkPathLength(1, "%s/%s", fdPath, name);
    if (rc != 0)
        return rc;
    char from[kPathSize];
    putPath(from, "%s/%s", fdPath, name);
    staging::Fd fd;
    // Any result other than kOpened is reported as not found, with the errno left by
    // openDeliveryFile.
    if (staging::openDeliveryFile(from, fd.out()) != staging::Found::kOpened)
        return fileErrorPut(QV_ERR_ENC_NOT_FOUND, "micro program not found", from, errno);
    // A name listed twice is staged once, with its last copy.
    const int copied = batch.append(name, fd.get(), from, true);
    return copied;
}

// skipped is set only when the delivery file is absent and checkSkipInf() accepts the row's name.
// Otherwise the manage file and every data file it lists are added to batch.
int ENCMicroUpdate::stageManageFile(staging::StagingBatch &batch, const EncManageFile &row,
                                    bool *skipped) {
    *skipped = false;
    int rc = checkPathLength(1, "%s/%s", fdPath, row.name);
    if (rc != 0)
        return rc;
    char from[kPathSize];
    char staged[kPathSize];
    putPath(from, "%s/%s", fdPath, row.name);
    rc = joinHD(staged, row.name);
    if (rc != 0)
        return rc;
    staging::Fd fd;
    const staging::Found found = staging::openDeliveryFile(from, fd.out());
    if (found == staging::Found::kAbsent && checkSkipInf(row.name)) {
        *skipped = true;
        return 0;
    }
    if (found != staging::Found::kOpened)
        return fileErrorPut(QV_ERR_ENC_NOT_FOUND, "micro program not found", from, errno);
    // The lines are read from the very bytes that are staged.
    std::string text;
    const int got = readWhole(fd.get(), &text, kManageFileLimit);
    // errno is saved before reset() closes the descriptor, since close may change it.
    const int err = errno;
    fd.reset();
    // A file over kManageFileLimit is reported under its staged path; other read failures are
    // reported under the delivery path.
    if (got != 0)
        return staging::writeFailure(kRules, err == EFBIG ? staged : from, err);
    // The manage file enters the batch before any data file it lists.
    rc = batch.appendBytes(row.name, text.data(), text.size(), true);
    if (rc != 0)
        return rc;
    Stream lines(text.data(), text.size());
    if (lines.get() == nullptr)
        return fileErrorPut(QV_ERR_ENC_OPEN, "File open error", staged, ENOMEM);
    char line[kLineSize];
    char name[kLineSize];
    for (;;) {
        rc = read_line(lines.get(), line, kLineSize);
        if (rc != 0)
            return formatError(rc, staged);
        // An empty line ends the list with success. The first bad line or failed data file stops
        // staging and returns its code.
        if (line[0] == '\0')
            return 0;
        int first = 0;
        int part = 0;
        rc = getFileData(line, name, &first, &part);
        if (rc != 0)
            return formatError(rc, staged);
        rc = stageDataFile(batch, name);
        if (rc != 0)
            return rc;
    }
}

// Order: fdPath is set, the marker path is built (which also sets hdPath), the directory is
// prepared, each manage row is staged, the marker is appended, and the batch is committed. Any
// failure returns before commit(). A null or empty path means the current directory ".".
int ENCMicroUpdate::fileConcat(const char *path) {
    const EncManageFile *table = getDownloadFile();
    if (path == nullptr)
        path = "";
    int rc = checkPathLength(1, "%s", path);
    if (rc != 0)
        return rc;
    putPath(fdPath, "%s", path[0] == '\0' ? "." : path);
    char marker[kPathSize];
    rc = markerPath(marker);
    if (rc != 0)
        return rc;
    if (staging::prepareStagingDirectory(hdPath) != 0) {
        const int err = errno;
        apiErrorPut(QV_ERR_ENC_STAGING_DIR, "Making of directory was failed, Dir_name=%s\n(error=%d:%s)",
                    hdPath, err, ErrnoText(err).c_str());
        return QV_ERR_ENC_STAGING_DIR;
    }
    staging::StagingBatch batch(hdPath, kRules);
    // The table ends at the first row whose name is empty.
    for (int i = 0; table[i].name[0] != '\0'; ++i) {
        bool skipped = false;
        rc = stageManageFile(batch, table[i], &skipped);
        if (rc != 0)
            return rc;
    }
    // The marker is the last file renamed into place.
    const std::string markerName = std::string(kMarkerPrefix) + "_" + getEncMicroManegeName();
    // The marker is an empty file, appended after every row, so it is renamed last.
    rc = batch.appendBytes(markerName, nullptr, 0, true);
    if (rc != 0)
        return fileErrorPut(rc, "micro program create failed", marker, errno);
    rc = batch.commit();
    if (rc != 0)
        return rc;
    apiTraceOut("Output manage file = %s", getEncMicroManegeName());
    return 0;
}

// ---------------------------------------------------------------------------
// Clearing

namespace {

// Removes a staged file; absent counts as removed. 0 or 265.
int removeStaged(const char *path) {
    // An already missing file counts as removed. Any other unlink failure gives QV_ERR_WRITE with
    // the errno text.
    if (::unlink(path) == 0 || errno == ENOENT)
        return 0;
    const int err = errno;
    apiErrorPut(QV_ERR_WRITE, "File delete error, Filename=%s%s%s\n(error=%d:%s)", path, "", "",
                err, ErrnoText(err).c_str());
    return QV_ERR_WRITE;
}

}  // namespace

int ENCMicroUpdate::removeMarker() {
    char marker[kPathSize];
    const int rc = markerPath(marker);
    return rc != 0 ? rc : removeStaged(marker);
}

int ENCMicroUpdate::fileClear() {
    // The marker goes first: a set is never complete while it is removed.
    int rc = removeMarker();
    if (rc != 0)
        return rc;
    // For each row, the data files listed in the staged manage file are removed first and the
    // manage file last.
    auto remove = removeStaged;
    const EncManageFile *table = getDownloadFile();
    for (int i = 0; table[i].name[0] != '\0'; ++i) {
        char manage[kPathSize];
        rc = joinHD(manage, table[i].name);
        if (rc != 0)
            return rc;
        std::unique_ptr<Stream> holder;
        // A manage file that cannot be opened, for any reason, is passed over; no data file is
        // removed for it.
        std::FILE *f = openStagedStream(manage, &holder);
        if (f == nullptr)
            continue;
        char line[kLineSize];
        char name[kLineSize];
        for (;;) {
            // A read or format error ends that file's list early, but the manage file is still
            // removed below.
            if (read_line(f, line, kLineSize) != 0 || line[0] == '\0')
                break;
            int first = 0;
            int part = 0;
            if (getFileData(line, name, &first, &part) != 0)
                break;
            char data[kPathSize];
            rc = joinHD(data, name);
            if (rc == 0)
                rc = remove(data);
            if (rc != 0)
                return rc;
        }
        // The stream is closed before the file it reads is unlinked.
        holder.reset();
        rc = remove(manage);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// False when the marker path cannot be built. lstat is used, so a symbolic link named like the
// marker does not count; only a regular file does.
bool ENCMicroUpdate::isCompletedFileExist() {
    char marker[kPathSize];
    if (markerPath(marker) != 0)
        return false;
    struct stat st;
    return ::lstat(marker, &st) == 0 && S_ISREG(st.st_mode);
}

// ---------------------------------------------------------------------------
// Counting and lookup

int ENCMicroUpdate::getFileSize(const char *path, long long *size) {
    // Only a regular file is accepted. A symbolic link or directory fails with EINVAL in the
    // message, and size is then left unchanged.
    struct stat st;
    if (::lstat(path, &st) != 0)
        return fileErrorPut(QV_ERR_ENC_OPEN, "File open error(stat)", path, errno);
    if (!S_ISREG(st.st_mode))
        return fileErrorPut(QV_ERR_ENC_OPEN, "File open error(stat)", path, EINVAL);
    *size = st.st_size;
    return 0;
}

// For each listed data file, visit gets the staged path, the part code and the block count, which
// is the size divided by getTransferMax() and rounded up.
int ENCMicroUpdate::walkManageFile(
    const char *manageName, const std::function<int(const char *, int, unsigned long long)> &visit) {
    char manage[kPathSize];
    int rc = joinHD(manage, manageName);
    if (rc != 0)
        return rc;
    std::unique_ptr<Stream> holder;
    std::FILE *f = openStagedStream(manage, &holder);
    if (f == nullptr)
        return fileErrorPut(QV_ERR_ENC_OPEN, "File open error", manage, errno);
    const unsigned long long transfer = static_cast<unsigned long long>(getTransferMax());
    char line[kLineSize];
    char name[kLineSize];
    for (;;) {
        rc = read_line(f, line, kLineSize);
        if (rc != 0)
            return formatError(rc, manage);
        if (line[0] == '\0')
            return 0;
        int first = 0;
        int part = 0;
        rc = getFileData(line, name, &first, &part);
        if (rc != 0)
            return formatError(rc, manage);
        char data[kPathSize];
        rc = joinHD(data, name);
        long long size = 0;
        if (rc == 0)
            rc = getFileSize(data, &size);
        if (rc != 0)
            return rc;
        // For example, size 65000 with transfer 32736 gives (65000+32735)/32736 = 2 blocks; an
        // empty file gives 0.
        rc = visit(data, part, (static_cast<unsigned long long>(size) + transfer - 1) / transfer);
        // visit returns 1 to stop the walk early with success; any other nonzero result is passed
        // out.
        if (rc != 0)
            return rc == 1 ? 0 : rc;
    }
}

int ENCMicroUpdate::getDownloadCount_inf(const char *manageName, unsigned int *count) {
    *count = 0;
    unsigned long long total = 0;
    const int rc = walkManageFile(manageName, [&](const char *, int, unsigned long long blocks) {
        total += blocks;
        return 0;
    });
    if (rc != 0)
        return rc;
    *count = static_cast<unsigned int>(total);
    return 0;
}

// If absent() is true but checkSkipInf() refuses the name, the walk runs and fails to open the
// file, so the error is returned.
int ENCMicroUpdate::rowBlocks(const EncManageFile &row, unsigned int *count) {
    *count = 0;
    char manage[kPathSize];
    const int rc = joinHD(manage, row.name);
    if (rc != 0)
        return rc;
    // A manage file the set may lack counts nothing.
    if (absent(manage) && checkSkipInf(row.name))
        return 0;
    return getDownloadCount_inf(row.name, count);
}

int ENCMicroUpdate::getDownloadCount(unsigned int *count) {
    if (count == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    *count = 0;
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    // Blocks are counted only for a committed set, one whose marker exists.
    if (!isCompletedFileExist()) {
        apiErrorPut(QV_ERR_ENC_NOT_STAGED, "ENC micro program not exist");
        return QV_ERR_ENC_NOT_STAGED;
    }
    const EncManageFile *table = getDownloadFile();
    unsigned int total = 0;
    for (int i = 0; table[i].name[0] != '\0'; ++i) {
        unsigned int c = 0;
        rc = rowBlocks(table[i], &c);
        if (rc != 0)
            return rc;
        total += c;
    }
    *count = total;
    return 0;
}

// Per row: [0] is 1 if the staged manage file exists and -1 if not; [1] is the row's setSize minus
// the number of missing rows; [2] is the row's position among existing rows. For example, with
// three rows of setSize 3 and row 1 missing: row 0 is 1,2,0; row 1 is -1,0,0; row 2 is 1,2,1.
int ENCMicroUpdate::makeDownloadAdjustTable() {
    std::memset(adjust, 0, sizeof adjust);
    const EncManageFile *table = getDownloadFile();
    int missing = 0;
    for (int i = 0; i < kMaxRows && table[i].name[0] != '\0'; ++i) {
        char manage[kPathSize];
        const int rc = joinHD(manage, table[i].name);
        if (rc != 0)
            return rc;
        struct stat st;
        // Any lstat failure, not only ENOENT, counts the row as missing.
        if (::lstat(manage, &st) == 0) {
            adjust[i][0] = 1;
        } else {
            adjust[i][0] = -1;
            ++missing;
        }
    }
    int ordinal = 0;
    for (int i = 0; i < kMaxRows && table[i].name[0] != '\0'; ++i) {
        if (adjust[i][0] != 1)
            continue;
        adjust[i][1] = table[i].setSize - missing;
        adjust[i][2] = ordinal++;
    }
    return 0;
}

// m is a block index within this manage file. Whole files are skipped while the blocks before them
// plus their own stay at or below m.
int ENCMicroUpdate::getNthFile_inf(const char *manageName, unsigned int m, EncBlockPlace *place) {
    const unsigned long long transfer = static_cast<unsigned long long>(getTransferMax());
    unsigned long long u = 0;
    bool found = false;
    const int rc =
        walkManageFile(manageName, [&](const char *data, int part, unsigned long long blocks) {
            // For example, with transfer 32736 and files of 2 and 3 blocks, m=3 skips the first
            // file (u=2) and picks the second at offset (3-2)*32736 = 32736.
            if (u + blocks <= m) {
                u += blocks;
                return 0;
            }
            putPath(place->path, "%s", data);
            place->offset = static_cast<long long>((m - u) * transfer);
            // The part code has bits 0-23; the type code owns the top byte.
            place->word0 = static_cast<unsigned int>(part) & 0x00FFFFFFu;
            found = true;
            return 1;
        });
    // An m at or past the file's total block count finds nothing and is a format error.
    if (rc != 0 || found)
        return rc;
    apiErrorPut(QV_ERR_ENC_FORMAT, "File format error :Get download data");
    return QV_ERR_ENC_FORMAT;
}

// n is a global block index over every row in table order. adjust must be filled by
// makeDownloadAdjustTable() first, as download() does.
int ENCMicroUpdate::getNthFile(unsigned int n, EncBlockPlace *place) {
    const EncManageFile *table = getDownloadFile();
    unsigned long long t = 0;
    for (int i = 0; i < kMaxRows && table[i].name[0] != '\0'; ++i) {
        unsigned int c = 0;
        int rc = rowBlocks(table[i], &c);
        if (rc != 0)
            return rc;
        if (t + c > n) {
            const unsigned int m = static_cast<unsigned int>(n - t);
            rc = getNthFile_inf(table[i].name, m, place);
            if (rc != 0)
                return rc;
            place->word0 |= static_cast<unsigned int>(table[i].type) << 24;
            place->word1 = m;
            // word1 is the block index within the row. word2 carries the row's last block index
            // only on its first block and is 0 on all other blocks.
            place->word2 = m == 0 ? c - 1 : 0;
            place->word4 = static_cast<unsigned int>(adjust[i][1]);
            place->word5 = static_cast<unsigned int>(adjust[i][2]);
            return 0;
        }
        t += c;
    }
    // An n at or past the total block count of all rows is refused.
    apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid parameter, no=%u", n);
    return QV_ERR_INVALID_PARAMETER;
}

// ---------------------------------------------------------------------------
// Blocks

Bytes *ENCMicroUpdate::readMicroFile(const char *path, long long offset, int *result) {
    *result = 0;
    long long size = 0;
    int rc = getFileSize(path, &size);
    if (rc != 0) {
        *result = rc;
        return nullptr;
    }
    const long long transfer = getTransferMax();
    // At most one block is read. The last block of a file is shorter, and the read loop stops at
    // end of file.
    const long long chunk = size < transfer ? size : transfer;
    staging::Fd fd(staging::openStagedFile(path));
    if (fd.get() < 0) {
        *result = fileErrorPut(QV_ERR_ENC_OPEN, "File open error(read)", path, errno);
        return nullptr;
    }
    // The first kAffixSize bytes are a header, zeroed here and filled by setAffixInfo(); file data
    // follows it.
    const std::size_t total = static_cast<std::size_t>(chunk + kAffixSize);
    // Owned until the block takes it: making the block can meet exhausted memory.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[total]);
    if (!buffer) {
        fd.reset();
        apiErrorPut(QV_ERR_NO_MEMORY, "ENC Micro read Memory not allocated");
        *result = QV_ERR_NO_MEMORY;
        return nullptr;
    }
    std::memset(buffer.get(), 0, total);
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(chunk)) {
        const ssize_t n = ::pread(fd.get(), buffer.get() + kAffixSize + got,
                                  static_cast<std::size_t>(chunk) - got,
                                  static_cast<off_t>(offset + static_cast<long long>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            fd.reset();
            *result = fileErrorPut(QV_ERR_ENC_OPEN, "File open error(read)", path, err);
            return nullptr;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    fd.reset();
    // The block's length is the header plus the bytes actually read, which may be fewer than
    // chunk.
    Bytes *block = Bytes::createBytes(buffer.get(), kAffixSize + static_cast<int>(got), true);
    buffer.release();
    return block;
}

// Writes six big-endian words over the first 24 bytes: w0, w1, w2, the data length (block length
// minus kAffixSize), w4, w5.
void ENCMicroUpdate::setAffixInfo(Bytes *block, unsigned int w0, unsigned int w1, unsigned int w2,
                                  unsigned int w4, unsigned int w5) {
    unsigned char *p = block->getBytes();
    putBE(p, w0);
    putBE(p + 4, w1);
    putBE(p + 8, w2);
    putBE(p + 12, static_cast<unsigned int>(block->getLength() - kAffixSize));
    putBE(p + 16, w4);
    putBE(p + 20, w5);
}

// Builds an enclosure write-buffer operation for the unit's init ID and control value and returns
// startConnection()'s result.
int ENCMicroUpdate::sendWriteBuffer(Bytes *data, int control) {
    if (unit == nullptr || unit->getSVPUtil() == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::unique_ptr<SVPWriteBuffer> op(
        SVPWriteBuffer::createSVPWriteBuffer_Enc(unit->getInitID(), data, control));
    null_check(op.get());
    return unit->getSVPUtil()->startConnection(op.get());
}

int ENCMicroUpdate::download(unsigned int n) {
    // gethd_path() runs here so a path failure returns its own code rather than "not staged",
    // since both make isCompletedFileExist() false.
    if (!isCompletedFileExist()) {
        int rc = gethd_path();
        if (rc != 0)
            return rc;
        apiErrorPut(QV_ERR_ENC_NOT_STAGED, "ENC micro program not exist, need (%s).",
                    getEncMicroManegeName());
        return QV_ERR_ENC_NOT_STAGED;
    }
    if (n == 0)
        apiTraceOut("Found manage file = %s", getEncMicroManegeName());
    // The adjust table is rebuilt for every block, so it reflects the staged files at each call.
    int rc = makeDownloadAdjustTable();
    if (rc != 0)
        return rc;
    EncBlockPlace place = {};
    rc = getNthFile(n, &place);
    if (rc != 0)
        return rc;
    std::unique_ptr<Bytes> block(readMicroFile(place.path, place.offset, &rc));
    if (!block)
        return rc;
    setAffixInfo(block.get(), place.word0, place.word1, place.word2, place.word4, place.word5);
    return sendWriteBuffer(block.get(), 0);
}

int ENCMicroUpdate::replace(int encNo) {
    // A 16-byte list whose first byte is the low byte of encNo, with every other byte 0, sent with
    // control 0x40.
    unsigned char list[16] = {};
    list[0] = static_cast<unsigned char>(encNo & 0xFF);
    std::unique_ptr<Bytes> data(Bytes::createBytes(16));
    null_check(data.get());
    std::memcpy(data->getBytes(), list, sizeof list);
    return sendWriteBuffer(data.get(), 0x40);
}

// ---------------------------------------------------------------------------
// Revisions

int ENCMicroUpdate::getRevisionData(const char *manageName, char *text) {
    // The revision text is the first non-blank line of the first data file listed with part 0.
    // Rows with another part are skipped, and only the first part-0 row is tried.
    std::memset(text, 0, kLineSize);
    char manage[kPathSize];
    int rc = joinHD(manage, manageName);
    if (rc != 0)
        return rc;
    std::unique_ptr<Stream> holder;
    std::FILE *f = openStagedStream(manage, &holder);
    if (f == nullptr)
        return fileErrorPut(QV_ERR_ENC_OPEN, "File open error", manage, errno);
    char line[kLineSize];
    char name[kLineSize];
    for (;;) {
        rc = read_line(f, line, kLineSize);
        if (rc != 0)
            return formatError(rc, manage);
        if (line[0] == '\0')
            break;
        int first = 0;
        int part = 0;
        rc = getFileData(line, name, &first, &part);
        if (rc != 0)
            return formatError(rc, manage);
        if (part != 0)
            continue;
        char data[kPathSize];
        rc = joinHD(data, name);
        if (rc != 0)
            return rc;
        std::unique_ptr<Stream> dataHolder;
        std::FILE *d = openStagedStream(data, &dataHolder);
        if (d == nullptr)
            return fileErrorPut(QV_ERR_ENC_OPEN, "File open error", data, errno);
        rc = read_line(d, text, kLineSize);
        if (rc != 0)
            return formatError(rc, data);
        // An empty revision line, like a list with no part-0 row, ends as a format error.
        if (text[0] != '\0')
            return 0;
        break;
    }
    apiErrorPut(QV_ERR_ENC_FORMAT, "File format error :Revision data not found");
    return QV_ERR_ENC_FORMAT;
}

int ENCMicroUpdate::getRevision_ENC_MAIN(const char *text, char *field) {
    // Copies up to six characters and stops at '(' or the end; "A1B2C3(x)" gives "A1B2C3", and
    // "12(3)" gives "12".
    std::memset(field, 0, 7);
    for (int i = 0; i < 6 && text[i] != '\0' && text[i] != '('; ++i)
        field[i] = text[i];
    return 0;
}

// The n characters after the first "/" at positions 0 .. length-n-1; else the
// last n characters; a text shorter than n whole.
static void cutAfterSlash(const char *text, char *field, std::size_t n) {
    std::memset(field, 0, n + 1);
    const std::size_t length = std::strlen(text);
    if (length < n) {
        std::memcpy(field, text, length);
        return;
    }
    // For example, "AB/CD12" with n=2 gives "CD". "ABCD/" with n=2 has its slash too late, so it
    // gives the last two characters, "D/".
    for (std::size_t i = 0; i + n < length; ++i) {
        if (text[i] == '/') {
            std::memcpy(field, text + i + 1, n);
            return;
        }
    }
    std::memcpy(field, text + length - n, n);
}

int ENCMicroUpdate::getRevision_ENC_BOOT(const char *text, char *field) {
    cutAfterSlash(text, field, 2);
    return 0;
}

int ENCMicroUpdate::getRevision_SENC_SES(const char *text, char *field) {
    cutAfterSlash(text, field, 6);
    return 0;
}

int ENCMicroUpdate::getRevision_SENC_RTR(const char *text, char *field) {
    std::memset(field, 0, 7);
    unsigned int d[16] = {};
    // Each of the 16 conversions reads one hex digit. Digits 6-15 pair into five bytes:
    // "0000003132333435" gives bytes 0x31..0x35, printed as "12.345"; digits 0-5 are ignored.
    const int n = std::sscanf(text, "%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X%1X", &d[0],
                              &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9],
                              &d[10], &d[11], &d[12], &d[13], &d[14], &d[15]);
    // Fewer than 16 digits: the field stays empty (and its bit clear).
    if (n != 16)
        return -1;
    char b[5];
    for (int i = 0; i < 5; ++i)
        b[i] = static_cast<char>((d[6 + 2 * i] << 4) | d[7 + 2 * i]);
    std::snprintf(field, 7, "%c%c.%c%c%c", b[0], b[1], b[2], b[3], b[4]);
    return 0;
}

// Rows whose manage file is absent and may be skipped are passed over. Every rule whose type
// matches the row is applied to the row's revision text. Bits are added to valid_index with OR.
int ENCMicroUpdate::readRevision(ENCMicroInformation *info, const EncManageFile *table, int qvType,
                                 int deviceType, int microType, const Rule *rules,
                                 const char *internalError) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = gethd_path();
    if (rc != 0)
        return rc;
    info->qv_type = qvType;
    info->device_type = deviceType;
    info->micro_type = microType;
    for (int i = 0; table[i].name[0] != '\0'; ++i) {
        char manage[kPathSize];
        rc = joinHD(manage, table[i].name);
        if (rc != 0)
            return rc;
        if (absent(manage) && checkSkipInf(table[i].name))
            continue;
        char text[kLineSize];
        rc = getRevisionData(table[i].name, text);
        if (rc != 0)
            return rc;
        bool ruled = false;
        // The rule list ends at a rule whose type is -1. field picks the base, extended or first
        // extended-plus revision.
        for (const Rule *r = rules; r->type != -1; ++r) {
            if (r->type != table[i].type)
                continue;
            ruled = true;
            ENCRevision &rev = r->field == kBas   ? info->read_rev.bas_rev
                               : r->field == kExt ? info->read_rev.ext_rev
                                                  : info->read_rev.ext_rev_plus[0];
            if (r->cut == kRtrSes) {
                // Bit 8 is set only when the RTR text parses. Bit 16 is always set, since the SES
                // cut cannot fail.
                if (getRevision_SENC_RTR(text, rev.rev_rtr) == 0)
                    rev.valid_index |= 8;
                getRevision_SENC_SES(text, rev.rev_ses);
                rev.valid_index |= 16;
            } else {
                getRevision_ENC_MAIN(text, rev.rev_main);
                rev.valid_index |= 1;
                if (r->cut == kMainBoot) {
                    getRevision_ENC_BOOT(text, rev.rev_boot);
                    rev.valid_index |= 2;
                }
            }
        }
        // A staged row that no rule covers stops the read with the caller's message.
        if (!ruled) {
            apiErrorPut(QV_ERR_INTERNAL, "%s", internalError);
            return QV_ERR_INTERNAL;
        }
    }
    return 0;
}

// These checks fix the layout of the revision structures byte by byte; any change to field sizes
// or order fails the build.
static_assert(sizeof(ENCRevision) == 32, "ENCRevision is 32 bytes");
static_assert(offsetof(ENCRevision, rev_main) == 4, "rev_main at 4");
static_assert(offsetof(ENCRevision, rev_boot) == 11, "rev_boot at 11");
static_assert(offsetof(ENCRevision, rev_ectl) == 14, "rev_ectl at 14");
static_assert(offsetof(ENCRevision, rev_rtr) == 17, "rev_rtr at 17");
static_assert(offsetof(ENCRevision, rev_ses) == 24, "rev_ses at 24");
static_assert(sizeof(ENCMicroRevision) == 96, "ENCMicroRevision is 96 bytes");
static_assert(sizeof(ENCMicroInformation) == 108, "ENCMicroInformation is 108 bytes");
static_assert(offsetof(ENCMicroInformation, read_rev) == 12, "read_rev at 12");
