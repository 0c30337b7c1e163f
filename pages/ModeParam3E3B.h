// Page 3E subpage 3B, tuning parameters (group 2): the kind of setting a
// write carries, the reserved buffer size and read-buffer mode, and those in
// effect. ModeParam3E3BQV600 for every model.
#ifndef BRELMOX_PAGES_MODEPARAM3E3B_H
#define BRELMOX_PAGES_MODEPARAM3E3B_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E3B_FIELDS(X) \
    X(defaultMode) X(reserveBuf) X(currentBuf) X(reserveBufMode) X(currentBufMode)
BRELMOX_PAGE_FIELDS(ModeParam3E3BField, MODEPARAM3E3B_FIELDS);
using ModeParam3E3BLayout = PageLayout<ModeParam3E3BField>;

class ModeParam3E3B : public LayoutPage<ModeParam2, ModeParam3E3BLayout> {
  public:
    // Every model: a ModeParam3E3BQV600, null_check, initialize.
    static ModeParam3E3B *createModeParam3E3B(Bytes *data, const char *revision);

    // Bits 0-3 of byte 13 (the other bits kept): the kind of setting.
    int setDefaultMode(int kind) { return setNum(F::defaultMode, kind); }
    int getReserveBuf() const { return num(F::reserveBuf); }
    int setReserveBuf(int v) { return setNum(F::reserveBuf, v); }
    int getCurrentBuf() const { return num(F::currentBuf); }
    int getReserveBufMode() const { return num(F::reserveBufMode); }
    int setReserveBufMode(int v) { return setNum(F::reserveBufMode, v); }
    int getCurrentBufMode() const { return num(F::currentBufMode); }

  protected:
    ModeParam3E3B(Bytes *data, const char *revision, const ModeParam3E3BLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E3BQV600 : public ModeParam3E3B {
  public:
    ModeParam3E3BQV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E3BQV600 *createModeParam3E3BQV600(Bytes *data, const char *revision);
};

#endif
