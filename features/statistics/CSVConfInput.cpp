/*
 * Reads one numeric setting from the limits file. getCsvConf builds the path and opens the file,
 * then readCsvConfFile walks its lines with readCsvConfLine. Each line starting with the key and
 * "=" goes to getValue, which cuts the text after the "=" with readCsvConfItem and parses it with
 * scanNumber. The last accepted value wins, and getFileMax swaps it for the default when out of
 * range; problems are logged with 261 and give the default.
 */
#include "features/statistics/CSVConfInput.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

namespace {

constexpr int kBadContent = QV_ERR_FILE_CONTENT;  // 261
// Limits of 32-bit signed and unsigned values; getValue clamps or refuses against these so results
// fit 32 bits whatever the width of long.
constexpr unsigned long long kSignedMax = 0x7FFFFFFFull;
constexpr unsigned long long kUnsignedMax = 0xFFFFFFFFull;

// Deleter that lets the path from createFullName be released with std::free when getCsvConf
// returns.
struct FreeText {
    void operator()(char *p) const { std::free(p); }
};

const char *skipBlanks(const char *p) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// The number text as "%lu %c" takes it: blanks, an optional sign, digits,
// then nothing but blanks. The magnitude of the digits (saturated), and
// whether a "-" led them.
bool scanNumber(const char *text, unsigned long long *magnitude, bool *negative) {
    const char *p = skipBlanks(text);
    *negative = *p == '-';
    // Only one sign is skipped: "+5" gives 5, while "--5" and "- 5" fail the digit test below.
    const char *digits = (*p == '-' || *p == '+') ? p + 1 : p;
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    errno = 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(digits, &end, 10);
    if (errno == ERANGE)
        v = ~0ull;
    // Only blanks may follow the digits: "12 " passes, "12x" and "1.5" fail.
    if (*skipBlanks(end) != '\0')
        return false;
    *magnitude = v;
    return true;
}

}  // namespace

CSVConfInput *CSVConfInput::create() {
    CSVConfInput *in = new (std::nothrow) CSVConfInput();
    null_check(in);
    return in;
}

unsigned long CSVConfInput::getFileMax(unsigned long minimum, unsigned long maximum,
                                       unsigned long def, unsigned long value) {
    // Bounds are inclusive: with 60, 99999 and 1440, a value of 60 stays 60 and 30 becomes 1440.
    return value < minimum || value > maximum ? def : value;
}

