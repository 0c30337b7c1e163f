// The performance sample store: its paths, the management file (written
// whole through WholeFile, read line by line through the tokenizer), the
// listing of sample files, initialisation and the storing of a sample.
#include "features/performance/PerformanceStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/text.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/OutputFile.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/foundation/WholeFile.h"
#include "features/performance/GraphSampleCodec.h"
#include "features/statistics/CSVConfInput.h"

// Compilation stops if these structures change size or move these fields; kTexts below also
// reaches the text fields of the record through offsetof, so a moved field would change what it
// reads.
static_assert(sizeof(PerformanceTime) == 24, "store time");
static_assert(sizeof(PerformanceMngInfo) == 220, "management record");
static_assert(offsetof(PerformanceMngInfo, qv_type) == 100, "model fields");
static_assert(offsetof(PerformanceMngInfo, structver) == 164, "format version");
static_assert(offsetof(PerformanceMngInfo, fromtime) == 172, "time span");

namespace {

// Codes reported by the steps of the store. kMngContent is returned for any management-file value
// that does not parse or is out of range, and for a key that is required but absent.
const int kStorePathFailed = 1361;
const int kStoreDirFailed = 1362;
const int kMngPathFailed = 1364;
const int kMngCreateFailed = 1365;
const int kMngOpenFailed = 1366;
const int kMngContent = 1367;
const int kSamplePathFailed = 1368;
const int kSampleCreateFailed = 1369;
const int kListPathFailed = 1377;
const int kDeletePathFailed = 1378;
const int kUnknownStructVer = 1379;
const int kPathTooLong = 4105;

// kStoreName is the directory made under dir, and the other two names are files inside it.
// kCurrentStructVer is the format that initialisation writes.
const char kStoreName[] = "MonData";
const char kMngName[] = "monitoring.dat";
const char kListName[] = "logicalconfig.dat";
const char kCurrentStructVer[] = "3.00";
const char kFormatError[] = "File format error, Filename=%s";

// Frees a path of createFullName.
struct FreeDeleter {
    // Paths from createFullName are released with free, so a unique_ptr holding one needs this
    // deleter in place of delete.
    void operator()(char *p) const { std::free(p); }
};

// Both files of the store are replaced whole: a failed rewrite keeps the
// earlier file.
const WholeFileRules kMngRules = {0666, true, kMngCreateFailed, "Making of file was failed",
                                  QV_ERR_WRITE, "Making of file was failed"};
const WholeFileRules kSampleRules = {0666, true, kSampleCreateFailed, "Making of file was failed",
                                     QV_ERR_WRITE, "Making of file was failed"};

// The keys of the management file, in their order.
enum Key {
    // Each enumerator indexes kKeyNames, so the enum and that table must keep the same order.
    // mngOutput writes its lines in this order, and kKeyCount, the last enumerator, sizes the name
    // table and the seen flags of the reader.
    kTorqVer,
    kUnitName,
    kMicroRev,
    kDeviceName,
    kPortMax,
    kRGMax,
    kLUMax,
    kCacheMax,
    kProcessorMax,
    kHduCount,
    kUnitCount,
    kBackendMax,
    kPartitionMax,
    kCtl0Port,
    kCtl1Port,
    kSerialNo,
    kInterval,
    kCtlCond,
    kCtl0,
    kCtl1,
    kPortInfo,
    kRaidLuInfo,
    kCacheInfo,
    kProcessorInfo,
    kDriveInfo,
    kDriveOprInfo,
    kBackendInfo,
    kStructVer,
    kFrom,
    kTo,
    kKeyCount
};

// These names are matched exactly, with strcmp, against the text before the first "=" of a line.
// The writer emits the same spellings, so any change here breaks reading files written earlier.
const char *const kKeyNames[kKeyCount] = {
    "TORQVer",      "UnitName",      "MicroRev",          "DeviceName",     "PortMaxCount",
    "RGMaxCount",   "LUMaxCount",    "CacheMaxCount",     "ProcessorMaxCount", "hdd_hdu_count",
    "hdd_unit_count", "Back-endMaxCount", "CachePartitionMaxCount", "CTL0_Port", "CTL1_Port",
    "SerialNo",     "IntervalTime",  "ControllerCondition", "CTL0",         "CTL1",
    "PortInfo",     "RaidLuInfo",    "CacheInfo",         "ProcessorInfo",  "DriveInfo",
    "DriveOprInfo", "Back-endInfo",  "StructVer",         "From",           "To"};

// The switch keys and their bits of cfg, in the file's order.
const struct {
    // Reading "Start" ORs the bit into cfg. The bits do not rise in file order: Back-endInfo,
    // written last, is 0x10.
    Key key;
    unsigned int bit;
} kSwitches[] = {{kPortInfo, 0x01},      {kRaidLuInfo, 0x02}, {kCacheInfo, 0x04},
                 {kProcessorInfo, 0x08}, {kDriveInfo, 0x20},  {kDriveOprInfo, 0x40},
                 {kBackendInfo, 0x10}};

// The counts of the record with their maxima, in the order they are checked.
struct Count {
    const char *name;
    unsigned int PerformanceMngInfo::*field;
    unsigned int maximum;
    Key key;
};
// Used both by the writer, through checkCounts, and by the reader, through takeValue, so a file
// and a record are held to the same maxima. For example, a luMaxCount of 4097 is refused either
// way.
const Count kCounts[] = {
    {"portMaxCount", &PerformanceMngInfo::portMaxCount, 4, kPortMax},
    {"rgMaxCount", &PerformanceMngInfo::rgMaxCount, 90, kRGMax},
    {"luMaxCount", &PerformanceMngInfo::luMaxCount, 4096, kLUMax},
    {"cacheMaxCount", &PerformanceMngInfo::cacheMaxCount, 4, kCacheMax},
    {"processorMaxCount", &PerformanceMngInfo::processorMaxCount, 1, kProcessorMax},
    {"hdd_hdu_count", &PerformanceMngInfo::hdd_hdu_count, 15, kHduCount},
    {"hdd_unit_count", &PerformanceMngInfo::hdd_unit_count, 30, kUnitCount},
    {"backendMaxCount", &PerformanceMngInfo::backendMaxCount, 8, kBackendMax},
    {"cachepartitionMaxCount", &PerformanceMngInfo::cachepartitionMaxCount, 32, kPartitionMax},
};

// The text fields of the record with the characters they may hold.
struct TextField {
    // name is used only in messages. offset locates the char array inside PerformanceMngInfo.
    const char *name;
    std::size_t offset;
    std::size_t size;  // the array's bytes
    std::size_t keep;  // characters written and read
};
// keep is one less than size each time, so a text of full length still leaves room for its
// terminator when it is read back with snprintf.
const TextField kTexts[] = {
    {"torqver", offsetof(PerformanceMngInfo, torqver), 16, 15},
    {"unitname", offsetof(PerformanceMngInfo, unitname), 65, 64},
    {"microver", offsetof(PerformanceMngInfo, microver), 9, 8},
    {"serialno", offsetof(PerformanceMngInfo, serialno), 9, 8},
};

// The array need not be NUL-terminated, so callers must bound any read by the field's size, as
// fieldText does.
const char *textOf(const PerformanceMngInfo *info, const TextField &f) {
    return reinterpret_cast<const char *>(info) + f.offset;
}

// The text of a field read within its array, at most keep characters.
std::string fieldText(const char *text, std::size_t size, std::size_t keep) {
    // strnlen stops at size, so an unterminated array is never read past its end. For example, 65
    // non-NUL bytes of unitname give n = 65, cut to keep = 64.
    const std::size_t n = strnlen(text, size);
    return std::string(text, std::min(n, keep));
}

bool hasControlCharacter(const std::string &text) {
    for (unsigned char ch : text) {
        // The cast to unsigned char makes bytes from 0x80 up pass, while ASCII controls and DEL
        // fail.
        if (ch < 0x20 || ch == 0x7F) {
            return true;
        }
    }
    return false;
}

// 258 with the message of the first count over its maximum.
int checkCounts(const PerformanceMngInfo *info) {
    // Counts are checked in kCounts order and only the first one over its maximum is reported. For
    // example, a luMaxCount of 5000 fails with "mngInfo->luMaxCount=5000".
    for (const Count &c : kCounts) {
        if (info->*c.field > c.maximum) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                               "The setting value is over the equipment maximum number, "
                               "mngInfo->%s=%u",
                               c.name, info->*c.field);
        }
    }
    return 0;
}

