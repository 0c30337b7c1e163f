// Page 3E subpage 62: differential-management LU (DMLU), QV700 (read and
// written). A mode byte for a set request and two slots, each a valid (read)
// or set (write) flag and an LU number.
#ifndef BRELMOX_PAGES_MODEPARAM3E62_H
#define BRELMOX_PAGES_MODEPARAM3E62_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E62_FIELDS(X) X(mode) X(dmluValid) X(dmlu)
BRELMOX_PAGE_FIELDS(ModeParam3E62Field, MODEPARAM3E62_FIELDS);
using ModeParam3E62Layout = PageLayout<ModeParam3E62Field>;

class ModeParam3E62 : public LayoutPage<ModeParam2, ModeParam3E62Layout> {
  public:
    // The unit's model type 4: QV700; any other (no unit included):
    // MemoryAllocationError.
    static ModeParam3E62 *createModeParam3E62(Bytes *data, const char *revision, Unit *unit);

    // Write-only operation mode of a set request.
    int setMode(int m) { return setNum(F::mode, m); }
    // Slot n (0, 1): read 1 when it holds a DMLU; written as the set flag.
    int getDMLUValid(int n) const { return num(F::dmluValid, n); }
    int setDMLUValid(int n, int v) { return setNum(F::dmluValid, v, n); }
    int getDMLU(int n) const { return num(F::dmlu, n); }
    int setDMLU(int n, int lu) { return setNum(F::dmlu, lu, n); }

  protected:
    ModeParam3E62(Bytes *data, const char *revision, const ModeParam3E62Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E62QV700 : public ModeParam3E62 {
  public:
    ModeParam3E62QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E62QV700 *createModeParam3E62QV700(Bytes *data, const char *revision);
};

#endif
