/*
 * Decodes and stores the fields that PageField describes, working on a Bytes block. Each call
 * turns a field and its indexes into a byte position with at() and checks with inside() that the
 * field fits in the data. It then decodes or stores the bytes by the field's kind. Numbers go
 * through rawNumber, then the unset rule, the shift and the mask. Texts, blocks, hex, MAC and IPv4
 * address fields each have their own reader and writer. The row functions handle a whole list row
 * with a direct byte loop when plainRow allows it, and otherwise call the single-entry functions.
 */
#include "core/param/PageField.h"

#include <cstdio>
#include <cstring>

#include "core/foundation/IPv4.h"

namespace {

// Gives the value 0-15 of a hex digit in either case, or -1 for any other character. The
// terminating NUL also gives -1, so the hex and MAC setters stop at the end of a short text
// without reading past it.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The value a number field reads outside the data.
int outsideValue(const PageField &f) {
    if (f.outside != PageField::kOutsideMasked) {
        return f.outside;
    }
    // For kOutsideMasked, -1 goes through the field's shift and mask. For example, bits(4, 0x0F)
    // gives shiftRight(-1, 4) = -1, and -1 & 0x0F = 15; a bitAt field reads 1.
    int v = shiftRight(-1, f.shift);
    return f.mask != 0 ? (v & f.mask) : v;
}

// The raw unsigned value of a number field that lies inside the data.
int rawNumber(const Bytes &b, const PageField &f, int pos) {
    // Low-byte-first numbers are built from the last byte down. For example, with bytes 34 12 and
    // width 2, k=1 gives 0x12 and k=0 gives 0x1234.
    if (!f.lowFirst) {
        return b.getNByte(pos, f.width);
    }
    unsigned int v = 0;
    for (int k = f.width - 1; k >= 0; --k) {
        v = (v << 8) | static_cast<unsigned int>(b.get(pos + k));
    }
    return static_cast<int>(v);
}

}  // namespace

int readField(const Bytes &b, const PageField &f, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    if (f.kind == FieldKind::IndexBit) {
        return readIndexBit(b, f, i);
    }
    int pos = f.at(i, j);
    // A width outside 1-4 is treated like a position outside the data: the field reads its outside
    // value.
    if (!f.inside(b, i, j) || f.width < 1 || f.width > 4) {
        return outsideValue(f);
    }
    int v = rawNumber(b, f, pos);
    // A BCD byte skips the unset rule, shift and mask; 0x42 reads 42.
    if (f.kind == FieldKind::Bcd) {
        return (v >> 4) * 10 + (v & 0x0F);
    }
    // The unset test compares the raw bytes before shift and mask, so a 2-byte 0xFFFF reads -1.
    // Width 4 is excluded from the test.
    if (f.unsetIsMinusOne && f.width < 4 && v == (1 << (8 * f.width)) - 1) {
        return -1;
    }
    v = shiftRight(v, f.shift);
    if (f.mask != 0) {
        v &= f.mask;
    }
    return v;
}

int writeField(Bytes &b, const PageField &f, int v, int i, int j) {
    if (!f.present()) {
        return -1;
    }
    if (f.kind == FieldKind::IndexBit) {
        return writeIndexBit(b, f, i, v);
    }
    // The BCD value is converted before the position check, so 0-99 is enforced even for a field
    // outside the data. For example, 37 becomes 0x37.
    if (f.kind == FieldKind::Bcd) {
        if (v < 0 || v > 99) {
            return kFieldValueRefused;
        }
        v = ((v / 10) << 4) | (v % 10);
    }
    int pos = f.at(i, j);
    if (!f.inside(b, i, j) || f.width < 1 || f.width > 4) {
        return -1;
    }
    unsigned int value = static_cast<unsigned int>(v);
    // The shift is applied only when it lies in 1-30, otherwise it counts as 0. For example, shift
    // 3, mask 1, v 1 and an old byte 0xF0 give mask 0x08 and a stored value of 0xF8.
    if (f.mask != 0) {
        int shift = (f.shift > 0 && f.shift < 31) ? f.shift : 0;
        unsigned int mask = static_cast<unsigned int>(f.mask) << shift;
        unsigned int old = static_cast<unsigned int>(rawNumber(b, f, pos));
        value = ((value << shift) & mask) | (old & ~mask);
    }
    // The field lies wholly inside the data (checked above): its bytes are
    // stored directly.
    unsigned char *d = b.getBytes() + pos;
    // k counts bytes from the least significant one. With big-endian order, 0x1234 at width 2
    // stores d[1]=0x34 and d[0]=0x12.
    for (int k = 0; k < f.width; ++k) {
        d[f.lowFirst ? k : f.width - 1 - k] = static_cast<unsigned char>(value >> (8 * k));
    }
    return 0;
}

