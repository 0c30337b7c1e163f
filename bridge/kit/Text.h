// Texts between Java and C records, without a JVM: where a modified UTF-8 text may be
// cut, and how the bytes of a C field become UTF-16.
#ifndef BRELMOXJ_KIT_TEXT_H
#define BRELMOXJ_KIT_TEXT_H

#include <cstddef>

namespace brelmoxj {

// Buffer sizes of String arguments: a unit name holds at most 64 bytes, a path or
// file name at most 1,023, other texts 1,023 or 2,047 (cut).
constexpr std::size_t kUnitNameBuffer = 65;
constexpr std::size_t kPathBuffer = 1024;
constexpr std::size_t kTextBuffer = 1024;
constexpr std::size_t kLongTextBuffer = 2048;

// Length of the part of the modified UTF-8 text s (n bytes) that fits into max bytes
// without ending inside a character or between the two halves of a surrogate pair.
std::size_t cutModifiedUtf8(const char *s, std::size_t n, std::size_t max);

// Decodes the C text in field[0..n) (up to its first NUL, never past n) into UTF-16
// units at out (room for n units). Valid modified UTF-8 sequences become their
// character; any other byte becomes the one character of that value (ISO-8859-1).
// Returns the number of units written.
std::size_t decodeFieldText(const unsigned char *field, std::size_t n, char16_t *out);

// Percentages: a double becomes hundredths truncated toward zero (a product within
// rounding error of a whole number counts as that number, so a short read as s / 100.0
// comes back as s), cut to 16 bits.
short hundredthsOf(double value);

} // namespace brelmoxj

#endif // BRELMOXJ_KIT_TEXT_H
