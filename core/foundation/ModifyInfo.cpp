// Key-value settings files of the home directory.
#include "core/foundation/ModifyInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/foundation/HomeDir.h"
#include "core/foundation/ThreadLock.h"

namespace {

// Accepts space through '}', so a control character or '~' makes copyItem refuse the whole item.
bool isItemChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x20 && u <= 0x7D;
}

// Copies text[0..length) into out (size bytes) when it is 1..size-1 characters
// of 0x20..0x7D; else clears out and gives 261.
int copyItem(char *out, const char *text, size_t length, int size) {
    if (out == nullptr || size <= 0) {
        return 261;
    }
    // Clearing before any check leaves out as an empty text on every failure path below.
    std::memset(out, 0, static_cast<size_t>(size));
    // The terminator needs the last byte. With size 8, items of 1 to 7 characters are accepted,
    // while 0 or 8 characters give 261.
    if (length == 0 || length > static_cast<size_t>(size - 1)) {
        return 261;
    }
    for (size_t i = 0; i < length; ++i) {
        if (!isItemChar(text[i])) {
            return 261;
        }
    }
    std::memcpy(out, text, length);
    return 0;
}

}  // namespace

ModifyInfoConverter *ModifyInfoConverter::create() {
    ModifyInfoConverter *reader = new (std::nothrow) ModifyInfoConverter();
    null_check(reader);
    return reader;
}

ModifyInfoConverter::~ModifyInfoConverter() = default;

// Empty lines are skipped. A line that readLine reports as truncated counts as an error rather
// than a line, so an over-long setting is never used in part.
ModifyInfoConverter::LineRead ModifyInfoConverter::nextLine(char *buf, int size) {
    for (;;) {
        if (readLine(buf, size) == 0) {
            return isTruncated() ? LineRead::kError : LineRead::kLine;
        }
        if (isEmptyLine()) {
            continue;
        }
        // Neither a line nor an empty one: the end of the file or a read error.
        if (file == nullptr || failed() || ferror(file)) {
            return LineRead::kError;
        }
        return LineRead::kEnd;
    }
}

// Callers of this form cannot tell the end of the file from a read error; both give 261.
int ModifyInfoConverter::readModifyLine(char *buf, int size) {
    return nextLine(buf, size) == LineRead::kLine ? 0 : 261;
}

// The value is everything after the first '='. For example, "ab=c=d" gives "c=d". A line without
// '=' clears value and gives 261.
int ModifyInfoConverter::readModifyItem(char *value, const char *line, int size) {
    const char *eq = line != nullptr ? std::strchr(line, '=') : nullptr;
    if (eq == nullptr) {
        copyItem(value, "", 0, size);
        return 261;
    }
    return copyItem(value, eq + 1, std::strlen(eq + 1), size);
}

// The key is the text before the first '='. A line starting with '=' has a key of length 0, so
// copyItem returns 261.
int ModifyInfoConverter::readModifyItem2(char *key, const char *line, int size) {
    const char *eq = line != nullptr ? std::strchr(line, '=') : nullptr;
    if (eq == nullptr) {
        copyItem(key, "", 0, size);
        return 261;
    }
    return copyItem(key, line, static_cast<size_t>(eq - line), size);
}

// Any nonzero result from openFile becomes 260. A missing home directory gives 268.
int ModifyInfoConverter::openHomeFile(const char *file) {
    char *full = createFullName(file);
    if (full == nullptr) {
        return 268;
    }
    int rc = openFile(full, 3);
    // The stream is open; the parser must not keep the path we free here.
    path = nullptr;
    std::free(full);
    return rc == 0 ? 0 : 260;
}

// Reads the whole file even after a match, so that a second "key=" line is caught as an error
// (261). A key that is absent gives 278. value is cleared on entry and again on any nonzero
// result.
int ModifyInfoConverter::getModifyInfo(const char *file, const char *key, int size, char *value) {
    if (value == nullptr || size <= 0) {
        return 261;
    }
    std::memset(value, 0, static_cast<size_t>(size));
    if (file == nullptr || key == nullptr) {
        return 261;
    }
    int rc = openHomeFile(file);
    if (rc != 0) {
        return rc;
    }
    // The '=' in the prefix keeps key "ab" from matching the line "abc=1".
    const std::string prefix = std::string(key) + "=";
    char line[kModifyLineSize];
    bool found = false;
    for (;;) {
        LineRead r = nextLine(line, sizeof line);
        if (r == LineRead::kEnd) {
            break;
        }
        if (r == LineRead::kError) {
            rc = 261;
            break;
        }
        if (std::strncmp(line, prefix.c_str(), prefix.size()) != 0) {
            continue;
        }
        if (found) {
            rc = 261;  // the key twice
            break;
        }
        found = true;
        rc = readModifyItem(value, line, size);
        if (rc != 0) {
            break;
        }
    }
    close();
    if (rc == 0 && !found) {
        rc = 278;
    }
    if (rc != 0) {
        std::memset(value, 0, static_cast<size_t>(size));
    }
    return rc;
}

int ModifyInfoConverter::getModifyInfo2(const char *file, QVLabel *labels, int *count) {
    if (labels == nullptr || count == nullptr) {
        return 261;
    }
    *count = 0;
    // A NULL file skips reading but still passes through the clearing below, leaving count at 0.
    int rc = file != nullptr ? openHomeFile(file) : 261;
    int stored = 0;
    if (rc == 0) {
        char line[kModifyLineSize];
        char key[kModifyLineSize];
        char value[kModifyLineSize];
        for (;;) {
            LineRead r = nextLine(line, sizeof line);
            if (r == LineRead::kEnd) {
                break;
            }
            if (r == LineRead::kError) {
                rc = 261;
                break;
            }
            if (std::strchr(line, '=') == nullptr) {
                continue;
            }
            // A line with '=' but an empty or badly formed side ends the whole read with 261, and
            // everything already stored is discarded.
            if (readModifyItem2(key, line, sizeof key) != 0 ||
                readModifyItem(value, line, sizeof value) != 0) {
                rc = 261;
                break;
            }
            const char *pair[2] = {key, value};
            // Pairs longer than 7 characters on either side, or rejected by fieldNameCheck, are
            // skipped silently rather than treated as errors.
            if (std::strlen(key) > 7 || std::strlen(value) > 7 ||
                FileParser::fieldNameCheck(pair, 2) != 0) {
                continue;
            }
            // Once kMaxModifyLabels pairs are stored, reading stops, so later lines cannot cause
            // an error.
            if (stored == kMaxModifyLabels) {
                break;
            }
            // Zeroing the entry first supplies the terminators, since the copies below do not
            // include one.
            std::memset(&labels[stored], 0, sizeof labels[stored]);
            std::memcpy(labels[stored].oldlabel, key, std::strlen(key));
            std::memcpy(labels[stored].newlabel, value, std::strlen(value));
            ++stored;
        }
        close();
        if (rc == 0 && stored == 0) {
            rc = 278;
        }
    }
    if (rc != 0) {
        // Clears kMaxModifyLabels entries whatever was stored, so labels must always have room for
        // that many.
        std::memset(labels, 0, sizeof(QVLabel) * kMaxModifyLabels);
        stored = 0;
    }
    *count = stored;
    return rc;
}
