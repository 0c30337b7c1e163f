/*
 * Reads one port's section of a host-permission file into FibreInformationPermission entries.
 * fibre_info_permission_import scans for the section header, readHostPermissionEntries parses each
 * later line until end of file or the next bracketed line, and checkDuplicateHostNames then
 * rejects repeated port names. readPermissionLine supplies cleaned lines, splitFields breaks them
 * at blanks, and parseLunBitmap turns a LUN list into one bit per LU. FileCloser closes the file
 * on every return.
 */
#include "features/host/HostPermissionImport.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/RegularFile.h"

namespace {

constexpr int kNameLength = 16;
constexpr int kAddressLength = 6;
constexpr int kLuPrefix = 4;  // "LUN" and one character
constexpr int kMaxFields = 5;
constexpr char kNoAddress[] = "000000";

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

bool beginsWithLUN(const char *field) {
    return std::strncmp(field, "LUN", 3) == 0;
}

// Splits line at blanks into at most max fields (the blanks become NULs);
// the number of fields, max + 1 when there are more.
int splitFields(char *line, char **fields, int max) {
    int n = 0;
    char *p = line;
    while (true) {
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            return n;
        }
        // With max 4, a five-field line returns 5 and leaves the fifth field unsplit; the caller
        // treats that as too many fields.
        if (n == max) {
            return max + 1;
        }
        fields[n++] = p;
        while (*p != '\0' && *p != ' ') {
            ++p;
        }
        if (*p == ' ') {
            *p++ = '\0';
        }
    }
}

// Copies exactly length bytes and terminates, so dst needs length + 1 bytes and src must be at
// least length long, which callers check with strlen first.
void copyField(char *dst, const char *src, int length) {
    std::memcpy(dst, src, static_cast<size_t>(length));
    dst[length] = '\0';
}

}  // namespace

// The first four characters are skipped unread; the rest is a comma list of numbers or a-b ranges.
// With a limit of 8, "LUN:0-3,7" sets LUs 0 to 3 and 7, giving byte 0 = 0xF1.
int parseLunBitmap(unsigned char *bitmap, const char *field, int maxLU) {
    if (bitmap == nullptr || field == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const int limit = maxLU < 0 ? 0 : (maxLU > kLunBitmapLUs ? kLunBitmapLUs : maxLU);
    if (strnlen(field, kLuPrefix) < static_cast<size_t>(kLuPrefix)) {
        return QV_ERR_FILE_CONTENT;
    }
    bool flags[kLunBitmapLUs] = {};
    bool have = false;     // a number is being read
    bool pending = false;  // a range start waits for its end
    int current = 0;
    int start = 0;
    // Ends the item at a comma or the end of the list.
    auto endItem = [&]() {
        // Fails on an empty item (a leading, doubled or trailing comma, or an empty list) and on a
        // reversed range such as 5-3.
        if (!have || (pending && current < start)) {
            return false;
        }
        for (int n = pending ? start : current; n <= current; ++n) {
            flags[n] = true;
        }
        have = pending = false;
        current = 0;
        return true;
    };
    for (const char *p = field + kLuPrefix; *p != '\0'; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9') {
            // Refused as soon as it reaches the limit, so it never overflows.
            current = current * 10 + (ch - '0');
            have = true;
            // A number equal to the limit is refused, so LUs run 0 to limit - 1 and flags is never
            // indexed past its end.
            if (current >= limit) {
                return QV_ERR_FILE_CONTENT;
            }
        } else if (ch == '-') {
            if (!have || pending) {
                return QV_ERR_FILE_CONTENT;
            }
            start = current;
            pending = true;
            have = false;
            current = 0;
        } else if (ch == ',') {
            if (!endItem()) {
                return QV_ERR_FILE_CONTENT;
            }
        } else {
            return QV_ERR_FILE_CONTENT;
        }
    }
    if (!endItem()) {
        return QV_ERR_FILE_CONTENT;
    }
    // The bitmap is touched only after the whole field has parsed, so a refused field leaves it
    // unchanged; LU n is bit 0x80 >> (n % 8) of byte n / 8.
    std::memset(bitmap, 0, QV_FIBRE_BITMAP);
    for (int n = 0; n < kLunBitmapLUs; ++n) {
        if (flags[n]) {
            bitmap[n / 8] = static_cast<unsigned char>(bitmap[n / 8] | (0x80 >> (n % 8)));
        }
    }
    return 0;
}

// Returns 0 with a non-empty line, -1 at end of file, or QV_ERR_FILE_CONTENT. With size 6, abc and
// a newline pass (n = 4), while abcd and a newline give n = 5 and are refused.
int readPermissionLine(FILE *file, char *line, int size) {
    if (file == nullptr || line == nullptr || size < 3) {
        return QV_ERR_FILE_CONTENT;
    }
    while (true) {
        // One physical line, newline kept, at most size - 2 characters: a
        // longer line or a NUL byte anywhere in it is bad content.
        int n = 0;
        int c = EOF;
        while (n < size - 1 && (c = std::getc(file)) != EOF) {
            if (c == '\0') {
                return QV_ERR_FILE_CONTENT;
            }
            line[n++] = static_cast<char>(c);
            if (c == '\n') {
                break;
            }
        }
        line[n] = '\0';
        // n is 0 only at end of file: an empty line still holds its newline and, once cut, loops
        // on to the next line.
        if (n == 0) {
            return -1;
        }
        if (n > size - 2) {
            return QV_ERR_FILE_CONTENT;
        }
        for (char *p = line; *p != '\0'; ++p) {
            if (*p == '\t') {
                *p = ' ';
            }
        }
        // Text from the first CR, LF or ';' onward is dropped, so ';' starts a comment; a line of
        // blanks survives and the caller skips it.
        line[std::strcspn(line, "\n\r;")] = '\0';
        if (line[0] != '\0') {
            return 0;
        }
    }
}