// 258 for a text field holding a control character.
int checkTexts(const PerformanceMngInfo *info) {
    // Only the first keep characters are examined, the same part that the writer emits.
    for (const TextField &f : kTexts) {
        if (hasControlCharacter(fieldText(textOf(info, f), f.size, f.keep))) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mngInfo->%s",
                               f.name);
        }
    }
    return 0;
}

// The lowest n bits.
unsigned int lowBits(unsigned int n) {
    // Shifting 1u by 32 or more is undefined where unsigned int has 32 bits, so widths from 32 up
    // give all ones. For example, n = 4 gives 0xF, one bit per port.
    return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
}

bool allDigits(const char *value) {
    // An empty string has no non-digit and passes, which is why readNumber reads "" as 0.
    for (const char *p = value; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
    }
    return true;
}

// A decimal value of at most 2^32 - 1 (empty: 0).
bool readNumber(const char *value, unsigned int *out) {
    if (!allDigits(value)) {
        return false;
    }
    unsigned long long n = 0;
    for (const char *p = value; *p != '\0'; ++p) {
        n = n * 10 + static_cast<unsigned>(*p - '0');
        // Checking after each digit keeps n within 64 bits: at most 0xFFFFFFFF × 10 + 9 before the
        // check. For example, "4294967296" fails on its last digit.
        if (n > 0xFFFFFFFFull) {
            return false;
        }
    }
    *out = static_cast<unsigned int>(n);
    return true;
}

// A field of a time text: its last digits (a value out of range cannot
// widen the text).
unsigned int digits(int v, unsigned int limit) {
    // A negative value counts as 0, and the modulo keeps only the low digits. For example, a year
    // of 12345 prints as 2345, so a time text stays 14 digits wide.
    return static_cast<unsigned int>(v < 0 ? 0 : v) % limit;
}

