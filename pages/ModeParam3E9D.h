// Page 3E subpage 9D: LU migration state per LU, QV700 (read only): one
// 16-bit state per LU from body offset 16 (2,048 LUs on QV700, 4,096 on
// QV700H, 512 on QV700S).
#ifndef BRELMOX_PAGES_MODEPARAM3E9D_H
#define BRELMOX_PAGES_MODEPARAM3E9D_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E9D_FIELDS(X) X(luState)
BRELMOX_PAGE_FIELDS(ModeParam3E9DField, MODEPARAM3E9D_FIELDS);
using ModeParam3E9DLayout = PageLayout<ModeParam3E9DField>;

class ModeParam3E9D : public LayoutPage<ModeParam2, ModeParam3E9DLayout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S. Any other case (no unit included): MemoryAllocationError.
    static ModeParam3E9D *createModeParam3E9D(Bytes *data, const char *revision, Unit *unit);

    int getLUState(int n) const { return num(F::luState, n); }

  protected:
    ModeParam3E9D(Bytes *data, const char *revision, const ModeParam3E9DLayout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E9DQV700 : public ModeParam3E9D {
  public:
    ModeParam3E9DQV700(Bytes *data, const char *revision);
    static ModeParam3E9DQV700 *createModeParam3E9DQV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E9DQV700(Bytes *data, const char *revision, const ModeParam3E9DLayout &l)
        : ModeParam3E9D(data, revision, l) {}
};

class ModeParam3E9DQV700H : public ModeParam3E9DQV700 {
  public:
    ModeParam3E9DQV700H(Bytes *data, const char *revision);
    static ModeParam3E9DQV700H *createModeParam3E9DQV700H(Bytes *data, const char *revision);
};

class ModeParam3E9DQV700S : public ModeParam3E9DQV700 {
  public:
    ModeParam3E9DQV700S(Bytes *data, const char *revision);
    static ModeParam3E9DQV700S *createModeParam3E9DQV700S(Bytes *data, const char *revision);
};

#endif