int readHostPermissionEntries(FILE *file, FibreInformationPermission *entries, int *count,
                              int modelType, int maxLU) {
    if (entries == nullptr || count == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const int limit = modelType == QV_TYPE_RE500 ? QV_FIBRE_PERMISSIONS : 32;
    int n = 0;
    int rc = 0;
    char line[kPermissionLineBuffer];
    while (true) {
        rc = readPermissionLine(file, line, sizeof line);
        // A line starting with '[' ends the section and is consumed; with blanks before the '[' it
        // is parsed as an entry line instead.
        if (rc == -1 || (rc == 0 && line[0] == '[')) {
            rc = 0;
            break;
        }
        if (rc != 0) {
            break;
        }
        char *fields[kMaxFields] = {};
        const int nf = splitFields(line, fields, kMaxFields - 1);
        if (nf == 0) {
            continue;  // only blanks
        }
        if (nf >= kMaxFields || n == limit || nf < 2 || std::strlen(fields[0]) != kNameLength ||
            std::strlen(fields[1]) != kNameLength) {
            rc = QV_ERR_FILE_CONTENT;
            break;
        }
        FibreInformationPermission &e = entries[n];
        copyField(e.node_name, fields[0], kNameLength);
        copyField(e.port_name, fields[1], kNameLength);
        const char *luField = nullptr;
        if (nf == 2) {
            copyField(e.n_port_id, kNoAddress, kAddressLength);
        } else if (beginsWithLUN(fields[2])) {
            if (nf == 4) {
                rc = QV_ERR_FILE_CONTENT;
                break;
            }
            copyField(e.n_port_id, kNoAddress, kAddressLength);
            luField = fields[2];
        } else {
            if (std::strlen(fields[2]) != kAddressLength) {
                rc = QV_ERR_FILE_CONTENT;
                break;
            }
            copyField(e.n_port_id, fields[2], kAddressLength);
            luField = nf == 4 ? fields[3] : nullptr;
        }
        if (luField == nullptr) {
            std::memset(e.lun_security_bitmap, 0, sizeof e.lun_security_bitmap);
            ++n;
            continue;
        }
        if (!beginsWithLUN(luField)) {
            rc = QV_ERR_FILE_CONTENT;
            break;
        }
        rc = parseLunBitmap(e.lun_security_bitmap, luField, maxLU);
        if (rc != 0) {
            break;
        }
        ++n;
    }
    *count = n;
    // count reports only entries completed before any failure; the failing slot may hold partly
    // copied names but is not counted.
    return rc;
}

int checkDuplicateHostNames(const FibreInformationPermission *entries, int count) {
    if (entries == nullptr) {
        return count > 0 ? QV_ERR_INVALID_PARAMETER : 0;
    }
    // count is clamped to 0 through QV_FIBRE_PERMISSIONS; port names are compared over their 16
    // characters ignoring case, and node names are not compared.
    const int n = count < 0 ? 0 : (count > QV_FIBRE_PERMISSIONS ? QV_FIBRE_PERMISSIONS : count);
    for (int i = 0; i < n; ++i) {
        for (int k = i + 1; k < n; ++k) {
            bool same = true;
            for (int j = 0; j < kNameLength && same; ++j) {
                const unsigned char a = static_cast<unsigned char>(entries[i].port_name[j]);
                const unsigned char b = static_cast<unsigned char>(entries[k].port_name[j]);
                same = std::toupper(a) == std::toupper(b);
            }
            if (same) {
                return QV_ERR_FILE_CONTENT;
            }
        }
    }
    return 0;
}

int fibre_info_permission_import(const char *file, int ctl, int port, int *count,
                                 FibreInformationPermission *entries, int modelType, int maxLU) {
    if (file == nullptr || count == nullptr || entries == nullptr || !isPermissionPort(port)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    *count = 0;
    char header[64];
    // For ctl 0 and port 1 the header is [CTL0 PORTB Host Permission]; the match is a prefix test,
    // so text after it on the same line is allowed.
    std::snprintf(header, sizeof header, "[CTL%d PORT%c Host Permission]", ctl,
                  static_cast<char>('A' + port));
    const size_t headerLength = std::strlen(header);

    std::unique_ptr<FILE, FileCloser> in(fopenRegularFile(file));
    if (!in) {
        return QV_ERR_FILE_OPEN;
    }
    char line[kPermissionLineBuffer];
    while (true) {
        const int rc = readPermissionLine(in.get(), line, sizeof line);
        if (rc == -1) {
            return 0;  // no section for the port
        }
        if (rc != 0) {
            return rc;
        }
        if (std::strncmp(line, header, headerLength) == 0) {
            break;
        }
    }
    int rc = readHostPermissionEntries(in.get(), entries, count, modelType, maxLU);
    if (rc == 0) {
        rc = checkDuplicateHostNames(entries, *count);
    }
    return rc;
}
