// Page 3E subpage 87: the format status list of QV600H (read only), the
// QV600 layout of page 3E/38 with 2,048 LU records of 32 bytes. Its readers
// use the getters of ModeParam3E38QV600, which address the body by fixed
// offsets; only the least body length differs.
//
// On QV600 units the reply announces its full length and arrives in pieces
// that the transfer driver joins.
#ifndef BRELMOX_PAGES_MODEPARAM3E87_H
#define BRELMOX_PAGES_MODEPARAM3E87_H

#include "pages/ModeParam3E38.h"

class Unit;

class ModeParam3E87 : public ModeParam3E38QV600 {
  public:
    // Always a ModeParam3E87QV600H.
    static ModeParam3E87 *createModeParam3E87(Bytes *data, const char *revision, Unit *unit);

  protected:
    ModeParam3E87(Bytes *data, const char *revision) : ModeParam3E38QV600(data, revision) {}
};

class ModeParam3E87QV600H : public ModeParam3E87 {
  public:
    ModeParam3E87QV600H(Bytes *data, const char *revision) : ModeParam3E87(data, revision) {}
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E87QV600H *createModeParam3E87QV600H(Bytes *data, const char *revision);

    // 16 + 2,048 x 32.
    int getSize() const override { return 65552; }
};

#endif
