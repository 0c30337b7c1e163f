#include "bridge/kit/Text.h"

#include <cmath>
#include <cstdint>

namespace brelmoxj {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid modified UTF-8 sequence at s (n bytes left), 0 when none is.
std::size_t sequenceAt(const unsigned char *s, std::size_t n, char16_t *unit) {
    unsigned char c = s[0];
    if (c >= 0x01 && c < 0x80) {
        *unit = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0 && n >= 2 && continuation(s[1])) {
        unsigned v = ((c & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        if (v < 0x80 && v != 0) return 0; // overlong (only the NUL may be written long)
        *unit = static_cast<char16_t>(v);
        return 2;
    }
    if ((c & 0xF0) == 0xE0 && n >= 3 && continuation(s[1]) && continuation(s[2])) {
        unsigned v = ((c & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        if (v < 0x800) return 0;
        *unit = static_cast<char16_t>(v);
        return 3;
    }
    return 0;
}

bool highSurrogateLead(const unsigned char *s) {
    // ED A0-AF xx encodes U+D800-DBFF in modified UTF-8.
    return s[0] == 0xED && (s[1] & 0xF0) == 0xA0;
}
} // namespace

std::size_t cutModifiedUtf8(const char *text, std::size_t n, std::size_t max) {
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    std::size_t at = 0;
    while (at < n && s[at] != 0) {
        std::size_t len = 1;
        if ((s[at] & 0xE0) == 0xC0) len = 2;
        else if ((s[at] & 0xF0) == 0xE0) len = 3;
        if (at + len > n) break; // a truncated sequence is not copied
        std::size_t whole = len;
        if (len == 3 && highSurrogateLead(s + at) && at + 6 <= n && s[at + 3] == 0xED &&
            (s[at + 4] & 0xF0) == 0xB0)
            whole = 6; // a surrogate pair is one character
        if (at + whole > max) break;
        at += whole;
    }
    return at;
}

std::size_t decodeFieldText(const unsigned char *field, std::size_t n, char16_t *out) {
    std::size_t end = 0;
    while (end < n && field[end] != 0) ++end;
    std::size_t count = 0;
    for (std::size_t at = 0; at < end;) {
        char16_t unit = 0;
        std::size_t len = sequenceAt(field + at, end - at, &unit);
        if (len == 0) {
            unit = field[at]; // not modified UTF-8: the byte's own character
            len = 1;
        }
        out[count++] = unit;
        at += len;
    }
    return count;
}

short hundredthsOf(double value) {
    // Truncated toward zero, except that a product within rounding error of a whole
    // number is that number: 5.02 (read from the short 502) times 100 is
    // 501.99999999999994 and must give 502 back, not 501.
    double product = value * 100.0;
    double nearest = std::round(product);
    double scaled = std::fabs(product - nearest) < 1e-7 ? nearest : std::trunc(product);
    // NaN is 0 and a value beyond the int range the nearest int (a plain conversion of
    // either is undefined), before the cut to 16 bits.
    std::int64_t whole;
    if (!(scaled == scaled)) whole = 0;
    else if (scaled >= 2147483647.0) whole = 2147483647;
    else if (scaled <= -2147483648.0) whole = -2147483647 - 1;
    else whole = static_cast<std::int64_t>(scaled);
    return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFF));
}

} // namespace brelmoxj
