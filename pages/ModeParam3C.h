// Page 3C, the Turbo LU settings of each controller (group 1): the LU in
// force with its flags, and the reserved values a write sets. ModeParam3C
// reads VU350, ZI400 and RE500 pages (one-byte LU numbers), ModeParam3CQV600
// QV600 and QV700 pages (16-bit LU numbers). ctl is a controller (0 or 1).
#ifndef BRELMOX_PAGES_MODEPARAM3C_H
#define BRELMOX_PAGES_MODEPARAM3C_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3C_FIELDS(X) X(pcCTL) X(pcSpecCTL) X(pcLunCTL) X(reservedPCSpecCTL) X(reservedPCLunCTL)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3CField, MODEPARAM3C_FIELDS);
using ModeParam3CLayout = PageLayout<ModeParam3CField>;

class ModeParam3C : public LayoutPage<ModeParam, ModeParam3CLayout> {
  public:
    // getSize 32 on RE500, 240 on the other generations.
    ModeParam3C(Bytes *data, const char *revision);
    // Generation above 2: createModeParam3CQV600; otherwise (an unknown
    // generation included) a ModeParam3C, null_check, initialize.
    static ModeParam3C *createModeParam3C(Bytes *data, char *micro);

    // Status byte of the controller: bit 0 (0 or 1) and bit 7 in place (0 or 0x80).
    int getPCCTL(int ctl) const { return num(F::pcCTL, ctl); }
    int getPCSpecCTL(int ctl) const { return num(F::pcSpecCTL, ctl); }
    int getPCLunCTL(int ctl) const { return num(F::pcLunCTL, ctl); }
    // Bit 7 in place; the setter stores bit 7 of v and keeps the other bits.
    int getReservedPCSpecCTL(int ctl) const { return num(F::reservedPCSpecCTL, ctl); }
    int setReservedPCSpecCTL(int ctl, int v) { return setNum(F::reservedPCSpecCTL, v, ctl); }
    // The setter stores the low 8 (16 on QV600 and QV700) bits.
    int getReservedPCLunCTL(int ctl) const { return num(F::reservedPCLunCTL, ctl); }
    int setReservedPCLunCTL(int ctl, int v) { return setNum(F::reservedPCLunCTL, v, ctl); }

  protected:
    ModeParam3C(Bytes *data, const char *revision, const ModeParam3CLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3CQV600 : public ModeParam3C {
  public:
    ModeParam3CQV600(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3CQV600 *createModeParam3CQV600(Bytes *data, char *micro);
};

#endif
