// Page 3E subpage 86: the LU list of QV600H (read only), the QV600 layout of
// page 3E/16 with 2,048 LU records of 32 bytes. Its readers use the getters
// of ModeParam3E16QV600, which address the body by fixed offsets; only the
// least body length differs.
//
// On QV600 units the reply announces its full length and arrives in pieces
// that the transfer driver joins.
#ifndef BRELMOX_PAGES_MODEPARAM3E86_H
#define BRELMOX_PAGES_MODEPARAM3E86_H

#include "pages/ModeParam3E16.h"

class Unit;

class ModeParam3E86 : public ModeParam3E16QV600 {
  public:
    // Always a ModeParam3E86QV600H.
    static ModeParam3E86 *createModeParam3E86(Bytes *data, const char *revision, Unit *unit);

  protected:
    ModeParam3E86(Bytes *data, const char *revision) : ModeParam3E16QV600(data, revision) {}
};

class ModeParam3E86QV600H : public ModeParam3E86 {
  public:
    ModeParam3E86QV600H(Bytes *data, const char *revision) : ModeParam3E86(data, revision) {}
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E86QV600H *createModeParam3E86QV600H(Bytes *data, const char *revision);

    // 16 + 2,048 x 32.
    int getSize() const override { return 65552; }
};

#endif
