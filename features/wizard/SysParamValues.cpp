// The text value forms of the system-parameter list (SysParamValues.h).
#include "features/wizard/SysParamValues.h"

#include <cstring>

namespace sysparam {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for any non-hexadecimal character; the callers use that to stop a scan or refuse a
// row.
int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Printable ASCII without the space: 0x21 to 0x7E.
bool isPrintableWordChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F;
}

}  // namespace

bool isSerialNumber(const char *value) {
    if (strlen(value) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!isDigit(value[i]))
            return false;
    }
    // "0123" passes; "0000" and "12a4" fail.
    return strcmp(value, "0000") != 0;
}

bool parseManualCapacity(const char *value, unsigned int *out) {
    static const char kPrefix[] = "Manual(";
    const size_t prefix = sizeof kPrefix - 1;
    if (strncmp(value, kPrefix, prefix) != 0)
        return false;
    const char *p = value + prefix;
    unsigned int number = 0;
    int digits = 0;
    // The eighth digit is the last one accepted and a ninth returns false, so the value fits 32
    // bits. "Manual(1F)" gives 31.
    for (; hexValue(*p) >= 0; ++p, ++digits) {
        if (digits == 8)
            return false;
        number = number * 16 + static_cast<unsigned int>(hexValue(*p));
    }
    if (digits == 0 || p[0] != ')' || p[1] != '\0')
        return false;
    *out = number;
    return true;
}

void blankField(char *field, size_t size) {
    memset(field, ' ', size - 1);
    field[size - 1] = '\0';
}

bool copyWord(const char *value, char *field, size_t width) {
    const char *p = value;
    while (isBlank(*p))
        ++p;
    const char *start = p;
    while (*p != '\0' && !isBlank(*p)) {
        if (!isPrintableWordChar(*p))
            return false;
        ++p;
    }
    const size_t length = static_cast<size_t>(p - start);
    while (isBlank(*p))
        ++p;
    // The length test comes after the whole scan, so nothing is copied when the value is refused.
    if (*p != '\0' || length > width)
        return false;
    memcpy(field, start, length);
    return true;
}

bool parseNumber(const char *text, int *out) {
    if (text == nullptr || text[0] == '\0')
        return false;
    int number = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        // A tenth digit is refused, so the number is at most 999999999 and fits an int.
        if (i == 9 || !isDigit(text[i]))
            return false;
        number = number * 10 + (text[i] - '0');
    }
    *out = number;
    return true;
}

bool splitTargetRow(const char *line, TargetRow *row) {
    if (!isDigit(line[0]) || hexValue(line[1]) < 0 || line[2] != ' ')
        return false;
    row->ctl = line[0] - '0';
    // "0A ..." gives controller 0, port 0; "1B ..." gives controller 1, port 1.
    row->port = hexValue(line[1]) - 10;
    // The rest of the line is copied up to 259 characters. Blanks in the copy become NULs so each
    // field pointer ends its own text.
    strncpy(row->buffer, line + 3, sizeof row->buffer - 1);
    row->buffer[sizeof row->buffer - 1] = '\0';
    row->count = 0;
    char *p = row->buffer;
    while (*p != '\0') {
        while (*p == ' ')
            *p++ = '\0';
        if (*p == '\0')
            break;
        // A fifth field fails the whole row.
        if (row->count == 4)
            return false;
        row->field[row->count++] = p;
        while (*p != '\0' && *p != ' ')
            ++p;
    }
    return true;
}

}  // namespace sysparam
