/*
 * Reads the optional tuning file into a working copy of the defaults, one line at a time: each
 * line is matched to a key by prefix, its value parsed as one unsigned decimal, and the numeric
 * values are clamped and copied into the object only after the whole file read cleanly. Retry
 * error codes are added to fixed lists of 100 slots, where 0 marks a free slot, already while
 * reading. The retry checks, waits and pauses then combine these values with the unit's model and
 * connect type, and the retry messages and pauses write lines to "svplog".
 */
#include "core/protocol/LanConf.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SvpLog.h"
#include "core/unit/Unit.h"

namespace {

const char kFileName[] = "lanconf.inf";

// File keys, compared as prefixes of the line in this order; the first match decides.
enum Key {
    // The order matters because matching is by prefix. "RetryCount(Sel)" must come before
    // "RetryCount" and "RetryInterval(ms)" before "RetryInterval", or the shorter key would also
    // match the longer lines.
    kSplitSense,
    kSplitSenseMin,
    kSplitSenseMax,
    kSplitSel,
    kSplitSelMin,
    kSplitSelMax,
    kRetryCountSel,
    kRetryIntervalSel,
    kRetryCodeSel,
    kRetryCount,
    kRetryIntervalMs,
    kRetryInterval,
    kRetryCode,
    kLanTimeout1,
    kConnectionTimeout,
    kBatchModeSelSns,
    kBatchSendRecvDiag,
    kKeyCount
};

const char *const kKeys[kKeyCount] = {
    "SplitLength(Sense)",
    "SplitLength(Sense_Min)",
    "SplitLength(Sense_Max)",
    "SplitLength(Sel)",
    "SplitLength(Sel_Min)",
    "SplitLength(Sel_Max)",
    "RetryCount(Sel)",
    "RetryInterval(Sel)",
    "RetryErrorCode(Sel)",
    "RetryCount",
    "RetryInterval(ms)",
    "RetryInterval",
    "RetryErrorCode",
    "LanTimeout_1",
    "ConnectionTimeout",
    "BatchTransMode(ModeSelSns)",
    "BatchTransMode(SendRecvDiag)",
};

// Default values of the file keys (the working values a read starts from).
const unsigned long kDefaults[kKeyCount] = {
    32768, 32, 32768, 32768, 32, 32768, 1, 2, 0, 3, 0, 2, 0, 200000, 2, 1, 1,
};

// Loaded into the lists by the constructor, so these codes count as retryable even when the file
// names none.
const int kDefaultRetryCodes[] = {4098, 0x40000, 0x60000, 0x70000, 0x1059600};
const int kDefaultSelRetryCodes[] = {0x3050007, 0x3050008, 0x305000A};

const unsigned long long kNumericMax = 2147483647ULL;
const unsigned long long kCodeMax = 4294967295ULL;
const int kMaxValueLength = 1024;

int findKey(const char *line) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (strncmp(line, kKeys[k], strlen(kKeys[k])) == 0) {
            return k;
        }
    }
    return -1;
}

// The value of a line: the text after the first "=", up to ";", CR, LF or the
// end; a tab counts as a blank; any other character below the blank or above
// "}" makes it invalid. It must be one unsigned decimal number with blanks
// around it allowed; a leading "-" is reported in *negative. The number is
// saturated just above kCodeMax. true when valid.
bool parseValue(const char *line, bool *negative, unsigned long long *value) {
    const char *eq = strchr(line, '=');
    if (eq == nullptr) {
        return false;
    }
    char text[kMaxValueLength + 1];
    int n = 0;
    for (const char *p = eq + 1; *p != '\0' && *p != ';' && *p != '\r' && *p != '\n'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\t') {
            c = ' ';
        } else if (c < 0x20 || c > 0x7D) {
            return false;
        }
        if (n >= kMaxValueLength) {
            return false;
        }
        text[n++] = static_cast<char>(c);
    }
    while (n > 0 && text[n - 1] == ' ') {
        --n;
    }
    text[n] = '\0';
    if (n == 0) {
        return false;
    }
    int i = 0;
    while (text[i] == ' ') {
        ++i;
    }
    *negative = false;
    if (text[i] == '-') {
        *negative = true;
        ++i;
    }
    if (text[i] < '0' || text[i] > '9') {
        return false;
    }
    unsigned long long v = 0;
    while (text[i] >= '0' && text[i] <= '9') {
        // Digits past kCodeMax are still consumed but no longer multiplied, so v stops just above
        // 4294967295 and cannot overflow. For example "99999999999" gives 42949672959.
        if (v <= kCodeMax) {
            v = v * 10 + static_cast<unsigned long long>(text[i] - '0');
        }
        ++i;
    }
    if (text[i] != '\0') {
        return false;  // a second token or trailing characters
    }
    *value = v;
    return true;
}

