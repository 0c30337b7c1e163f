// Bounded scans of configuration-list values.
#include "features/configfiles/ConfigLineScan.h"

#include <climits>
#include <cstring>

namespace configscan {

namespace {

// Only the space character counts as a blank, so a tab stays part of a word.
const char *skipBlanks(const char *p) {
    while (*p == ' ')
        ++p;
    return p;
}

// One token of text from p (up to a blank or the end) into out; the end of
// the token, or null when there is none or it does not fit.
const char *nextWord(const char *p, Word out) {
    p = skipBlanks(p);
    std::size_t n = 0;
    while (p[n] != '\0' && p[n] != ' ')
        ++n;
    // A token of kItemTextSize characters or more fails, so the NUL always fits in the Word: 256
    // characters fit, 257 do not.
    if (n == 0 || n >= kItemTextSize)
        return nullptr;
    std::memcpy(out, p, n);
    out[n] = '\0';
    return p + n;
}

// A whole word as a decimal int.
bool wordToInt(const char *word, int *out) {
    const char *p = word;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // A sign with no digits after it fails.
    if (*p == '\0')
        return false;
    long long value = 0;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        // The value stops growing just past INT_MAX + 1, so the long long never overflows. INT_MAX
        // + 1 itself is allowed so that "-2147483648" reaches the range check as INT_MIN, while
        // "+2147483648" fails there.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

int delspace(const char *src, char *dst, std::size_t dstSize) {
    if (dst == nullptr || dstSize == 0)
        return 0;
    dst[0] = '\0';
    if (src == nullptr)
        return 0;
    const char *start = skipBlanks(src);
    std::size_t n = std::strlen(start);
    while (n > 0 && start[n - 1] == ' ')
        --n;
    if (n >= dstSize)
        n = dstSize - 1;
    std::memcpy(dst, start, n);
    dst[n] = '\0';
    return 0;
}

bool readWords(const char *text, Word *out, int count) {
    if (text == nullptr)
        return false;
    const char *p = text;
    for (int i = 0; i < count; ++i) {
        p = nextWord(p, out[i]);
        if (p == nullptr)
            return false;
    }
    // Trailing blanks after the last word are allowed; any other text after count words fails the
    // scan.
    return *skipBlanks(p) == '\0';
}

bool readNumbers(const char *text, int *out, int count) {
    // The temporaries hold eight values, so count is limited to 1..8. out is written only after
    // every word converts, so a failed scan leaves out unchanged.
    if (text == nullptr || count <= 0 || count > 8)
        return false;
    Word words[8];
    if (!readWords(text, words, count))
        return false;
    int values[8];
    for (int i = 0; i < count; ++i) {
        if (!wordToInt(words[i], &values[i]))
            return false;
    }
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

bool hasLength(const char *text, std::size_t n) {
    // strnlen reads at most n + 1 bytes, so a longer text fails without being scanned to its end.
    return text != nullptr && strnlen(text, n + 1) == n;
}

// No NUL is checked here, so text must have at least n readable characters, for example after
// hasLength(text, n).
bool allZero(const char *text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != '0')
            return false;
    }
    return true;
}

}  // namespace configscan