int CSVConfInput::getCsvConf(const char *key, unsigned long minimum, unsigned long maximum,
                             unsigned long def, unsigned long *out, int mode) {
    if (out == nullptr || key == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    *out = def;
    std::unique_ptr<char, FreeText> fullName(createFullName(kFileName));
    if (!fullName) {
        apiErrorPut(QV_ERR_PATH, "Making of file name was failed, Filename=%s", kFileName);
        return QV_ERR_PATH;
    }
    // A nonzero openFile, such as for a missing file, ends the call with 0 and the default already
    // in out.
    if (openFile(fullName.get(), 3) != 0)
        return 0;
    readCsvConfFile(key, minimum, maximum, def, out, mode);
    close();
    return 0;
}

int CSVConfInput::readCsvConfFile(const char *key, unsigned long minimum, unsigned long maximum,
                                  unsigned long def, unsigned long *out, int mode) {
    // Matching on "key=" keeps "PerformanceBinFileMaxOld=5" from matching PerformanceBinFileMax,
    // and a blank before the "=" never matches.
    const std::string prefix = std::string(key) + "=";
    char line[kLineSize] = {};
    unsigned long value = def;
    while (readCsvConfLine(line, sizeof line) == 0) {
        if (std::strncmp(line, prefix.c_str(), prefix.size()) != 0)
            continue;
        unsigned long v = 0;
        // A refused value keeps the previous accepted one: for "K=5" then "K=x" the result is 5.
        if (getValue(line, &v, mode) == 0)
            value = v;
    }
    // Only a scan that stopped at end of file, with no truncation or read failure, is used;
    // otherwise the default replaces even an accepted value, and the message shows whatever the
    // buffer last held.
    if (checkEOF() == 0 || isTruncated() || failed()) {
        apiErrorPut(kBadContent, "Invalid Parameter : line=%s", line);
        *out = def;
    } else {
        *out = getFileMax(minimum, maximum, def, value);
    }
    return 0;
}

int CSVConfInput::readCsvConfLine(char *buffer, int size) {
    for (;;) {
        const int rc = readLine(buffer, size);
        if (rc == 0) {
            if (isTruncated()) {
                apiErrorPut(kBadContent, "Length is too long");
                return kBadContent;
            }
            return 0;
        }
        // An empty line with the stream good and not at its end is skipped; end of file and every
        // other failure stop the scan with 261 and no message here.
        if (isEmptyLine() && !failed() && checkEOF() == 0)
            continue;
        return kBadContent;
    }
}

int CSVConfInput::readCsvConfItem(char *out, const char *line, int size) {
    const char *eq = std::strchr(line, '=');
    if (eq == nullptr) {
        apiErrorPut(kBadContent, "A key character(=) is not found");
        return kBadContent;
    }
    const char *text = eq + 1;
    int n = 0;
    for (; text[n] != '\0'; ++n) {
        const signed char c = static_cast<signed char>(text[n]);
        // Every character must lie in 0x20 to 0x7D; through signed char, bytes of 0x80 and above
        // are negative and refused as well.
        if (c < 0x20 || c > 0x7D) {
            apiErrorPut(kBadContent, "The character besides regulation is used, chatacter=0x%02x",
                        static_cast<unsigned char>(text[n]));
            return kBadContent;
        }
        // One byte is kept for the terminator: with size 1025, 1024 characters fit.
        if (n + 1 >= size) {
            apiErrorPut(kBadContent, "Length is too long");
            return kBadContent;
        }
        out[n] = text[n];
    }
    out[n] = '\0';
    if (n == 0) {
        apiErrorPut(kBadContent, "The character sequence is not set up");
        return kBadContent;
    }
    return 0;
}

int CSVConfInput::getValue(const char *line, unsigned long *out, int mode) {
    char text[kItemSize];
    int rc = readCsvConfItem(text, line, sizeof text);
    if (rc != 0)
        return rc;
    unsigned long long magnitude = 0;
    bool negative = false;
    if (!scanNumber(text, &magnitude, &negative)) {
        apiErrorPut(kBadContent, "Invalid Parameter : line=%s", line);
        return kBadContent;
    }
    unsigned long long value = 0;
    bool refused = false;
    // A negative number is refused in mode 3 and in any mode outside 0 to 3; a nonnegative one in
    // an unknown mode is refused in the last branch.
    if (negative) {
        if (mode == 0 || mode == 2) {
            value = 0;
        } else if (mode == 1) {
            // The negated value as its 32-bit pattern; -2^31 at most.
            const unsigned long long m = magnitude > kSignedMax ? kSignedMax + 1 : magnitude;
            // Two's-complement pattern: "-1" gives 0x100000000 - 1 = 0xFFFFFFFF, and "-5000000000"
            // is held at 2^31 and gives 0x80000000.
            value = (0x100000000ull - m) & kUnsignedMax;
        } else {
            refused = true;
        }
    } else if (mode == 0 || mode == 1) {
        value = magnitude > kSignedMax ? kSignedMax : magnitude;
    } else if (mode == 2) {
        value = magnitude > kUnsignedMax ? kUnsignedMax : magnitude;
    } else if (mode == 3 && magnitude <= kUnsignedMax) {
        value = magnitude;
    } else {
        refused = true;
    }
    if (refused) {
        apiErrorPut(kBadContent, "Invalid Parameter : line=%s, flag=%d", line, mode);
        return kBadContent;
    }
    *out = static_cast<unsigned long>(value);
    return 0;
}