namespace {

// True for a plain big-endian number of 1-4 bytes (shift and mask allowed,
// the unset rule too) whose entries (i, 0..n-1) move forward through the
// data: the rows read and written straight from the bytes.
bool plainRow(const PageField &f, int i, int n) {
    // step2 >= width means entries never overlap and always move forward. Checking only the first
    // and last positions is therefore enough for the whole row.
    return f.present() && f.kind == FieldKind::Number && !f.lowFirst && f.width >= 1 &&
           f.width <= 4 && f.step2 >= f.width && n > 0 && f.at(i, 0) >= 0 &&
           f.at(i, n - 1) >= 0;
}

// Entries of row i, from (i, 0), lying wholly inside b (entries move forward,
// so the first one outside ends them).
int entriesInside(const Bytes &b, const PageField &f, int i, int n) {
    // For example, length 20, first entry at 4, width 2 and step2 4 give room 14 and a count of
    // 14/4+1 = 4. Those entries sit at 4, 8, 12 and 16, and the last ends at 18. step2 is at least
    // 1 here, so the division is defined.
    const long long room = static_cast<long long>(b.getLength()) - f.at(i, 0) - f.width;
    if (room < 0) {
        return 0;
    }
    const long long count = room / f.step2 + 1;
    return count < n ? static_cast<int>(count) : n;
}

}  // namespace

// Gives the same values readField would give for each entry. Fields that plainRow rejects are read
// entry by entry.
void readFieldRow(const Bytes &b, const PageField &f, int i, int *out, int n) {
    if (!plainRow(f, i, n)) {
        for (int j = 0; j < n; ++j) {
            out[j] = readField(b, f, i, j);
        }
        return;
    }
    const int inside = entriesInside(b, f, i, n);
    const unsigned char *d = inside > 0 ? b.getBytes() + f.at(i, 0) : nullptr;
    // For width 4 the value 0 is only a placeholder: the unset rule is never applied to 4-byte
    // fields.
    const unsigned int unset = f.width < 4 ? (1u << (8 * f.width)) - 1 : 0;
    // The most common list entry, a two-byte number read whole or "not set".
    const bool plainShort = f.width == 2 && f.shift <= 0 && f.mask == 0;
    // Packed ones (the LU lists) are read in one pass over adjacent bytes.
    const int packed = plainShort && f.step2 == 2 ? inside : 0;
    const bool minusOne = f.unsetIsMinusOne;
    // Adjacent two-byte entries are read by plain indexing from the row start.
    for (int j = 0; j < packed; ++j) {
        const unsigned int v = (static_cast<unsigned int>(d[2 * j]) << 8) | d[2 * j + 1];
        out[j] = minusOne && v == 0xFFFFu ? -1 : static_cast<int>(v);
    }
    // The remaining entries advance d by step2 each. Wider or shifted numbers follow the same
    // unset, shift and mask order as readField.
    for (int j = packed; j < inside; ++j, d += f.step2) {
        unsigned int v = 0;
        if (plainShort) {
            v = (static_cast<unsigned int>(d[0]) << 8) | d[1];
            out[j] = f.unsetIsMinusOne && v == unset ? -1 : static_cast<int>(v);
            continue;
        }
        for (int k = 0; k < f.width; ++k) {
            v = (v << 8) | d[k];
        }
        if (f.unsetIsMinusOne && f.width < 4 && v == unset) {
            out[j] = -1;
            continue;
        }
        int r = shiftRight(static_cast<int>(v), f.shift);
        out[j] = f.mask != 0 ? (r & f.mask) : r;
    }
    // Entries past the data read the outside value, as readField gives them.
    for (int j = inside; j < n; ++j) {
        out[j] = outsideValue(f);
    }
}