unsigned long fit(unsigned long v, unsigned long lo, unsigned long hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

}  // namespace

LanConf::LanConf(Unit *u)
    : unit(u),
      senseSplit(32768),
      selectSplit(32768),
      retryCount(3),
      retryInterval(2),
      retryIntervalMs(0),
      selRetryCount(1),
      selRetryInterval(2),
      snsSelMode(0),
      lanRecvSec(200),
      lanRecvMs(0),
      lanSendSec(200),
      lanSendMs(0),
      connectionTimeout(2),
      openMode(0),
      batchModeSelSns(1),
      batchSendRecvDiag(1) {
    // Both lists must start all zero, because addCode treats a 0 entry as a free slot.
    memset(retryCodes, 0, sizeof(retryCodes));
    memset(selRetryCodes, 0, sizeof(selRetryCodes));
    setlan_initRetryErrorCode();
    setlan_initRetryErrorCode_Sel();
}

LanConf::~LanConf() {}

LanConf *LanConf::create(Unit *u) {
    LanConf *c = new (std::nothrow) LanConf(u);
    null_check(c);
    return c;
}

// Worked example with min 100, max 50000 and value 1002: max is fitted to 32768 and value stays
// 1002, which rounds down to 1000 and is returned. With min 101 and value 101, rounding gives 100,
// which is below min, so def 32768 is returned. If min is above max, value ends up at max, the
// final check fails, and def is returned.
unsigned long LanConf::getSplitLength(unsigned long min, unsigned long max, unsigned long value,
                                      unsigned long lo, unsigned long hi, unsigned long def) {
    min = fit(min, lo, hi);
    max = fit(max, lo, hi);
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    value &= ~3UL;
    return (min <= value && value <= max) ? value : def;
}

