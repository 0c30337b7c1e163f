// Page 3E subpage 88: the online tuning parameters of QV600H, the QV600
// layout of page 3E/3A with 2,048 LU records of 32 bytes from body offset 48.
// The online tuning converter of QV600H reads and writes it with the
// accessors of ModeParam3E3AQV600, which address the body by fixed offsets:
// the class derives from ModeParam3E3AQV600 so that they apply to it. Only
// the least body length differs.
//
// On QV600 units the reply announces its full length and arrives in pieces
// that the transfer driver joins.
#ifndef BRELMOX_PAGES_MODEPARAM3E88_H
#define BRELMOX_PAGES_MODEPARAM3E88_H

#include "pages/ModeParam3E3A.h"

class Unit;

class ModeParam3E88 : public ModeParam3E3AQV600 {
  public:
    // Always a ModeParam3E88QV600H.
    static ModeParam3E88 *createModeParam3E88(Bytes *data, const char *revision, Unit *unit);

  protected:
    ModeParam3E88(Bytes *data, const char *revision) : ModeParam3E3AQV600(data, revision) {}
};

class ModeParam3E88QV600H : public ModeParam3E88 {
  public:
    ModeParam3E88QV600H(Bytes *data, const char *revision) : ModeParam3E88(data, revision) {}
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E88QV600H *createModeParam3E88QV600H(Bytes *data, const char *revision);

    // 48 + 2,048 x 32.
    int getSize() const override { return 65584; }
};

#endif
