/*
 * Bytes manages a byte buffer given by data and length, and an owned flag decides whether the
 * destructor wipes it and frees it with delete[]. The getters and setters read and write
 * big-endian fields at byte offsets after an inRange check. On a bad range they return -1, except
 * getLong, which returns 0xFFFFFFFF. getRange hands out views that do not own their bytes and
 * point into the same storage, while clone makes an owned deep copy. printBytes writes a hex and
 * ASCII dump to stdout.
 */
#include "core/foundation/Bytes.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"

// A negative n becomes 0, and at least one zeroed byte is allocated. For example, Bytes(-5) has
// length 0 and a one-byte buffer.
Bytes::Bytes(int n) : data(nullptr), length(n < 0 ? 0 : n), owned(true) {
    data = new (std::nothrow) unsigned char[length > 0 ? length : 1];
    null_check(data);
    std::memset(data, 0, length > 0 ? length : 1);
}

// No copy is made. When own is true, d must come from new[], because the destructor frees it with
// delete[] after wiping it.
Bytes::Bytes(unsigned char *d, int n, bool own) : data(d), length(n < 0 ? 0 : n), owned(own) {}

Bytes::~Bytes() {
    if (owned && data != nullptr) {
        // Frames and pages may carry passwords, user IDs and session blocks,
        // and a secret is copied through several buffers on its way: every
        // owned buffer is wiped before it is freed.
        wipeSecret(data, static_cast<std::size_t>(length));
        delete[] data;
    }
}

// The caller owns the returned object, and the object owns its zeroed buffer.
Bytes *Bytes::createBytes(int n) {
    Bytes *b = new (std::nothrow) Bytes(n);
    null_check(b);
    return b;
}

Bytes *Bytes::createBytes(unsigned char *d, int n, bool own) {
    Bytes *b = new (std::nothrow) Bytes(d, n, own);
    null_check(b);
    return b;
}

Bytes *createBytes(int n) { return Bytes::createBytes(n); }

Bytes *createBytes(unsigned char *d, int n, bool own) { return Bytes::createBytes(d, n, own); }

// Bytes are unsigned, so valid results run from 0 to 255 and -1 can only mean the position is out
// of range.
int Bytes::get(int pos) const {
    if (!inRange(pos, 1)) {
        return -1;
    }
    return data[pos];
}

int Bytes::set(int pos, unsigned char b) {
    if (!inRange(pos, 1)) {
        return -1;
    }
    data[pos] = b;
    return 0;
}

// The value is read high byte first, so bytes 0x12 0x34 give 0x1234.
int Bytes::getShort(int pos) const {
    if (!inRange(pos, 2)) {
        return -1;
    }
    return (data[pos] << 8) | data[pos + 1];
}

// Only the low 16 bits of v are stored. For example, v = 0x12345 writes 0x23 0x45.
int Bytes::setShort(int pos, int v) {
    if (!inRange(pos, 2)) {
        return -1;
    }
    data[pos] = static_cast<unsigned char>((v >> 8) & 0xFF);
    data[pos + 1] = static_cast<unsigned char>(v & 0xFF);
    return 0;
}

// A stored all-ones word and an out-of-range position both give 0xFFFFFFFF.
unsigned int Bytes::getLong(int pos) const {
    if (!inRange(pos, 4)) {
        return 0xFFFFFFFFu;
    }
    return (static_cast<unsigned int>(data[pos]) << 24) |
           (static_cast<unsigned int>(data[pos + 1]) << 16) |
           (static_cast<unsigned int>(data[pos + 2]) << 8) | data[pos + 3];
}

int Bytes::setLong(int pos, unsigned int v) {
    if (!inRange(pos, 4)) {
        return -1;
    }
    data[pos] = static_cast<unsigned char>(v >> 24);
    data[pos + 1] = static_cast<unsigned char>(v >> 16);
    data[pos + 2] = static_cast<unsigned char>(v >> 8);
    data[pos + 3] = static_cast<unsigned char>(v);
    return 0;
}

// The bytes are written from last to first. For example, n = 6 with v = -2 writes FF FF FF FF FF
// FE, and v = 1 writes 00 00 00 00 00 01.
int Bytes::setNByte(int pos, int n, int v) {
    if (!inRange(pos, n)) {
        return -1;
    }
    for (int i = n - 1; i >= 0; --i) {
        data[pos + i] = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;  // arithmetic: leading bytes of a wide field get the sign fill
    }
    return 0;
}

// pos must lie inside the buffer, so pos equal to length is refused even when n is 0.
int Bytes::getNByte(int pos, int n, char *dst) const {
    if (n < 0 || pos < 0 || pos >= length || !inRange(pos, n)) {
        return -1;
    }
    if (n > 0) {
        std::memcpy(dst, data + pos, n);
    }
    return 0;
}