int LanConf::getLanConf() {
    char *name = createFullName(kFileName);
    if (name == nullptr) {
        return QV_ERR_PATH;
    }
    // A file that cannot be opened is not an error: the call returns 0 and every value keeps its
    // default.
    if (openFile(name, 3) != 0) {
        close();
        free(name);
        return 0;  // no file: the defaults stay
    }
    unsigned long work[kKeyCount];
    // The numeric keys land in work and only reach the members after a clean read. A later line
    // with the same key overwrites an earlier one.
    memcpy(work, kDefaults, sizeof(work));
    char *line = new (std::nothrow) char[kLineSize];
    if (line == nullptr) {
        close();
        free(name);
        null_check(line);
    }
    int result = 0;
    for (;;) {
        if (readLine(line, kLineSize) != 0) {
            // A nonzero readLine ends the loop, except for lines that isEmptyLine() reports, which
            // are skipped.
            if (isEmptyLine()) {
                continue;
            }
            if (failed() || (file != nullptr && ferror(file))) {
                result = QV_ERR_FILE_CONTENT;
            }
            break;
        }
        if (isTruncated()) {
            result = QV_ERR_FILE_CONTENT;  // a line over 1,024 characters
            break;
        }
        // Lines with an unknown key or an invalid value are skipped silently and do not fail the
        // read.
        int key = findKey(line);
        if (key < 0) {
            continue;
        }
        bool negative = false;
        unsigned long long v = 0;
        if (!parseValue(line, &negative, &v)) {
            continue;
        }
        if (key == kRetryCode || key == kRetryCodeSel) {
            // A code must be nonnegative and fit in 32 bits. Values above 0x7FFFFFFF keep their
            // bit pattern and are stored as negative ints.
            if (negative || v > kCodeMax) {
                continue;
            }
            int code = static_cast<int>(static_cast<unsigned int>(v));
            if (key == kRetryCode) {
                setlan_retryErrorCode(code);
            } else {
                setlan_retryErrorCode_Sel(code);
            }
            continue;
        }
        // Negative numbers become 0 and oversized ones become 2147483647; the clamps below narrow
        // them further. For example "RetryCount=-5" gives 0, and "RetryCount=50" becomes 10 at the
        // clamp.
        unsigned long value =
            negative ? 0 : static_cast<unsigned long>(v > kNumericMax ? kNumericMax : v);
        // The batch switches are stored unclamped and at once, so, like the codes, they survive a
        // later read error.
        if (key == kBatchModeSelSns) {
            batchModeSelSns = static_cast<long>(value);
        } else if (key == kBatchSendRecvDiag) {
            batchSendRecvDiag = static_cast<long>(value);
        } else {
            work[key] = value;
        }
    }
    delete[] line;
    close();
    free(name);
    if (result != 0) {
        return result;  // working values dropped; codes and switches stay
    }
    senseSplit = getSplitLength(work[kSplitSenseMin], work[kSplitSenseMax], work[kSplitSense]);
    selectSplit = getSplitLength(work[kSplitSelMin], work[kSplitSelMax], work[kSplitSel]);
    retryCount = fit(work[kRetryCount], 0, 10);
    retryInterval = fit(work[kRetryInterval], 0, 60);
    // Rounded down to whole 100 ms steps: 250 becomes 200, and 950 is clamped to 900.
    retryIntervalMs = fit(work[kRetryIntervalMs], 0, 900) / 100 * 100;
    selRetryCount = fit(work[kRetryCountSel], 0, 10);
    selRetryInterval = fit(work[kRetryIntervalSel], 0, 60);
    // The value is in milliseconds and is split into seconds and a millisecond rest: the default
    // 200000 gives 200 s and 0 ms, and 1500 gives 1 s and 500 ms. The send waits are not read from
    // the file.
    unsigned long t = fit(work[kLanTimeout1], 10, 600000);
    lanRecvSec = static_cast<int>(t / 1000);
    lanRecvMs = static_cast<int>(t % 1000);
    connectionTimeout = fit(work[kConnectionTimeout], 0, 600);
    return 0;
}

// Scans all 100 slots, free ones included, which is why addCode rejects 0 before calling this.
bool LanConf::hasCode(const int *list, int code) {
    for (int i = 0; i < kMaxRetryCodes; ++i) {
        if (list[i] == code) {
            return true;
        }
    }
    return false;
}

// Duplicates are ignored, and a code is dropped without notice when all 100 slots are taken.
void LanConf::addCode(int *list, int code) {
    if (code == 0 || hasCode(list, code)) {
        return;
    }
    for (int i = 0; i < kMaxRetryCodes; ++i) {
        if (list[i] == 0) {
            list[i] = code;
            return;
        }
    }
}

void LanConf::setlan_retryErrorCode(int code) {
    addCode(retryCodes, code);
}

void LanConf::setlan_retryErrorCode_Sel(int code) {
    addCode(selRetryCodes, code);
}

void LanConf::setlan_initRetryErrorCode() {
    for (int code : kDefaultRetryCodes) {
        addCode(retryCodes, code);
    }
}

void LanConf::setlan_initRetryErrorCode_Sel() {
    for (int code : kDefaultSelRetryCodes) {
        addCode(selRetryCodes, code);
    }
}

namespace {

// Counts the non-zero entries of a list.
int countCodes(const int *list, int capacity) {
    int n = 0;
    for (int i = 0; i < capacity; ++i) {
        if (list[i] != 0) {
            ++n;
        }
    }
    return n;
}

}  // namespace

