// Page 3E subpage 53: Mestrak split request (written): the LUN of the pair to
// split, at body offset 4 on QV600 and 8 on QV700. No getter.
#ifndef BRELMOX_PAGES_MODEPARAM3E53_H
#define BRELMOX_PAGES_MODEPARAM3E53_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E53_FIELDS(X) X(lun)
BRELMOX_PAGE_FIELDS(ModeParam3E53Field, MODEPARAM3E53_FIELDS);
using ModeParam3E53Layout = PageLayout<ModeParam3E53Field>;

class ModeParam3E53 : public LayoutPage<ModeParam2, ModeParam3E53Layout> {
  public:
    // The unit's model type 3: QV600, 4: QV700; any other (no unit
    // included): MemoryAllocationError.
    static ModeParam3E53 *createModeParam3E53(Bytes *data, const char *revision, Unit *unit);

    // The low 16 bits of lun; 0, or -1 outside the body.
    int setLUN(int lun) { return setNum(F::lun, lun); }

  protected:
    ModeParam3E53(Bytes *data, const char *revision, const ModeParam3E53Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E53QV600 : public ModeParam3E53 {
  public:
    ModeParam3E53QV600(Bytes *data, const char *revision);
    static ModeParam3E53QV600 *createModeParam3E53QV600(Bytes *data, const char *revision);
};

class ModeParam3E53QV700 : public ModeParam3E53 {
  public:
    ModeParam3E53QV700(Bytes *data, const char *revision);
    static ModeParam3E53QV700 *createModeParam3E53QV700(Bytes *data, const char *revision);
};

#endif