int writeFieldRow(Bytes &b, const PageField &f, int i, const int *v, int n) {
    // Masked fields need the old bits of each byte, so they go through writeField one entry at a
    // time. That path stops at the first failing entry, and the entries before it stay written.
    if (!plainRow(f, i, n) || f.mask != 0) {
        for (int j = 0; j < n; ++j) {
            const int rc = writeField(b, f, v[j], i, j);
            if (rc != 0) {
                return rc;
            }
        }
        return 0;
    }
    // The direct path stores the low width bytes of each value, most significant byte first.
    const int inside = entriesInside(b, f, i, n);
    unsigned char *d = inside > 0 ? b.getBytes() + f.at(i, 0) : nullptr;
    // Packed two-byte entries (the LU lists) are stored in one pass over
    // adjacent bytes.
    const int packed = f.width == 2 && f.step2 == 2 ? inside : 0;
    for (int j = 0; j < packed; ++j) {
        const unsigned int value = static_cast<unsigned int>(v[j]);
        d[2 * j] = static_cast<unsigned char>(value >> 8);
        d[2 * j + 1] = static_cast<unsigned char>(value);
    }
    for (int j = packed; j < inside; ++j, d += f.step2) {
        const unsigned int value = static_cast<unsigned int>(v[j]);
        for (int k = 0; k < f.width; ++k) {
            d[f.width - 1 - k] = static_cast<unsigned char>(value >> (8 * k));
        }
    }
    // Entries inside the data are stored even when later ones lie beyond it; the -1 then reports
    // the shortfall.
    return inside < n ? -1 : 0;
}

// The bit is taken from the whole raw number, without the field's own shift and mask. A
// kOutsideMasked field reads 1 outside the data.
int readBit(const Bytes &b, const PageField &f, int bit, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    if (!f.inside(b, i, j) || f.width < 1 || f.width > 4) {
        return f.outside == PageField::kOutsideMasked ? 1 : f.outside;
    }
    return bitOf(rawNumber(b, f, f.at(i, j)), bit);
}

int readIndexBit(const Bytes &b, const PageField &f, int n) {
    if (!f.present()) {
        return f.absent;
    }
    if (n < 0) {
        return outsideValue(f);
    }
    // Index n lies in byte offset + n/8 at bit n%8; for example, n=10 is bit 2 of byte offset+1. A
    // negative result from b.get is treated as outside the data.
    int v = b.get(f.at(n / 8));
    if (v < 0) {
        return f.outside == PageField::kOutsideMasked ? 1 : f.outside;
    }
    return (v >> (n % 8)) & 1;
}

int writeIndexBit(Bytes &b, const PageField &f, int n, int v) {
    if (!f.present() || n < 0) {
        return -1;
    }
    int bit = 1 << (n % 8);
    // Only that bit is changed, through setMaskByte, and its result is returned.
    return b.setMaskByte(f.at(n / 8), bit, v != 0 ? bit : 0);
}

int readText(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    // getString receives width+1 as the size of buf; bounds beyond the start are left to Bytes.
    return b.getString(f.at(i, j), f.width + 1, buf);
}

int writeText(Bytes &b, const PageField &f, const char *src, int i, int j) {
    if (!f.present() || src == nullptr) {
        return -1;
    }
    int pos = f.at(i, j);
    // Only the start position is checked here; the length is handled by setString with width+1.
    if (pos < 0 || pos >= b.getLength()) {
        return -1;
    }
    return b.setString(pos, f.width + 1, src);
}

int readBlock(const Bytes &b, const PageField &f, void *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    // The block length is width, and getNByte decides the result and the bounds.
    return b.getNByte(f.at(i, j), f.width, static_cast<char *>(buf));
}

int writeBlock(Bytes &b, const PageField &f, const void *src, int i, int j) {
    if (!f.present() || src == nullptr || !f.inside(b, i, j)) {
        return -1;
    }
    return b.setNByte(f.at(i, j), f.width, static_cast<const char *>(src));
}

int readHex(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    // buf is emptied first, so a -1 result leaves "" for the caller.
    buf[0] = '\0';
    if (!f.inside(b, i, j)) {
        return -1;
    }
    static const char kDigits[] = "0123456789ABCDEF";
    int pos = f.at(i, j);
    for (int k = 0; k < f.width; ++k) {
        int v = b.get(pos + k);
        buf[2 * k] = kDigits[(v >> 4) & 0x0F];
        buf[2 * k + 1] = kDigits[v & 0x0F];
    }
    buf[2 * f.width] = '\0';
    return 0;
}

