// Counting scans of configuration-list values.
#include "features/configfiles/ConfigListScan.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace configscan {

namespace {

// isspace for the byte: below 0x80 the blanks are the same in every locale
// (and need no library call), above it the locale decides.
bool blank(unsigned char c) {
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return std::isspace(c) != 0;
}

bool digit(unsigned char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

const char *skipBlanks(const char *s) {
    while (*s != '\0' && blank(static_cast<unsigned char>(*s)))
        ++s;
    return s;
}

// One decimal number ("[+-]digits") at s: true and *end past it.
bool readNumber(const char *s, int *out, const char **end) {
    const char *p = s;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!digit(static_cast<unsigned char>(*p)))
        return false;
    long long v = 0;
    while (digit(static_cast<unsigned char>(*p))) {
        if (v <= INT_MAX)
            v = v * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        v = -v;
    *out = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    *end = p;
    return true;
}

}  // namespace

int countNumbers(const char *value, int *out, int count) {
    const char *s = skipBlanks(value);
    if (*s == '\0')
        return -1;
    int fields = 0;
    while (fields < count) {
        s = skipBlanks(s);
        if (*s == '\0')
            return fields;
        const char *end = nullptr;
        if (!readNumber(s, &out[fields], &end))
            return fields;
        ++fields;
        s = end;
    }
    return *skipBlanks(s) != '\0' ? fields + 1 : fields;
}

int countWords(const char *value, char *word, std::size_t wordSize) {
    const char *s = skipBlanks(value);
    word[0] = '\0';
    if (*s == '\0')
        return -1;
    std::size_t n = 0;
    while (s[n] != '\0' && !blank(static_cast<unsigned char>(s[n])))
        ++n;
    const std::size_t kept = n < wordSize ? n : wordSize - 1;
    std::memcpy(word, s, kept);
    word[kept] = '\0';
    return *skipBlanks(s + n) != '\0' ? 2 : 1;
}

}  // namespace configscan