// A name of a sample's time: "%4d%02d%02d%02d%02d%02d.mon".
void sampleName(const QVTime &t, char *buffer) {
    // Every field has a fixed width, so all names have the same length and compare as strings in
    // time order. performanceDataOutput relies on this when it sorts and when it picks the later
    // of two names.
    std::snprintf(buffer, kSampleNameLength + 1, "%4u%02u%02u%02u%02u%02u.mon",
                  digits(t.tm_year + 1900, 10000), digits(t.tm_mon + 1, 100),
                  digits(t.tm_mday, 100), digits(t.tm_hour, 100), digits(t.tm_min, 100),
                  digits(t.tm_sec, 100));
}

}  // namespace

PerformanceManager::PerformanceManager() {
    // The index lists start at -1 in every slot, and line and start_drive_used start at zero.
    std::memset(line, 0, sizeof line);
    std::fill(&rg_list[0], &rg_list[0] + QV_PFM_RGS, -1);
    std::fill(&lu_list[0], &lu_list[0] + QV_PFM_LUS, -1);
    std::fill(&cache_partition_list[0], &cache_partition_list[0] + QV_PFM_PARTITIONS, -1);
    // port_list is filled as one contiguous run of 2 × QV_PFM_PORTS ints, covering both of its
    // rows.
    std::fill(&port_list[0][0], &port_list[0][0] + 2 * QV_PFM_PORTS, -1);
    std::memset(start_drive_used, 0, sizeof start_drive_used);
}

PerformanceManager::~PerformanceManager() {
    // readStoreFile leaves cutter null after each read, and deleting a null pointer does nothing.
    delete cutter;
}

PerformanceManager *PerformanceManager::create(const QVSessionInfo *s) {
    // The nothrow form yields nullptr on exhausted memory instead of throwing. Only the pointer to
    // the session is kept, so the session must stay valid while the manager is in use, because it
    // is passed on to QV_GetUnitCondition and QV_RaidLuExport.
    PerformanceManager *m = new (std::nothrow) PerformanceManager();
    null_check(m);
    m->session = s;
    return m;
}

// With a dir, the store path is dir/MonData. For example, "/var/x//" becomes "/var/x/MonData" and
// "/" becomes "/MonData". Without a dir, createFullName supplies the path.
int PerformanceManager::creatmngFullName(const char *dir, std::string *store) {
    store->clear();
    std::string path;
    if (dir != nullptr && dir[0] != '\0') {
        // Trailing "/" go on a copy; a directory of "/" alone stays the root.
        std::string base(dir, strnlen(dir, 4096));
        while (base.size() > 1 && base.back() == '/') {
            base.pop_back();
        }
        path = base == "/" ? base + kStoreName : base + "/" + kStoreName;
    } else {
        // Owned until copied: the copy can meet exhausted memory.
        std::unique_ptr<char, FreeDeleter> full(createFullName(kStoreName));
        if (full) {
            path = full.get();
        }
    }
    // An empty path means createFullName failed. The message always joins dir, "/" and the store
    // name, even when dir was the root or was absent.
    if (path.empty() || path.size() > static_cast<std::size_t>(kStorePathMax)) {
        return apiFail(kStorePathFailed,
                           "Making of directory path was failed, Dir_name_path=%s%s%s",
                           dir != nullptr ? dir : "", "/", kStoreName);
    }
    *store = path;
    return 0;
}

int PerformanceManager::createFilePath(const char *dir, const char *name, int size, char *buffer) {
    // need counts dir, name, the "/" and the NUL. For example, "a" and "b.dat" need 8 bytes, so a
    // size of exactly 8 fits.
    const std::size_t need = std::strlen(dir) + std::strlen(name) + 2;
    if (size <= 0 || need > static_cast<std::size_t>(size)) {
        // On failure nothing is logged here, and each caller reports its own code.
        return -1;
    }
    // "dir/name" with its NUL fits (need counts both): joined by hand, so the
    // compiler has no formatted write to warn about.
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    const std::size_t dirLength = std::strlen(dir);
    std::memcpy(buffer, dir, dirLength);
    buffer[dirLength] = '/';
    std::memcpy(buffer + dirLength + 1, name, std::strlen(name));
    return 0;
}

void PerformanceManager::createBinFileName(char *buffer, const PerformanceCollectGraph *record) {
    // The name comes from mtime[1], the record's second time.
    sampleName(record->mtime[1], buffer);
}

int PerformanceManager::checkMondata(const char *name, int length) {
    // The name must be exactly kSampleNameLength characters ending in ".mon", and the caller must
    // pass kSampleNameLength + 1 as length. The leading digits are not checked.
    if (name == nullptr || length != kSampleNameLength + 1) {
        return 0;
    }
    const std::size_t n = std::strlen(name);
    return n == static_cast<std::size_t>(kSampleNameLength) &&
                   std::strcmp(name + kSampleNameLength - 4, ".mon") == 0
               ? 1
               : 0;
}