int writeHex(Bytes &b, const PageField &f, const char *text, int i, int j) {
    if (!f.present() || text == nullptr) {
        return -1;
    }
    // The whole text is checked before the first byte is stored.
    for (int k = 0; k < 2 * f.width; ++k) {
        if (hexDigit(text[k]) < 0) {
            return kFieldValueRefused;
        }
    }
    // The loop above already rejects a short text at its NUL; this check rejects a longer one. For
    // example, at width 2, "1a2B" stores 0x1A 0x2B.
    if (text[2 * f.width] != '\0') {
        return kFieldValueRefused;
    }
    if (!f.inside(b, i, j)) {
        return -1;
    }
    int pos = f.at(i, j);
    for (int k = 0; k < f.width; ++k) {
        b.set(pos + k, static_cast<unsigned char>(hexDigit(text[2 * k]) * 16 +
                                                  hexDigit(text[2 * k + 1])));
    }
    return 0;
}

int readMac(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    if (!f.present()) {
        return f.absent;
    }
    buf[0] = '\0';
    if (!f.inside(b, i, j) || f.width != 6) {
        return -1;
    }
    int pos = f.at(i, j);
    std::snprintf(buf, 18, "%02X:%02X:%02X:%02X:%02X:%02X", b.get(pos), b.get(pos + 1),
                  b.get(pos + 2), b.get(pos + 3), b.get(pos + 4), b.get(pos + 5));
    return 0;
}

int writeMac(Bytes &b, const PageField &f, const char *text, int i, int j) {
    if (!f.present() || text == nullptr) {
        return -1;
    }
    unsigned char octets[6];
    // Each octet is three characters: two hex digits, then ':' or the final NUL. The ternaries
    // stop reading at the first bad character.
    for (int k = 0; k < 6; ++k) {
        const char *p = text + 3 * k;
        int hi = hexDigit(p[0]);
        int lo = hi < 0 ? -1 : hexDigit(p[1]);
        char sep = lo < 0 ? 'x' : p[2];
        if (lo < 0 || sep != (k == 5 ? '\0' : ':')) {
            return kFieldValueRefused;
        }
        octets[k] = static_cast<unsigned char>(hi * 16 + lo);
    }
    if (!f.inside(b, i, j) || f.width != 6) {
        return -1;
    }
    return b.setNByte(f.at(i, j), 6, reinterpret_cast<const char *>(octets));
}

int readAddress(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    buf[0] = '\0';
    if (!f.present()) {
        return f.absent;
    }
    int pos = f.at(i, j);
    // getLong needs four bytes starting at pos.
    if (pos < 0 || pos > b.getLength() - 4) {
        return -1;
    }
    return addressToDotNotation(b.getLong(pos), buf);
}

int writeAddress(Bytes &b, const PageField &f, const char *text, int i, int j) {
    if (!f.present() || text == nullptr) {
        return -1;
    }
    int err = 0;
    // err is nonzero when the text is not an address, and then nothing is stored.
    unsigned long address = dotNotationToAddress(text, &err);
    if (err != 0) {
        return -1;
    }
    // The position is not checked here; setLong's result is returned.
    return b.setLong(f.at(i, j), static_cast<unsigned int>(address));
}

int fieldBufferSize(const PageField &f) {
    switch (f.kind) {
        case FieldKind::Text:
            return f.width + 1;
        case FieldKind::Block:
            // A zero-width block still gets a one-byte buffer; a MAC needs 17 characters plus NUL.
            return f.width > 0 ? f.width : 1;
        case FieldKind::Hex:
            return 2 * f.width + 1;
        case FieldKind::Mac:
            return 18;
        default:
            return 0;
    }
}

int readAny(const Bytes &b, const PageField &f, char *buf, int i, int j) {
    switch (f.kind) {
        case FieldKind::Text:
            return readText(b, f, buf, i, j);
        case FieldKind::Block:
            return readBlock(b, f, buf, i, j);
        case FieldKind::Hex:
            return readHex(b, f, buf, i, j);
        case FieldKind::Mac:
            return readMac(b, f, buf, i, j);
        default:
            // Number, BCD and IndexBit fields go to readField, which passes i on as the bit index
            // of an IndexBit field.
            return readField(b, f, i, j);
    }
}
