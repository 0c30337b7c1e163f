// Texts handed in by callers are measured within their limit plus one and
// shown in messages at most to their limit, so a text without a NUL within its
// limit is refused by its length check and never read past (a name at the end
// of a readable page must not make a message read the page after it).
#ifndef BRELMOX_CORE_FOUNDATION_CALLERTEXT_H
#define BRELMOX_CORE_FOUNDATION_CALLERTEXT_H

#include <cstddef>
#include <cstring>

// Length of text counted no further than limit + 1 characters: a result above
// limit means "too long" (or not terminated within the limit); 0 for NULL.
inline size_t callerTextLength(const char *text, size_t limit) {
    return text != nullptr ? strnlen(text, limit + 1) : 0;
}

// True when text (not NULL) ends within limit characters.
inline bool callerTextFits(const char *text, size_t limit) {
    return text != nullptr && callerTextLength(text, limit) <= limit;
}

// Copies text into a field of size bytes (size above 0): at most size - 1
// characters, the rest of the field zero, so the field is always terminated.
inline void copyText(char *field, size_t size, const char *text) {
    size_t n = text != nullptr ? strnlen(text, size - 1) : 0;
    std::memcpy(field, text != nullptr ? text : "", n);
    std::memset(field + n, 0, size - n);
}

// At most Limit characters of a caller's text, terminated, for a message:
//   apiErrorPut(4, "... name = %s", ShownText<64>(name).text);
// NULL shows as the empty text.
template <size_t Limit>
struct ShownText {
    char text[Limit + 1];
    explicit ShownText(const char *from) {
        size_t n = from != nullptr ? strnlen(from, Limit) : 0;
        if (n > 0) {
            std::memcpy(text, from, n);
        }
        text[n] = '\0';
    }
};

// A unit name as messages show it (names are at most 64 characters).
using ShownName = ShownText<64>;

#endif
