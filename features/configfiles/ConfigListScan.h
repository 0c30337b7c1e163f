// Counting scans of configuration-list values, beside the exact scans of
// ConfigLineScan.h: the QV700 reader's messages name how many fields a value
// held, as the formats "%d %c", "%d %d %c" and "%s %c" count them (-1 for a
// value of blanks only). Bounded: nothing is read past the value, and a
// number beyond the int range reads as INT_MAX or INT_MIN, which every range
// check refuses.
#ifndef BRELMOX_FEATURES_CONFIGFILES_CONFIGLISTSCAN_H
#define BRELMOX_FEATURES_CONFIGFILES_CONFIGLISTSCAN_H

#include <cstddef>

namespace configscan {

// Up to `count` (1 or 2) decimal numbers into out, then one more field when
// anything but blanks follows: the number of fields the format would fill.
int countNumbers(const char *value, int *out, int count);
// The first word (up to wordSize - 1 characters kept) and one more field
// when another word follows: "%s %c".
int countWords(const char *value, char *word, std::size_t wordSize);

}  // namespace configscan

#endif