int Bytes::setNByte(int pos, int n, const char *src) {
    if (n < 0 || pos < 0 || pos >= length || !inRange(pos, n)) {
        return -1;
    }
    if (n > 0) {
        std::memcpy(data + pos, src, n);
    }
    return 0;
}

// size is the capacity of dst including its terminator. For example, with length 10, pos 8 and
// size 16, k is 2: two bytes are copied and dst[2] ends the string. When size is 0 or less, dst is
// left untouched.
int Bytes::getString(int pos, int size, char *dst) const {
    if (size <= 0) {
        return -1;
    }
    if (pos < 0 || pos >= length) {
        dst[0] = '\0';
        return -1;
    }
    int k = size - 1;
    if (length - pos < k) {
        k = length - pos;
    }
    // String-copy semantics: stop at a NUL byte and zero the rest of the k bytes.
    int i = 0;
    for (; i < k && data[pos + i] != 0; ++i) {
        dst[i] = static_cast<char>(data[pos + i]);
    }
    for (; i < k; ++i) {
        dst[i] = '\0';
    }
    dst[k] = '\0';
    return 0;
}

// At most size-1 bytes are written, cut at the end of the buffer, and the rest is zero-filled. For
// example, size 8 with "ab" writes 'a', 'b' and five zeros. A null src writes only zeros. When pos
// is at or past the end, nothing is written and the call returns 0.
int Bytes::setString(int pos, int size, const char *src) {
    if (pos < 0 || size < 0) {
        return -1;
    }
    int k = size - 1;
    if (length - pos < k) {
        k = length - pos;
    }
    if (k <= 0) {
        return 0;
    }
    int i = 0;
    if (src != nullptr) {
        for (; i < k && src[i] != '\0'; ++i) {
            data[pos + i] = static_cast<unsigned char>(src[i]);
        }
    }
    for (; i < k; ++i) {
        data[pos + i] = 0;
    }
    return 0;
}

// The method returns the offset just past the copied bytes, so calls can be chained: pos 4 with a
// 6-byte src returns 10.
int Bytes::fillBytes(int pos, const Bytes *src) {
    int n = src->getLength();
    if (!inRange(pos, n)) {
        return -1;
    }
    if (n > 0) {
        std::memcpy(data + pos, src->getBytes(), n);
    }
    return pos + n;
}

// No range check is made here, so the caller must keep from + n within length.
int Bytes::copyBytes(unsigned char *dst, int n, int from) const {
    if (n > 0) {
        std::memcpy(dst, data + from, n);
    }
    return 0;
}

// An n of -1 means "to the end": with length 20 and pos 5 the view has 15 bytes. The view shares
// this buffer, so writes through it change this buffer, and it must not outlive this object.
Bytes *Bytes::getRange(int pos, int n) const {
    if (n == -1) {
        n = length - pos;
    }
    return createBytes(data + pos, n, false);
}

Bytes *Bytes::clone() const {
    Bytes *copy = createBytes(length);
    if (length > 0) {
        std::memcpy(copy->data, data, length);
    }
    return copy;
}

// When get returns -1, the result is mask itself.
int Bytes::getMaskByte(int pos, int mask) const { return get(pos) & mask; }

// Only the bits in mask change. For example, old 0xF0 with mask 0x0F and v 0x05 gives 0xF5.
int Bytes::setMaskByte(int pos, int mask, int v) {
    int old = get(pos);
    return set(pos, static_cast<unsigned char>((v & mask) | (old & ~mask)));
}

int Bytes::setMaskShort(int pos, int mask, int v) {
    int old = getShort(pos);
    return setShort(pos, (v & mask) | (old & ~mask));
}

// The work is done in unsigned arithmetic so that a mask with the top bit set covers all 32 bits.
int Bytes::setMaskLong(int pos, int mask, int v) {
    unsigned int old = getLong(pos);
    unsigned int m = static_cast<unsigned int>(mask);
    return setLong(pos, (static_cast<unsigned int>(v) & m) | (old & ~m));
}

// Each row shows 16 bytes, with "-" before column 8, and bytes outside 0x20 to 0x7D print as ".".
// The check on limit comes after a row is printed, so limit 32 prints the rows at 0, 16 and 32. A
// limit of 0 or less prints every row.
void Bytes::printBytes(int limit) const {
    for (int off = 0; off < length; off += 16) {
        std::printf("%04x: ", off);
        for (int col = 0; col < 16; ++col) {
            std::fputs(col == 8 ? "-" : " ", stdout);
            if (off + col < length) {
                std::printf("%02x", data[off + col]);
            } else {
                std::fputs("  ", stdout);
            }
        }
        std::fputs("  ", stdout);
        for (int col = 0; col < 16 && off + col < length; ++col) {
            unsigned char c = data[off + col];
            std::putchar(c >= 0x20 && c <= 0x7D ? c : '.');
        }
        std::putchar('\n');
        if (limit > 0 && off >= limit) {
            break;
        }
    }
    std::fflush(stdout);
}