int PerformanceManager::fileDelete(const char *dir, const char *name) {
    char path[kStorePathMax + 1];
    if (createFilePath(dir, name, sizeof path, path) != 0) {
        return apiFail(kDeletePathFailed, "Making of file name was failed, Filename=%s%s%s",
                           dir, "/", name);
    }
    // A name that cannot be opened is treated as done and left in place. This covers one that is
    // absent, unreadable or, through O_NOFOLLOW, a symbolic link.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    ::close(fd);
    if (::unlink(path) != 0) {
        // errno is saved before apiFail or ErrnoText can change it.
        const int e = errno;
        return apiFail(QV_ERR_WRITE, "File delete error, Filename=%s%s%s\n(error=%d:%s)", dir,
                           "/", name, e, ErrnoText(e).c_str());
    }
    return 0;
}

void PerformanceManager::timeToString(const PerformanceTime *t, char *text) {
    // text must hold 15 bytes: 14 digits and the NUL.
    std::snprintf(text, 15, "%04u%02u%02u%02u%02u%02u", digits(t->year, 10000),
                  digits(t->month, 100), digits(t->day, 100), digits(t->hour, 100),
                  digits(t->minute, 100), digits(t->second, 100));
}

int PerformanceManager::stringToTime(const char *text, PerformanceTime *t) {
    // The function reads exactly 14 leading digits and ignores anything after them, so a sample
    // name parses despite its ".mon". Ranges are not checked, so a month of 13 is kept as it is.
    static const int kWidths[6] = {4, 2, 2, 2, 2, 2};
    int values[6] = {};
    const char *p = text;
    for (int k = 0; k < 6; ++k) {
        int v = 0;
        for (int i = 0; i < kWidths[k]; ++i, ++p) {
            // A NUL also fails here, so a short text is refused without reading past its end.
            if (*p < '0' || *p > '9') {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : string=%s",
                                   text);
            }
            v = v * 10 + (*p - '0');
        }
        values[k] = v;
    }
    *t = PerformanceTime{values[0], values[1], values[2], values[3], values[4], values[5]};
    return 0;
}

int PerformanceManager::getLine() {
    // This form treats a line opening with "#" as a comment and skips it.
    return readLine(true);
}

int PerformanceManager::getLine2() {
    // This form has no comments. A "#" opening a line is kept as a blank in its place.
    return readLine(false);
}

// The function joins the tokens of one physical line, separated by single blanks, into line, and
// returns 0 once a non-empty line is ready. Lines holding only blanks are skipped. Cutter failures
// are returned as they are, and a line longer than line holds gives QV_ERR_FILE_CONTENT.
int PerformanceManager::readLine(bool hashComments) {
    // The longest line: the tokens joined by single blanks, the closing
    // blank added only while there is room for it.
    constexpr std::size_t kMax = sizeof line - 1;
    std::size_t len = 0;      // the joined line, with its closing blank
    std::size_t textLen = 0;  // the joined line without it
    bool tooLong = false;
    // line is emptied first, so an early error return leaves no text from an earlier call.
    line[0] = '\0';
    auto nextLine = [&] {
        // This resets the state before the next physical line; without it, a skipped line's state
        // would join the next one.
        len = 0;
        textLen = 0;
        tooLong = false;
        line[0] = '\0';
    };
    for (;;) {
        // Comment lines are recognised only at the start of a physical line.
        if (hashComments && len == 0) {
            // A comment is one physical line whatever it holds: it is
            // stepped over before any of it is cut into tokens.
            bool skipped = false;
            const int rc = cutter->skipLineMarked('#', TokenCutter::kCommentLineMax, &skipped);
            if (rc != 0) {
                return rc;
            }
            if (skipped) {
                nextLine();
                continue;
            }
        }
        int rc = cutter->nextToken();
        if (rc != 0) {
            return rc;
        }
        const char *token = cutter->getToken();
        // The delimiters " \n" set by readStoreFile make a newline end the line.
        const bool lineEnd = cutter->getCutDelimiter() == '\n';
        // A "#" opening a line marks a comment (one the look at the line's
        // start did not find: a quoted one), or in the list's form a blank.
        const bool hashBlank = len == 0 && token[0] == '#';
        if (hashBlank && hashComments) {
            rc = cutter->skipLine(TokenCutter::kCommentLineMax);
            if (rc != 0) {
                return rc;
            }
            nextLine();
            continue;
        }
        // A NUL byte hides the rest of its piece, line feed and all: the line
        // is stepped over to its line feed, never joined with the next one.
        bool blank = false;
        rc = cutter->skipNulLine(kMax, &blank);
        if (rc != 0) {
            return rc;
        }
        if (blank) {
            nextLine();
            continue;
        }
        // A line is refused as soon as it passes its bound: nothing more of
        // it is read.
        if (cutter->lineTextBytes() > kMax) {
            return QV_ERR_FILE_CONTENT;
        }
        // Empty tokens from repeated blanks add nothing in the middle of a line. Tokens "Key=1"
        // and "x" build "Key=1 x " with len 8 and textLen 7, which is trimmed to "Key=1 x" when
        // the line ends.
        if (token[0] != '\0' || (lineEnd && len > 0)) {
            const std::size_t n = std::strlen(token);
            // An overflow is only remembered here, and the line is refused once its end is
            // reached.
            if (len + n > kMax) {
                tooLong = true;
            } else {
                std::memcpy(line + len, token, n);
                if (hashBlank) {
                    line[len] = ' ';
                }
                len += n;
                textLen = len;
                if (len < kMax) {
                    line[len++] = ' ';
                }
                line[len] = '\0';
            }
        }
        if (!lineEnd) {
            continue;
        }
        if (tooLong) {
            return QV_ERR_FILE_CONTENT;
        }
        // This drops the closing blank.
        len = textLen;
        line[len] = '\0';
        if (len > 0) {
            return 0;
        }
        nextLine();
    }
}

