/*
 * Lays out the reserve bitmap and the state bitmap for each QV700 variant from a single bitmap
 * length, and maps LU numbers onto the bytes of big-endian 32-bit words. lunBit and setReserveLU
 * split n into word, byte within the word and bit. reserveByte views the reserve bitmap as plain
 * bytes, so clearReserveBitmapLUArea can zero it in storage order.
 */
#include "pages/ModeParam3E98.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E98Field;

constexpr int kBitmapBase = 16;

// A bitmap of big-endian 32-bit words from base: LU n's byte lies at
// base + 3 + 4 x (n / 32) - (n mod 32) / 8.
constexpr PageField wordBitmap(int base) {
    // by(4) steps one word per first index, and by2(-1) steps back one byte per second index. LU
    // 45 is word 1 with byte index 1, so it lies at base + 3 + 4 - 1 = base + 6, bit 5.
    return u8(base + 3).by(4).by2(-1);
}

// bytes: the length of each bitmap.
constexpr ModeParam3E98Layout layoutOf(int bytes) {
    ModeParam3E98Layout l;
    // For 256 bytes the size is 16 + 512 = 528, and the state bitmap starts at 16 + 256 = 272.
    l.size = kBitmapBase + 2 * bytes;
    l[F::reserveLUMode] = u8(8);
    l[F::reserveLU] = wordBitmap(kBitmapBase);
    l[F::reserveByte] = u8(kBitmapBase).by(1);
    l[F::reserveLUState] = wordBitmap(kBitmapBase + bytes);
    return l;
}
constexpr ModeParam3E98Layout kQV700 = layoutOf(256);   // 2,048 LUs; states from 272
constexpr ModeParam3E98Layout kQV700H = layoutOf(512);  // 4,096 LUs; states from 528
constexpr ModeParam3E98Layout kQV700S = layoutOf(64);   // 512 LUs; states from 80

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E98 *ModeParam3E98::createModeParam3E98(Bytes *data, const char *revision, Unit *unit) {
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E98 *page = nullptr;
    if (model == 4 && device == 0) {
        page = ModeParam3E98QV700::createModeParam3E98QV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E98QV700H::createModeParam3E98QV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E98QV700S::createModeParam3E98QV700S(data, revision);
    }
    return completePage(page);
}

int ModeParam3E98::lunBit(F f, int n) const {
    // n % 8 picks the bit within the byte, matching the layout's indices (n / 32, n % 32 / 8).
    // Negative n is rejected first because integer division would give a negative index.
    return n < 0 ? -1 : bit(f, n % 8, n / 32, n % 32 / 8);
}

int ModeParam3E98::setReserveLU(int n, int flag) {
    if (n < 0) {
        return -1;
    }
    // With flag 0 the mask is 0, so setMaskByte changes no bit. LU 45 with flag 1 gives mask 0x20
    // on byte 22.
    const int mask = (flag & 1) << (n % 8);
    return bytes().setMaskByte(field(F::reserveLU).at(n / 32, n % 32 / 8), mask, mask);
}

int ModeParam3E98::clearReserveBitmapLUArea(int count) {
    // Rounds up: count 9 gives 2 bytes and count 2048 gives 256, while count 0 or below gives 0.
    const int n = count <= 0 ? 0 : count / 8 + (count % 8 != 0 ? 1 : 0);
    // This is the offset just past the last byte to clear (16 + n), so count 2048 gives 272.
    // Checking it before the loop means the call never writes part of the range and then fails.
    const int end = field(F::reserveByte).at(n);
    if (end < 0 || end >= bytes().getLength()) {
        return -1;
    }
    for (int k = 0; k < n; ++k) {
        setNum(F::reserveByte, 0, k);
    }
    return 0;
}

ModeParam3E98QV700::ModeParam3E98QV700(Bytes *data, const char *revision)
    : ModeParam3E98(data, revision, kQV700) {}
ModeParam3E98QV700H::ModeParam3E98QV700H(Bytes *data, const char *revision)
    : ModeParam3E98QV700(data, revision, kQV700H) {}
ModeParam3E98QV700S::ModeParam3E98QV700S(Bytes *data, const char *revision)
    : ModeParam3E98QV700(data, revision, kQV700S) {}

ModeParam3E98QV700 *ModeParam3E98QV700::createModeParam3E98QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E98QV700(data, revision));
}
ModeParam3E98QV700H *ModeParam3E98QV700H::createModeParam3E98QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E98QV700H(data, revision));
}
ModeParam3E98QV700S *ModeParam3E98QV700S::createModeParam3E98QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E98QV700S(data, revision));
}
