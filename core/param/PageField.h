// Page layouts as data. A page class does not spell its offsets inside its
// accessor bodies: each field of a layout is a PageField (where the field lies,
// how far it moves per index, how its value is cut out of the bytes), a page
// family gathers its fields in one layout struct, and each model class differs
// from its base only by the layout it hands to the base constructor. The
// accessors are written once, in the family's base class, and read through
// the object's layout.
//
// Every read and write goes through Bytes, so the bound rule holds for every
// layout: a field outside the data reads -1 before any shift or mask and is
// never written. Index arithmetic is done in 64 bits; a position that does not
// fit an int is treated as outside the data.
#ifndef BRELMOX_CORE_PARAM_PAGEFIELD_H
#define BRELMOX_CORE_PARAM_PAGEFIELD_H

#include <climits>

#include "core/foundation/Bytes.h"

struct PageField {
    static constexpr int kAbsent = INT_MIN;

    int offset;  // position of index (0, 0); kAbsent: the layout has no such field
    int width;   // bytes of a number (1-4), characters of a text, bytes of a block
    int step;    // added to the position per first index
    int step2;   // added to the position per second index
    int shift;   // right shift applied to a number after reading
    int mask;    // AND mask applied after the shift; 0: none
    int absent;  // what the accessor returns when the layout has no such field

    constexpr bool present() const { return offset != kAbsent; }

    // The same field moving by s bytes per first (by) or second (by2) index.
    constexpr PageField by(int s) const {
        PageField f = *this;
        f.step = s;
        return f;
    }
    constexpr PageField by2(int s) const {
        PageField f = *this;
        f.step2 = s;
        return f;
    }
    // The bits under m (in place: no shift).
    constexpr PageField masked(int m) const {
        PageField f = *this;
        f.mask = m;
        return f;
    }
    // The field moved down by s bits, then masked with m (0: no mask).
    constexpr PageField bits(int s, int m) const {
        PageField f = *this;
        f.shift = s;
        f.mask = m;
        return f;
    }

    // Position of the field for the given indexes, or -1 when it cannot be an
    // index of any buffer.
    int at(int i = 0, int j = 0) const {
        long long p = static_cast<long long>(offset) + static_cast<long long>(step) * i +
                      static_cast<long long>(step2) * j;
        return (p < 0 || p > INT_MAX) ? -1 : static_cast<int>(p);
    }
};

// Field constructors for layout tables.
constexpr PageField u8(int offset) {
    return PageField{offset, 1, 0, 0, 0, 0, 0};
}
constexpr PageField u16(int offset) {
    return PageField{offset, 2, 0, 0, 0, 0, 0};
}
constexpr PageField u24(int offset) {
    return PageField{offset, 3, 0, 0, 0, 0, 0};
}
constexpr PageField u32(int offset) {
    return PageField{offset, 4, 0, 0, 0, 0, 0};
}
// Bit b of the byte at offset, as 0 or 1.
constexpr PageField bitAt(int offset, int b) {
    return PageField{offset, 1, 0, 0, b, 1, 0};
}
// A fixed-width text (or raw block) of n characters.
constexpr PageField text(int offset, int n) {
    return PageField{offset, n, 0, 0, 0, 0, 0};
}
// No such field in this layout: the accessor returns value without reading.
constexpr PageField none(int value = 0) {
    return PageField{PageField::kAbsent, 0, 0, 0, 0, 0, value};
}

// v shifted right by n bits with the sign kept, for any n: a shift of 31 bits
// or more leaves 0 or -1, a negative n leaves v as it is. Bit numbers passed by
// callers go through here, so no argument can make an undefined shift.
inline int shiftRight(int v, int n) {
    if (n <= 0) {
        return v;
    }
    if (n >= 31) {
        return v < 0 ? -1 : 0;
    }
    return v >> n;
}

// Bit b of v as 0 or 1 (1 for every bit of -1, the reading outside the data).
inline int bitOf(int v, int b) {
    return shiftRight(v, b) & 1;
}

// A count read from page data, bounded by the capacity of the table it fills:
// below 0 (a field outside the data) gives 0, above capacity gives capacity.
// Every loop over entries that a page announces runs to this bound.
inline int boundedCount(int count, int capacity) {
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// Number field: the big-endian value (a 4-byte field as its signed 32-bit
// value), then shifted and masked. Outside the data the value is -1 before the
// shift and mask; an absent field gives its absent value.
int readField(const Bytes &b, const PageField &f, int i = 0, int j = 0);

// Whole-field write (mask 0): the low bits of v. Masked field: v is moved up
// by the field's shift and stored under the shifted mask, the other bits kept.
// Bytes result: 0, or -1 outside the data or for an absent field.
int writeField(Bytes &b, const PageField &f, int v, int i = 0, int j = 0);

// Bit bit of the byte or word of the field (a bit number chosen by the caller).
int readBit(const Bytes &b, const PageField &f, int bit, int i = 0, int j = 0);

// Text field of f.width characters copied into buf with a terminating NUL
// (buf holds at least f.width + 1 bytes). 0, or -1 with an empty text when the
// field starts outside the data; an absent field returns its absent value and
// leaves buf untouched.
int readText(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);

// Stores at most f.width characters of src, NUL-padded to the width.
int writeText(Bytes &b, const PageField &f, const char *src, int i = 0, int j = 0);

// Raw block of f.width bytes copied into buf unchanged (no terminator). 0, or
// -1 with buf untouched when the block does not lie wholly inside the data; an
// absent field returns its absent value.
int readBlock(const Bytes &b, const PageField &f, void *buf, int i = 0, int j = 0);

// IPv4 address fields (32-bit, most significant octet first) as dotted
// decimal text. readAddress writes at least 16 bytes into buf ("" and -1
// outside the data); writeAddress parses text and stores it, -1 for a text
// that is not an address (nothing written).
int readAddress(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);
int writeAddress(Bytes &b, const PageField &f, const char *text, int i = 0, int j = 0);

#endif