int PerformanceManager::mngOutput(const char *path, const PerformanceMngInfo *info,
                                  const PerformanceMngLocalInfo *local) {
    // Counts are checked before anything is built, so an out-of-range record leaves the earlier
    // file untouched.
    int rc = checkCounts(info);
    if (rc != 0) {
        return rc;
    }
    char device[16] = {};
    qvtypeToName(info->qv_type, info->device_type, device);
    // Forcing the last byte keeps device terminated, whatever qvtypeToName wrote into it.
    device[sizeof device - 1] = '\0';
    char from[15];
    char to[15];
    timeToString(&info->fromtime, from);
    timeToString(&info->totime, to);
    std::string out;
    auto put = [&out](Key k, const std::string &value) {
        out += kKeyNames[k];
        out += '=';
        out += value;
        out += '\n';
    };
    auto number = [](unsigned int v) { return std::to_string(v); };
    // The lines follow the enum order, because kCounts and kSwitches list their keys in that same
    // order. Text fields are cut to their keep lengths.
    put(kTorqVer, fieldText(info->torqver, sizeof info->torqver, 15));
    put(kUnitName, fieldText(info->unitname, sizeof info->unitname, 64));
    put(kMicroRev, fieldText(info->microver, sizeof info->microver, 8));
    put(kDeviceName, device);
    for (const Count &c : kCounts) {
        put(c.key, number(info->*c.field));
    }
    put(kCtl0Port, number(local->ctl0_ports));
    put(kCtl1Port, number(local->ctl1_ports));
    put(kSerialNo, fieldText(info->serialno, sizeof info->serialno, 8));
    put(kInterval, number(info->intervaltime));
    // Any non-zero ctlcond is written as DUAL and reads back as 1, so a value such as 2 does not
    // survive a round trip.
    put(kCtlCond, info->ctlcond != 0 ? "DUAL" : "SINGLE");
    // Only 1 is written as VALID; every other value is written as INVALID and reads back as 0.
    put(kCtl0, info->ctl0 == 1 ? "VALID" : "INVALID");
    put(kCtl1, info->ctl1 == 1 ? "VALID" : "INVALID");
    for (const auto &s : kSwitches) {
        put(s.key, (info->cfg & s.bit) != 0 ? "Start" : "Stop");
    }
    put(kStructVer, fieldText(info->structver, sizeof info->structver, 4));
    put(kFrom, from);
    put(kTo, to);
    return WholeFile::replace(path, out, kMngRules);
}