int LanConf::getRetryCodeCount() const {
    return countCodes(retryCodes, kMaxRetryCodes);
}

// An index out of range gives 0, the same as a free slot.
int LanConf::getRetryCode(int i) const {
    return (i >= 0 && i < kMaxRetryCodes) ? retryCodes[i] : 0;
}

int LanConf::getRetryCodeCount_Sel() const {
    return countCodes(selRetryCodes, kMaxRetryCodes);
}

int LanConf::getRetryCode_Sel(int i) const {
    return (i >= 0 && i < kMaxRetryCodes) ? selRetryCodes[i] : 0;
}

bool LanConf::isLanQV600OrLater() const {
    return unit != nullptr && unit->getQVType() > 2 && unit->getInitID() == QV_CONNECT_LAN;
}

// The return value is inverted: 0 means retry. Codes are looked up only for models with
// getQVType() above 2 on a connection other than RS-232C.
int LanConf::isRetryPattern(int code) const {
    if (code == 0 || unit == nullptr || unit->getQVType() <= 2 ||
        unit->getInitID() == QV_CONNECT_RS232C) {
        return 1;
    }
    return hasCode(retryCodes, code) ? 0 : 1;
}

// Unlike isRetryPattern, there is no connect-type check here, and the model bar is higher, above
// 3.
int LanConf::isRetryPattern_Sel(int code) const {
    if (code == 0 || unit == nullptr || unit->getQVType() <= 3) {
        return 1;
    }
    return hasCode(selRetryCodes, code) ? 0 : 1;
}

// The file's waits apply only to a LAN unit with getQVType() above 2 while snsSelMode is 1. In
// every other case the wait is 200 s and 0 ms.
int LanConf::getSVPRecvTimeOut() const {
    if (!isLanQV600OrLater()) {
        return 200;
    }
    return snsSelMode == 1 ? lanRecvSec : 200;
}

int LanConf::getSVPRecvTimeOut_ms() const {
    if (!isLanQV600OrLater()) {
        return 0;
    }
    return snsSelMode == 1 ? lanRecvMs : 0;
}

int LanConf::getSVPSendTimeOut() const {
    if (!isLanQV600OrLater()) {
        return 200;
    }
    return snsSelMode == 1 ? lanSendSec : 200;
}

int LanConf::getSVPSendTimeOut_ms() const {
    if (!isLanQV600OrLater()) {
        return 0;
    }
    return snsSelMode == 1 ? lanSendMs : 0;
}

// The connect string is right-aligned in four columns, and snprintf cuts the whole line at 511
// characters.
void LanConf::writeLine(const char *text) const {
    char line[512];
    char date[64];
    getDateString(date);
    const char *conn = unit != nullptr ? unit->getConnectTypeString() : "";
    snprintf(line, sizeof(line), "%s%4s  %s", date, conn, text);
    svplogLine(line);
}

void LanConf::lan_retryLog(const char *text, int attempt, int code) const {
    char body[400];
    // The code is printed as eight hexadecimal digits, for example 0x40000 as "0x00040000".
    snprintf(body, sizeof(body), "%s[time=%d,code=0x%08X]", text != nullptr ? text : "", attempt,
             static_cast<unsigned int>(code));
    writeLine(body);
}

// Whole seconds win: the millisecond pause is used only when retryInterval is 0, for example
// retryIntervalMs 300 gives usleep(300000). Nothing is logged when both are 0.
void LanConf::lan_retrySleep() const {
    if (retryInterval == 0 && retryIntervalMs == 0) {
        return;
    }
    writeLine("Retry sleep start");
    if (retryInterval != 0) {
        sleep(static_cast<unsigned int>(retryInterval));
    } else {
        usleep(static_cast<useconds_t>(retryIntervalMs * 1000));
    }
}

// The select pause has only whole seconds, and nothing is logged when it is 0.
void LanConf::lan_retrySleep_Sel() const {
    if (selRetryInterval == 0) {
        return;
    }
    writeLine("Retry sleep start");
    sleep(static_cast<unsigned int>(selRetryInterval));
}
