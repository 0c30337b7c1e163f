// Page 3E subpage 98: reserve LUs of LU migration, QV700 (read and written).
// The reserve mode of a write, the reserve bitmap from body offset 16 and,
// right after it, the state bitmap of the reserve LUs: 256 bytes each (2,048
// LUs) on QV700, 512 on QV700H, 64 on QV700S.
//
// Both bitmaps are big-endian 32-bit words: LU n is bit n mod 32 of word
// n / 32, bit 0 the least significant, that is bit n mod 8 of byte
// base + 4 x (n / 32) + 3 - (n mod 32) / 8.
#ifndef BRELMOX_PAGES_MODEPARAM3E98_H
#define BRELMOX_PAGES_MODEPARAM3E98_H

#include "core/param/LayoutPage.h"

class Unit;

// reserveLU and reserveLUState: the byte of LU n at (n / 32, (n mod 32) / 8);
// reserveByte: the reserve bitmap byte by byte.
#define MODEPARAM3E98_FIELDS(X) X(reserveLUMode) X(reserveLU) X(reserveByte) X(reserveLUState)
BRELMOX_PAGE_FIELDS(ModeParam3E98Field, MODEPARAM3E98_FIELDS);
using ModeParam3E98Layout = PageLayout<ModeParam3E98Field>;

class ModeParam3E98 : public LayoutPage<ModeParam2, ModeParam3E98Layout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S. Any other case (no unit included): MemoryAllocationError.
    static ModeParam3E98 *createModeParam3E98(Bytes *data, const char *revision, Unit *unit);

    // Write-only reserve mode; the low 8 bits, 0 or -1 outside the body.
    int setReserveLUMode(int v) { return setNum(F::reserveLUMode, v); }
    // 1: LU n is a reserve LU; 0 or 1, -1 outside the body (or n below 0).
    int getReserveLU(int n) const { return lunBit(F::reserveLU, n); }
    // State bit of LU n in the state bitmap of the page's layout.
    virtual int getReserveLUState(int n) const { return lunBit(F::reserveLUState, n); }
    // flag AND 1 set: sets LU n's bit, the other bits of its byte kept; flag
    // AND 1 clear: changes nothing (the whole bitmap is cleared by
    // clearReserveBitmapLUArea). 0, or -1 outside the body (or n below 0).
    int setReserveLU(int n, int flag);
    // Zeroes the first ceil(count / 8) bytes of the reserve bitmap: 0, or -1
    // with nothing written when 16 + that number is not below the body length.
    int clearReserveBitmapLUArea(int count);

  protected:
    ModeParam3E98(Bytes *data, const char *revision, const ModeParam3E98Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    int lunBit(F f, int n) const;
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E98QV700 : public ModeParam3E98 {
  public:
    ModeParam3E98QV700(Bytes *data, const char *revision);
    static ModeParam3E98QV700 *createModeParam3E98QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E98QV700(Bytes *data, const char *revision, const ModeParam3E98Layout &l)
        : ModeParam3E98(data, revision, l) {}
};

class ModeParam3E98QV700H : public ModeParam3E98QV700 {
  public:
    ModeParam3E98QV700H(Bytes *data, const char *revision);
    static ModeParam3E98QV700H *createModeParam3E98QV700H(Bytes *data, const char *revision);
};

class ModeParam3E98QV700S : public ModeParam3E98QV700 {
  public:
    ModeParam3E98QV700S(Bytes *data, const char *revision);
    static ModeParam3E98QV700S *createModeParam3E98QV700S(Bytes *data, const char *revision);
};

#endif
