// Page layouts as data. A page class does not spell its offsets inside its
// accessor bodies: each field of a layout is a PageField (where the field lies,
// how far it moves per index, how its value is cut out of the bytes, what it
// reads when it lies outside the received data), a page family names its
// fields once in a field list (BRELMOX_PAGE_FIELDS), and each model layout is a
// PageLayout: one PageField per name, indexed by the family's field enum.
// The accessors are written once, in the family's base class (LayoutPage.h),
// and read through the object's layout; tests, fuzzing and benchmarks walk the
// same tables (fieldList) without a list of their own.
//
// Every read and write goes through Bytes. A field that does not lie wholly
// inside the data reads its outside value (-1 unless its layout line says
// otherwise) and is never written. Index arithmetic is done in 64 bits; a
// position that does not fit an int is outside the data.
#ifndef BRELMOX_CORE_PARAM_PAGEFIELD_H
#define BRELMOX_CORE_PARAM_PAGEFIELD_H

#include <climits>

#include "core/foundation/Bytes.h"

// How a field's bytes are read; the walkers of the field tables read each
// field by its kind.
enum class FieldKind : unsigned char {
    Number,    // big-endian (or low byte first) unsigned number of 1-4 bytes, shift and mask
    Text,      // fixed-width text of `width` characters
    Block,     // raw block of `width` bytes
    Bcd,       // one byte, high nibble x 10 + low nibble
    Hex,       // `width` bytes shown as 2 x width upper-case hex digits
    Mac,       // six bytes shown as "XX:XX:XX:XX:XX:XX"
    IndexBit,  // one bit per index n: bit (n mod 8) of byte offset + n / 8
};

struct PageField {
    static constexpr int kAbsent = INT_MIN;
    // Outside value meaning "-1 moved through the field's shift and mask", the
    // rule of the older pages that report a bit outside the data as 1.
    static constexpr int kOutsideMasked = INT_MIN;

    int offset = kAbsent;  // position of index (0, 0); kAbsent: the layout has no such field
    int width = 0;         // bytes of a number (1-4), characters of a text, bytes of a block
    int step = 0;          // added to the position per first index
    int step2 = 0;         // added to the position per second index
    int shift = 0;         // right shift applied to a number after reading
    int mask = 0;          // AND mask applied after the shift; 0: none
    int absent = 0;        // what an accessor returns when the layout has no such field
    int outside = -1;      // what a number reads when the field is not wholly in the data
    FieldKind kind = FieldKind::Number;
    bool lowFirst = false;  // number stored low byte first
    bool unsetIsMinusOne = false;  // all bits set (255, 65,535) read as -1: "not set"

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
    // Reads v (instead of -1) when it lies outside the data.
    constexpr PageField outsideReads(int v) const {
        PageField f = *this;
        f.outside = v;
        return f;
    }
    // Outside the data the field reads -1 shifted and masked (a bit reads 1).
    constexpr PageField outsideMasked() const { return outsideReads(kOutsideMasked); }
    // The number is stored low byte first.
    constexpr PageField lowByteFirst() const {
        PageField f = *this;
        f.lowFirst = true;
        return f;
    }
    // A value with every bit of the field set means "not set" and reads -1.
    constexpr PageField unsetReadsMinusOne() const {
        PageField f = *this;
        f.unsetIsMinusOne = true;
        return f;
    }

    // Position of the field for the given indexes, or -1 when it cannot be an
    // index of any buffer.
    int at(int i = 0, int j = 0) const {
        long long p = static_cast<long long>(offset) + static_cast<long long>(step) * i +
                      static_cast<long long>(step2) * j;
        return (p < 0 || p > INT_MAX) ? -1 : static_cast<int>(p);
    }
    // True when the field for these indexes lies wholly inside b.
    bool inside(const Bytes &b, int i = 0, int j = 0) const {
        int pos = at(i, j);
        return present() && pos >= 0 && width >= 0 && width <= b.getLength() - pos;
    }
};

