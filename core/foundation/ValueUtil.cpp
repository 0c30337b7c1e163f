// Character-set checks, blank trimming, small values and capacity conversions.
#include "core/foundation/ValueUtil.h"

#include <climits>
#include <cstring>

#include "core/foundation/Log.h"

namespace {

// Only the ASCII ranges count, whatever the locale, so a byte above 0x7F is never taken for a
// letter or digit.
bool isAsciiAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// 1 when every byte of text is an ASCII letter or digit or one of extra.
int allCharsIn(const char *text, const char *extra) {
    // A NULL text gives 0, so every checker built on this one refuses NULL.
    if (text == nullptr) {
        return 0;
    }
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0';
         ++p) {
        if (isAsciiAlnum(*p)) {
            continue;
        }
        // A byte above 0x7F fails before extra is searched, so it is refused even when extra holds
        // it. The loop stops at the NUL, so strchr is never asked for the terminator, which it
        // would always find.
        if (*p > 0x7F || strchr(extra, *p) == nullptr) {
            return 0;
        }
    }
    return 1;
}

// Bounds of text without its leading and trailing blanks; false when nothing remains.
bool trimmedRange(const char *text, const char **start, size_t *len) {
    // Only the blank ' ' is trimmed, not tabs or line feeds. For example, "  ab " gives start at
    // "ab " and len 2.
    const char *b = text;
    while (*b == ' ') {
        b++;
    }
    const char *e = b + strlen(b);
    while (e > b && e[-1] == ' ') {
        e--;
    }
    *start = b;
    *len = static_cast<size_t>(e - b);
    // Returns false for an empty or all-blank text; callers then leave their output as it was.
    return e > b;
}

// These are counts of 512-byte blocks per unit: 1 KB is 2 blocks, 1 MB is 2048 and 1 GB is
// 2097152. The 0 of an unknown code is refused by every caller.
unsigned long unitFactor(int unit) {
    switch (unit) {
        case SIZE_UNIT_BLOCK:
            return 1;
        case SIZE_UNIT_KB:
            return 2;
        case SIZE_UNIT_MB:
            return 2048;
        case SIZE_UNIT_GB:
            return 2097152;
        default:
            return 0;
    }
}

int trimInto(const char *text, int size, char *out, int resultWhenBlank) {
    if (text == nullptr || out == nullptr) {
        return 0;
    }
    const char *start;
    size_t len;
    if (!trimmedRange(text, &start, &len)) {
        return resultWhenBlank;
    }
    // There must be room for the trimmed bytes plus the NUL. For example, len 5 fails with size 5
    // and fits with size 6; out is untouched on failure.
    if (size <= 0 || len + 1 > static_cast<size_t>(size)) {
        return 0;
    }
    // memmove, not memcpy, because out may be the same buffer as text.
    memmove(out, start, len);
    out[len] = '\0';
    return 1;
}

}  // namespace

int is_al_num(const char *text) { return allCharsIn(text, "-_"); }

int is_al_num_plus(const char *text) {
    if (!allCharsIn(text, " -.@_")) {
        return 0;
    }
    size_t len = strlen(text);
    // text is not NULL here, since allCharsIn returned 1. The blanks allowed inside must not stand
    // at either end: "a b" passes and " ab" fails.
    if (len > 0 && (text[0] == ' ' || text[len - 1] == ' ')) {
        return 0;
    }
    return 1;
}

int is_al_num_plus_account_user(const char *text) {
    return allCharsIn(text, "!#$%&'*+-./=?@^_`{|}~");
}

int is_al_num_plus_account_passwd(const char *text) {
    if (text == nullptr) {
        return 0;
    }
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0';
         ++p) {
        // The range 0x21..0x7E leaves out the blank, control bytes, DEL and every byte above 0x7F.
        if (*p < 0x21 || *p > 0x7E) {
            return 0;
        }
    }
    return 1;
}

int checkCharLen(const char *text, int min, int max) {
    // shown only gives the error line something to print; a NULL text still fails.
    const char *shown = text != nullptr ? text : "";
    long long len = static_cast<long long>(strlen(shown));
    if (text == nullptr || len < min || len > max) {
        apiErrorPut(-1, "Invalid Character Length : Char = '%s' Length = %d", shown,
                    static_cast<int>(len));
        return -1;
    }
    return 0;
}

int checkCharCode(const char *text, int n, int lo, int hi) {
    if (text == nullptr) {
        return -1;
    }
    for (int i = 0; i < n && text[i] != '\0'; i++) {
        // Through signed char, a byte above 0x7F turns negative (0xE3 becomes -29), so it fails
        // any range with lo of 0 or more.
        int c = static_cast<signed char>(text[i]);
        if (c < lo || c > hi) {
            // The reported position counts from 1.
            apiErrorPut(-1, "Invalid Character Code : Char = '%s' NGPosition = %d", text, i + 1);
            return -1;
        }
    }
    return 0;
}

