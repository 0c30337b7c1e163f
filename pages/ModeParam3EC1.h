// Page 3E subpage C1: asynchronous Korrith options, QV700 (read and
// written): a write-only control flag and the cycle time of asynchronous
// copying. The option writer sends the cycle time only with control flag 0.
#ifndef BRELMOX_PAGES_MODEPARAM3EC1_H
#define BRELMOX_PAGES_MODEPARAM3EC1_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EC1_FIELDS(X) X(ctrlflag) X(cycleTime)
BRELMOX_PAGE_FIELDS(ModeParam3EC1Field, MODEPARAM3EC1_FIELDS);
using ModeParam3EC1Layout = PageLayout<ModeParam3EC1Field>;

class ModeParam3EC1 : public LayoutPage<ModeParam2, ModeParam3EC1Layout> {
  public:
    // The unit's model type 4: QV700 (every device type); any other (no unit
    // included): MemoryAllocationError.
    static ModeParam3EC1 *createModeParam3EC1(Bytes *data, const char *revision, Unit *unit);

    // Setters store the low 8 or 16 bits; 0, or -1 outside the body.
    int setCtrlflag(int v) { return setNum(F::ctrlflag, v); }
    int getCycleTime() const { return num(F::cycleTime); }
    int setCycleTime(int v) { return setNum(F::cycleTime, v); }

  protected:
    ModeParam3EC1(Bytes *data, const char *revision, const ModeParam3EC1Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EC1QV700 : public ModeParam3EC1 {
  public:
    ModeParam3EC1QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EC1QV700 *createModeParam3EC1QV700(Bytes *data, const char *revision);
};

#endif
