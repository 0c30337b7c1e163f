// Bounded scans of configuration-list values: the value and name texts of a
// line are at most 256 characters, and the words and numbers taken from them
// are scanned into 257-byte temporaries and range-checked before anything is
// copied into a record field. Shared by every configuration-list reader.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGLINESCAN_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGLINESCAN_H

#include <cstddef>

#include "features/common/ItemLine.h"

namespace configscan {

// A word buffer: 256 characters and the NUL.
using Word = char[kItemTextSize];

// Copies src without its leading and trailing blanks into dst (dstSize
// bytes, always terminated; a longer text is cut at dstSize - 1). Empty or
// blank input gives the empty text. Returns 0.
int delspace(const char *src, char *dst, std::size_t dstSize);

// True when text holds exactly count blank-separated decimal numbers (an
// optional sign, then digits) and nothing else, each within the range of
// int; the numbers go to out[0 .. count - 1]. A number that does not fit
// (such as 99999999999) fails the scan.
bool readNumbers(const char *text, int *out, int count);

// True when text holds exactly count blank-separated words and nothing else;
// the words go to out[0 .. count - 1].
bool readWords(const char *text, Word *out, int count);

// True when text has exactly n characters (measured within n + 1).
bool hasLength(const char *text, std::size_t n);

// True when the n characters of text are all '0'.
bool allZero(const char *text, std::size_t n);

// Copies the text into a field of N bytes, cut at N - 1, terminated.
template <std::size_t N>
void copyField(char (&field)[N], const char *text) {
    std::size_t i = 0;
    for (; i + 1 < N && text[i] != '\0'; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
        field[i] = '\0';
}

}  // namespace configscan

#endif