namespace {

// One line of the management file into the records; 0 or the content code.
int takeValue(Key key, const char *value, PerformanceMngInfo *info, PerformanceMngLocalInfo *local) {
    // Text values are cut by the precision to the array's keep length, and snprintf always
    // terminates them.
    switch (key) {
    case kTorqVer:
        std::snprintf(info->torqver, sizeof info->torqver, "%.15s", value);
        return 0;
    case kUnitName:
        std::snprintf(info->unitname, sizeof info->unitname, "%.64s", value);
        return 0;
    case kMicroRev:
        std::snprintf(info->microver, sizeof info->microver, "%.8s", value);
        return 0;
    case kSerialNo:
        std::snprintf(info->serialno, sizeof info->serialno, "%.8s", value);
        return 0;
    case kDeviceName: {
        // type starts at -1, and a negative type after the lookup is refused as unrecognised.
        int type = -1;
        unsigned int device = 0;
        nameToQvtype(&type, &device, value);
        if (type < 0) {
            return kMngContent;
        }
        info->qv_type = type;
        info->device_type = static_cast<int>(device);
        return 0;
    }
    case kCtl0Port:
    case kCtl1Port: {
        unsigned int v = 0;
        // A port mask holds at most four bits, so values above 15 are refused.
        if (!readNumber(value, &v) || v > 15) {
            return kMngContent;
        }
        (key == kCtl0Port ? local->ctl0_ports : local->ctl1_ports) = v;
        return 0;
    }
    case kInterval:
        // Any decimal of 32 bits is accepted, and an empty value gives 0.
        return readNumber(value, &info->intervaltime) ? 0 : kMngContent;
    case kCtlCond:
        if (std::strcmp(value, "SINGLE") == 0) {
            info->ctlcond = 0;
        } else if (std::strcmp(value, "DUAL") == 0) {
            info->ctlcond = 1;
        } else {
            return kMngContent;
        }
        return 0;
    case kCtl0:
    case kCtl1: {
        int &flag = key == kCtl0 ? info->ctl0 : info->ctl1;
        if (std::strcmp(value, "INVALID") == 0) {
            flag = 0;
        } else if (std::strcmp(value, "VALID") == 0) {
            flag = 1;
        } else {
            return kMngContent;
        }
        return 0;
    }
    case kStructVer: {
        GraphSampleLayout layout;
        // A version is stored only if graphSampleLayout knows it. An unknown one gets its own
        // code, kUnknownStructVer, rather than kMngContent.
        if (!graphSampleLayout(value, &layout)) {
            return kUnknownStructVer;
        }
        std::snprintf(info->structver, sizeof info->structver, "%.4s", value);
        return 0;
    }
    case kFrom:
    case kTo: {
        PerformanceTime t{};
        // The digits are checked here, so the return of stringToTime can be ignored. Digits beyond
        // the fourteenth are accepted and dropped.
        if (std::strlen(value) < 14 || !allDigits(value)) {
            return kMngContent;
        }
        PerformanceManager::stringToTime(value, &t);
        (key == kFrom ? info->fromtime : info->totime) = t;
        return 0;
    }
    default:
        break;
    }
    for (const Count &c : kCounts) {
        if (c.key == key) {
            unsigned int v = 0;
            // Counts get the same maxima here as in checkCounts, so a file the writer would refuse
            // is also refused on reading.
            if (!readNumber(value, &v) || v > c.maximum) {
                return kMngContent;
            }
            info->*c.field = v;
            return 0;
        }
    }
    for (const auto &s : kSwitches) {
        if (s.key == key) {
            // "Stop" leaves the bit as it was, so this relies on cfg being zeroed before reading.
            // A later "Stop" line cannot clear a bit that an earlier "Start" line set.
            if (std::strcmp(value, "Start") == 0) {
                info->cfg |= s.bit;
            } else if (std::strcmp(value, "Stop") != 0) {
                return kMngContent;
            }
            return 0;
        }
    }
    return 0;
}

}  // namespace

// Opens the file `name` of the store in `dir` through a cutter owned for the
// call (space and newline delimit tokens) and runs `read` on it with the
// file's path; the cutter is dropped afterwards. A path that cannot be made is
// pathFault, a file that cannot be opened openFault, both logged.
int PerformanceManager::readStoreFile(const char *dir, const char *name, int pathFault,
                                      int openFault,
                                      const std::function<int(const char *path)> &read) {
    std::string store;
    const int made = creatmngFullName(dir, &store);
    if (made != 0) {
        return made;
    }
    char path[kStorePathMax + 1];
    if (createFilePath(store.c_str(), name, sizeof path, path) != 0) {
        return apiFail(pathFault, "Making of file name was failed, Filename=%s%s%s", store.c_str(),
                       "/", name);
    }
    // Any cutter left from earlier is replaced. CutterEnd deletes the new one and nulls the member
    // on every return, including returns from read.
    delete cutter;
    cutter = new TokenCutter();
    struct CutterEnd {
        TokenCutter *&cutter;
        ~CutterEnd() {
            delete cutter;
            cutter = nullptr;
        }
    } end{cutter};
    if (cutter->fileOpen(path) != 0) {
        // errno is taken right after the failed open, before logging can change it.
        const int e = errno;
        return apiFail(openFault, "File open error, Filename=%s\n(error=%d:%s)", path, e,
                       ErrnoText(e).c_str());
    }
    cutter->delimiterSet(" \n");
    return read(path);
}

int PerformanceManager::performanceInputMngFile(const char *dir, PerformanceMngInfo *info,
                                                PerformanceMngLocalInfo *local) {
    // Both records are zeroed before reading. Lines without "=" and unknown keys are skipped, and
    // a repeated key overwrites the earlier value, except switch bits, which only accumulate.
    return readStoreFile(dir, kMngName, kMngPathFailed, kMngOpenFailed, [&](const char *path) {
        int rc = 0;
        std::memset(info, 0, sizeof *info);
        std::memset(local, 0, sizeof *local);
        bool seen[kKeyCount] = {};
        for (;;) {
            rc = getLine();
            if (rc != 0) {
                // The loop ends normally only when the cutter is at end of file and the read
                // returned QV_ERR_FILE_CONTENT. Every other failure is logged with the path.
                if (cutter->isEOF() && rc == QV_ERR_FILE_CONTENT) {
                    rc = 0;
                    break;
                }
                return apiFail(rc, "File read was failed, Filename=%s", path);
            }
            // The line splits at the first "=", so a value may itself hold "=" or blanks.
            char *eq = std::strchr(line, '=');
            if (eq == nullptr) {
                continue;
            }
            *eq = '\0';
            const char *value = eq + 1;
            for (int k = 0; k < kKeyCount; ++k) {
                if (std::strcmp(line, kKeyNames[k]) != 0) {
                    continue;
                }
                seen[k] = true;
                rc = takeValue(static_cast<Key>(k), value, info, local);
                if (rc != 0) {
                    return apiFail(rc, kFormatError, path);
                }
                break;
            }
        }
        // Versions 2.00 and 1.00 need no CTL port lines, and their port masks come from
        // portMaxCount. For example, 4 gives 0xF. Version 1.00 also needs no
        // CachePartitionMaxCount. Only these four versions pass, and a missing StructVer leaves
        // ver empty and is refused.
        int exempt[3] = {-1, -1, -1};
        const std::string ver = fieldText(info->structver, sizeof info->structver, 4);
        if (ver == "2.00" || ver == "1.00") {
            exempt[0] = kCtl0Port;
            exempt[1] = kCtl1Port;
            if (ver == "1.00") {
                exempt[2] = kPartitionMax;
            }
            local->ctl0_ports = local->ctl1_ports = lowBits(info->portMaxCount);
        } else if (ver != "3.00" && ver != "2.01") {
            return apiFail(kMngContent, kFormatError, path);
        }
        for (int k = 0; k < kKeyCount; ++k) {
            if (!seen[k] && k != exempt[0] && k != exempt[1] && k != exempt[2]) {
                return apiFail(kMngContent, kFormatError, path);
            }
        }
        takeLimits(info);
        return 0;
    });
}