// Field constructors for layout tables.
constexpr PageField numberField(int offset, int width) {
    PageField f;
    f.offset = offset;
    f.width = width;
    return f;
}
constexpr PageField u8(int offset) {
    return numberField(offset, 1);
}
constexpr PageField u16(int offset) {
    return numberField(offset, 2);
}
constexpr PageField u24(int offset) {
    return numberField(offset, 3);
}
constexpr PageField u32(int offset) {
    return numberField(offset, 4);
}
// Bit b of the byte at offset, as 0 or 1.
constexpr PageField bitAt(int offset, int b) {
    return u8(offset).bits(b, 1);
}
// A fixed-width text of n characters.
constexpr PageField text(int offset, int n) {
    PageField f = numberField(offset, n);
    f.kind = FieldKind::Text;
    return f;
}
// A raw block of n bytes.
constexpr PageField block(int offset, int n) {
    PageField f = numberField(offset, n);
    f.kind = FieldKind::Block;
    return f;
}
// A BCD byte (two decimal digits).
constexpr PageField bcd(int offset) {
    PageField f = numberField(offset, 1);
    f.kind = FieldKind::Bcd;
    return f;
}
// n bytes shown as 2n hex digits.
constexpr PageField hexText(int offset, int n) {
    PageField f = numberField(offset, n);
    f.kind = FieldKind::Hex;
    return f;
}
// A six-byte MAC address.
constexpr PageField mac(int offset) {
    PageField f = numberField(offset, 6);
    f.kind = FieldKind::Mac;
    return f;
}
// One bit per index (LU number and alike) from the byte at offset, least
// significant bit first.
constexpr PageField bitPerIndex(int offset) {
    PageField f = numberField(offset, 1);
    f.kind = FieldKind::IndexBit;
    f.step = 1;  // index n lies in byte n / 8
    return f;
}
// No such field in this layout: the accessor returns value without reading.
constexpr PageField none(int value = 0) {
    PageField f;
    f.absent = value;
    return f;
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

// Bit b of v as 0 or 1 (1 for every bit of -1).
inline int bitOf(int v, int b) {
    return shiftRight(v, b) & 1;
}

// A count read from page data, bounded by the capacity of the table it fills:
// below 0 (a field outside the data) gives 0, above capacity gives capacity.
// Every loop over entries that a page announces runs to this bound.
inline int boundedCount(int count, int capacity) {
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// Result of a setter given a value its field cannot hold (bad BCD, hex or MAC
// text): nothing is written.
constexpr int kFieldValueRefused = 258;

// Number field: the value (a 4-byte field as its signed 32-bit value), then
// shifted and masked. Outside the data: the field's outside value; an absent
// field gives its absent value. A BCD field reads high nibble x 10 + low.
int readField(const Bytes &b, const PageField &f, int i = 0, int j = 0);

// Whole-field write (mask 0): the low bits of v. Masked field: v is moved up
// by the field's shift and stored under the shifted mask, the other bits kept.
// BCD field: v must be 0-99 (else kFieldValueRefused). Result: 0, or -1
// outside the data or for an absent field.
int writeField(Bytes &b, const PageField &f, int v, int i = 0, int j = 0);

// Entries (i, 0) to (i, n - 1) of a field with a second index, as readField
// gives each one, into out. One call for a whole row of a list page.
void readFieldRow(const Bytes &b, const PageField &f, int i, int *out, int n);

// Writes v[0] to v[n - 1] into entries (i, 0) to (i, n - 1) as writeField
// would one by one, stopping at the first entry writeField refuses; that
// result (0 when every entry was written).
int writeFieldRow(Bytes &b, const PageField &f, int i, const int *v, int n);

// Bit bit of the byte or word of the field (a bit number chosen by the
// caller). Outside the data: the outside value (kOutsideMasked: 1).
int readBit(const Bytes &b, const PageField &f, int bit, int i = 0, int j = 0);

// Index bit n of a bitPerIndex field (0 or 1, the outside value beyond the
// data); the setter changes that bit alone. n below 0 is outside.
int readIndexBit(const Bytes &b, const PageField &f, int n);
int writeIndexBit(Bytes &b, const PageField &f, int n, int v);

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
int writeBlock(Bytes &b, const PageField &f, const void *src, int i = 0, int j = 0);

// Hex field: its f.width bytes as 2 x f.width upper-case digits and a NUL
// (buf holds 2 x f.width + 1). -1 and "" outside the data. The setter takes
// exactly 2 x f.width digits (either case); any other text is
// kFieldValueRefused and nothing is written.
int readHex(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);
int writeHex(Bytes &b, const PageField &f, const char *text, int i = 0, int j = 0);

// MAC field: "XX:XX:XX:XX:XX:XX" and a NUL (buf holds 18). -1 and "" outside
// the data. The setter takes that form (either case); any other text is
// kFieldValueRefused and nothing is written.
int readMac(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);
int writeMac(Bytes &b, const PageField &f, const char *text, int i = 0, int j = 0);

// IPv4 address fields (32-bit, most significant octet first) as dotted
// decimal text. readAddress writes at least 16 bytes into buf ("" and -1
// outside the data); writeAddress parses text and stores it, -1 for a text
// that is not an address (nothing written).
int readAddress(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);
int writeAddress(Bytes &b, const PageField &f, const char *text, int i = 0, int j = 0);

// Bytes a reader of the field's kind writes into a caller's buffer, NUL
// included (0 for numbers): the buffer size the walkers give each field.
int fieldBufferSize(const PageField &f);

// Reads the field by its kind (numbers, BCD and index bits as their value;
// texts, blocks, hex and MAC into buf of fieldBufferSize(f) bytes). The one
// reader the field-table walks use.
int readAny(const Bytes &b, const PageField &f, char *buf, int i = 0, int j = 0);

// The fields of one layout, with their names: what a page object exposes for
// the walks (ParamPG::fieldList).
struct FieldList {
    const PageField *fields = nullptr;
    const char *const *names = nullptr;
    int count = 0;
};

// A family's field names, written once:
//
//   #define MODEPARAM39_FIELDS(X) X(cache) X(sataSpareDrive) X(ctl)
//   BRELMOX_PAGE_FIELDS(ModeParam39Field, MODEPARAM39_FIELDS)
//
// declares struct ModeParam39Field { enum Id { cache, sataSpareDrive, ctl,
// kCount }; static names[] }, the index of a PageLayout<ModeParam39Field>.
#define BRELMOX_FIELD_ENUM_(name) name,
#define BRELMOX_FIELD_NAME_(name) #name,
#define BRELMOX_PAGE_FIELDS(Family, LIST)                                           \
    struct Family {                                                                 \
        enum Id : int { LIST(BRELMOX_FIELD_ENUM_) kCount };                          \
        static constexpr const char *kNames[kCount] = {LIST(BRELMOX_FIELD_NAME_)}; \
    }

// One model layout of a family: the least body length (getSize) and one
// PageField per field name, every field absent until its layout line sets it.
// A model layout is a constexpr copy of its base with the differing lines
// replaced. A family with behaviour switches derives its layout struct from
// this one and adds them.
template <class Fields>
struct PageLayout {
    using Id = typename Fields::Id;
    static constexpr int kCount = Fields::kCount;

    int size = 0;
    PageField field[kCount] = {};

    // Every field absent. (Spelled out: GCC 12 leaves the elements of a
    // large brace-initialised member array zero in some constant
    // evaluations, which would make every unset field present at offset 0.)
    constexpr PageLayout() {
        for (PageField &f : field) {
            f = PageField{};
        }
    }

    constexpr PageField &operator[](Id id) { return field[id]; }
    constexpr const PageField &operator[](Id id) const { return field[id]; }
    FieldList list() const { return FieldList{field, Fields::kNames, kCount}; }

    // Applies rule (a PageField modifier such as outsideMasked) to every
    // present field: a page whose own rule differs from the default says so
    // once.
    template <class Rule>
    constexpr void applyToAll(Rule rule) {
        for (PageField &f : field) {
            if (f.present()) {
                f = rule(f);
            }
        }
    }
};

#endif