int checkNGChar(const char *text, int n, const char *forbidden) {
    if (text == nullptr) {
        return -1;
    }
    // A NULL list forbids nothing.
    if (forbidden == nullptr) {
        return 0;
    }
    for (int i = 0; i < n && text[i] != '\0'; i++) {
        if (strchr(forbidden, text[i]) != nullptr) {
            apiErrorPut(-1, "Invalid Character Code : Char = '%s' NGPosition = %d", text, i + 1);
            return -1;
        }
    }
    return 0;
}

int checkChar(const char *text, int min, int max, const char *forbidden, int lo, int hi) {
    if (checkCharLen(text, min, max) != 0) {
        return -1;
    }
    // strlen runs only after checkCharLen has passed, which means text is not NULL.
    int len = static_cast<int>(strlen(text));
    if (checkCharCode(text, len, lo, hi) != 0) {
        return -1;
    }
    return checkNGChar(text, len, forbidden);
}

int Cutspace(char *text) {
    if (text == nullptr) {
        return 0;
    }
    const char *start;
    size_t len;
    if (!trimmedRange(text, &start, &len)) {
        return 0;
    }
    // Trims in place: the kept bytes move to the front and the NUL follows them.
    memmove(text, start, len);
    text[len] = '\0';
    return 1;
}

int CutspaceUnlimited(const char *text, int size, char *out) {
    return trimInto(text, size, out, 0);
}

int CutspaceUnlimited_Blank_OK(const char *text, int size, char *out) {
    return trimInto(text, size, out, 1);
}

int isBackAndForthSpace(const char *text) {
    if (text == nullptr) {
        return 0;
    }
    size_t len = strlen(text);
    if (len == 0) {
        return 1;
    }
    // A single " " is both first and last, so it gives 0, while "a" gives 1.
    return text[0] != ' ' && text[len - 1] != ' ' ? 1 : 0;
}

int isBackAndForthSpace_Blank_NG(const char *text) {
    // Unlike isBackAndForthSpace, an empty text gives 0 here.
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    return isBackAndForthSpace(text);
}

long getSmallValue_Signed(long a, long b) { return a < b ? a : b; }

unsigned long getSmallValue_Unsigned(unsigned long a, unsigned long b) { return a < b ? a : b; }

int sizetoblocks(int unit, unsigned long n, unsigned long *blocks) {
    unsigned long factor = unitFactor(unit);
    if (factor == 0 || blocks == nullptr) {
        return 0;
    }
    // Indexed by unit code; each limit times its factor is 2^32. For example, MB with n = 2^21 - 1
    // gives 2^32 - 2048 blocks. The block entry is never read, because SIZE_UNIT_BLOCK skips the
    // test.
    static const unsigned long kLimit[] = {ULONG_MAX, 1UL << 31, 1UL << 21, 2048};
    // factor was nonzero, so unit is 0..3 and the kLimit index is in range.
    if (unit != SIZE_UNIT_BLOCK && n >= kLimit[unit]) {
        return 0;
    }
    *blocks = n * factor;
    return 1;
}

int blockstosize(int unit, unsigned long blocks, unsigned long *n) {
    unsigned long factor = unitFactor(unit);
    // The division truncates: 3000 blocks in MB gives n = 1.
    if (factor == 0 || blocks == 0 || n == nullptr) {
        return 0;
    }
    *n = blocks / factor;
    return 1;
}

int str2size(const char *text, int *unit, unsigned long *n) {
    if (text == nullptr || unit == nullptr || n == nullptr) {
        return 0;
    }
    const char *p = text;
    // The first byte must be a digit, so a sign, a blank or an empty text fails.
    if (*p < '0' || *p > '9') {
        return 0;
    }
    unsigned long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        unsigned long digit = static_cast<unsigned long>(*p - '0');
        // This accepts the digit only while value * 10 + digit stays within ULONG_MAX.
        if (value > (ULONG_MAX - digit) / 10) {
            return 0;
        }
        value = value * 10 + digit;
    }
    int code = SIZE_UNIT_BLOCK;
    switch (*p) {
        case '\0':
            break;
        case 'K':
        case 'k':
            code = SIZE_UNIT_KB;
            break;
        case 'M':
        case 'm':
            code = SIZE_UNIT_MB;
            break;
        case 'G':
        case 'g':
            code = SIZE_UNIT_GB;
            break;
        default:
            return 0;
    }
    // The unit letter must be the last byte: "10K" passes and "10KB" fails.
    if (code != SIZE_UNIT_BLOCK && p[1] != '\0') {
        return 0;
    }
    *unit = code;
    *n = value;
    return 1;
}

int str2blocks(const char *text, unsigned long *blocks) {
    if (text == nullptr || text[0] == '\0' || blocks == nullptr) {
        return 0;
    }
    int unit;
    unsigned long n;
    if (!str2size(text, &unit, &n)) {
        return 0;
    }
    unsigned long factor = unitFactor(unit);
    // "0K" fails, while a plain "0" gives 0 blocks.
    if (unit != SIZE_UNIT_BLOCK && n == 0) {
        return 0;
    }
    // The product is bounded by ULONG_MAX, not by the limits of sizetoblocks.
    if (n > ULONG_MAX / factor) {
        return 0;
    }
    *blocks = n * factor;
    return 1;
}