bool PerformanceManager::getBinFilename(const char *store, std::vector<std::string> *names) {
    names->clear();
    DIR *d = ::opendir(store);
    if (d == nullptr) {
        // A store directory that does not exist counts as empty rather than failed.
        return true;
    }
    bool ok = true;
    const std::size_t storeLength = std::strlen(store);
    while (struct dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
            continue;
        }
        // The length is checked before the name filter, so any over-long entry, even one that is
        // not a sample, fails the whole listing, and the list is then cleared.
        const std::size_t length = storeLength + 1 + std::strlen(e->d_name);
        if (length > static_cast<std::size_t>(kStorePathMax)) {
            apiFail(kPathTooLong, "Path length over :length = %d", static_cast<int>(length));
            ok = false;
            break;
        }
        if (checkMondata(e->d_name, kSampleNameLength + 1) != 1) {
            continue;
        }
        bool regular = e->d_type == DT_REG;
        // When readdir gives no type, lstat decides. It does not follow links, so a symbolic link
        // is never listed. Names are returned in readdir order, unsorted.
        if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            const std::string path = std::string(store) + "/" + e->d_name;
            regular = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) {
            names->push_back(e->d_name);
        }
    }
    ::closedir(d);
    if (!ok) {
        names->clear();
    }
    return ok;
}

// The steps run in order: the store path is made, the record is checked, a linked store is
// refused, the directory is ensured and emptied, the management file is written, and then the LU
// list is exported.
int PerformanceManager::performanceDataInitialize(const char *dir, PerformanceMngInfo *info) {
    std::string store;
    int rc = creatmngFullName(dir, &store);
    if (rc != 0) {
        return rc;
    }
    // What will be written is checked before the store is emptied.
    rc = checkCounts(info);
    if (rc == 0) {
        rc = checkTexts(info);
    }
    if (rc != 0) {
        return rc;
    }
    struct stat st;
    // A store path that is a symbolic link is refused with ELOOP, before anything inside it is
    // cleared.
    if (::lstat(store.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        return apiFail(kStoreDirFailed, "Making of directory was failed, Dir_name=%s\n(error=%d:%s)",
                           store.c_str(), ELOOP, ErrnoText(ELOOP).c_str());
    }
    if (directoryCheck(store.c_str()) != 0) {
        const int e = errno;
        return apiFail(kStoreDirFailed,
                           "Making of directory was failed, Dir_name=%s\n(error=%d:%s)",
                           store.c_str(), e, ErrnoText(e).c_str());
    }
    rc = directoryclear(store.c_str());
    if (rc != 0) {
        return rc;
    }
    char mngPath[kStorePathMax + 1];
    if (createFilePath(store.c_str(), kMngName, sizeof mngPath, mngPath) != 0) {
        return apiFail(kMngPathFailed, "Making of file name was failed, Filename=%s%s%s",
                           store.c_str(), "/", kMngName);
    }
    PerformanceMngLocalInfo local{};
    // Models below QV700 derive both masks from portMaxCount. Later models set bit p where the
    // unit condition reports 2 for that port. For example, ports 0 and 2 at 2 give the mask 0x5.
    if (info->qv_type < QV_TYPE_QV700) {
        local.ctl0_ports = local.ctl1_ports = lowBits(info->portMaxCount);
    } else {
        std::unique_ptr<UnitCondition> cond(new UnitCondition());
        // The condition is zeroed so ports the call leaves untouched do not set bits.
        std::memset(cond.get(), 0, sizeof *cond);
        const std::string name = fieldText(info->unitname, sizeof info->unitname, 64);
        rc = QV_GetUnitCondition(name.c_str(), session, -1, cond.get());
        if (rc != 0) {
            return rc;
        }
        for (int p = 0; p < 4; ++p) {
            if (cond->ctl0_port[p] == 2) {
                local.ctl0_ports |= 1u << p;
            }
            if (cond->ctl1_port[p] == 2) {
                local.ctl1_ports |= 1u << p;
            }
        }
    }
    char irev[12] = {};
    char copyright[56] = {};
    char rev[16] = {};
    QV_APIRevision(rev, irev, copyright);
    // The API revision is cut to 15 characters. structver is set to the current format, and both
    // times are zeroed, so a fresh store has no span yet.
    std::snprintf(info->torqver, sizeof info->torqver, "%.15s", rev);
    std::snprintf(info->structver, sizeof info->structver, "%s", kCurrentStructVer);
    info->fromtime = PerformanceTime{};
    info->totime = PerformanceTime{};
    rc = mngOutput(mngPath, info, &local);
    if (rc != 0) {
        return rc;
    }
    char listPath[kStorePathMax + 1];
    if (createFilePath(store.c_str(), kListName, sizeof listPath, listPath) != 0) {
        return apiFail(kListPathFailed, "Making of file name was failed, Filename=%s%s%s",
                           store.c_str(), "/", kListName);
    }
    const std::string name = fieldText(info->unitname, sizeof info->unitname, 64);
    return QV_RaidLuExport(name.c_str(), session, listPath);
}

int PerformanceManager::performanceDataOutput(const char *dir,
                                              const PerformanceCollectGraphInfo *graph) {
    // maxFiles starts at 1440, and getCsvConf may replace it from the PerformanceBinFileMax
    // setting.
    unsigned long maxFiles = 1440;
    {
        std::unique_ptr<CSVConfInput> conf(CSVConfInput::create());
        conf->getCsvConf("PerformanceBinFileMax", 60, 99999, 1440, &maxFiles, 3);
    }
    std::string store;
    int rc = creatmngFullName(dir, &store);
    if (rc != 0) {
        return rc;
    }
    char mngPath[kStorePathMax + 1];
    if (createFilePath(store.c_str(), kMngName, sizeof mngPath, mngPath) != 0) {
        return apiFail(kMngPathFailed, "Making of file name was failed, Filename=%s%s%s",
                           store.c_str(), "/", kMngName);
    }
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    // The management file must already read back whole, so a store that was never initialised
    // fails here before any sample is written.
    rc = performanceInputMngFile(dir, info.get(), &local);
    if (rc != 0) {
        return rc;
    }
    char names[2][kSampleNameLength + 1];
    createBinFileName(names[0], graph->graphinfo[0]);
    createBinFileName(names[1], graph->graphinfo[1]);
    // Names have a fixed width and compare in time order, so the later of the two readings names
    // the sample.
    const char *name = std::strcmp(names[0], names[1]) > 0 ? names[0] : names[1];

    std::vector<std::string> samples;
    if (!getBinFilename(store.c_str(), &samples)) {
        return apiFail(0xFFFF, "Tempfile buffer Memory not allocated");
    }
    const bool wasEmpty = samples.empty();
    bool deleted = false;
    std::string oldestLeft;
    // When the store is full, the oldest samples are deleted until fewer than maxFiles remain,
    // which leaves room for the new one. For example, with 60 files and a maxFiles of 60, only
    // entries 0 and 1 are ordered, entry 0 is deleted, and entry 1 becomes oldestLeft.
    if (samples.size() >= maxFiles) {
        // Only the oldest names to delete and the oldest one left need order.
        const std::size_t ordered = samples.size() - maxFiles + 2;
        std::partial_sort(samples.begin(),
                          samples.begin() + static_cast<std::ptrdiff_t>(
                                                std::min(ordered, samples.size())),
                          samples.end());
        std::size_t k = 0;
        for (; samples.size() - k >= maxFiles; ++k) {
            rc = fileDelete(store.c_str(), samples[k].c_str());
            if (rc != 0) {
                return rc;
            }
            deleted = true;
        }
        oldestLeft = samples[k];
    }
    PerformanceTime now{};
    // The time comes from the name's 14 leading digits.
    rc = stringToTime(name, &now);
    if (rc != 0) {
        return rc;
    }
    // The span's start moves to the oldest sample left after deletions. An empty store starts the
    // span now. Otherwise the start is kept, and the end is always now.
    if (deleted) {
        rc = stringToTime(oldestLeft.c_str(), &info->fromtime);
        if (rc != 0) {
            return rc;
        }
    } else if (wasEmpty) {
        info->fromtime = now;
    }
    info->totime = now;

    char samplePath[kStorePathMax + 1];
    if (createFilePath(store.c_str(), name, sizeof samplePath, samplePath) != 0) {
        return apiFail(kSamplePathFailed, "Making of file name was failed, Filename=%s%s%s",
                           store.c_str(), "/", name);
    }
    // The buffer holds the two encoded records, one per reading, back to back.
    std::string bytes(2 * kGraphRecordBytes, '\0');
    encodeGraphSample(*graph->graphinfo[0], *graph->graphinfo[1],
                      reinterpret_cast<unsigned char *>(&bytes[0]));
    // The sample is written before the management file, so the new span is recorded only after its
    // file is in place.
    rc = WholeFile::replace(samplePath, bytes, kSampleRules);
    if (rc != 0) {
        return rc;
    }
    return mngOutput(mngPath, info.get(), &local);
}
