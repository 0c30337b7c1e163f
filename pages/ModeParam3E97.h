// Page 3E subpage 97: LU migration request, QV700 (written; setters only).
// One pair per page: request mode (0 start, 1 cancel, 2 split, 3 change of
// copying pace), S-VOL and P-VOL numbers (the S-VOL first), copying pace and
// the requester's owner ID.
#ifndef BRELMOX_PAGES_MODEPARAM3E97_H
#define BRELMOX_PAGES_MODEPARAM3E97_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E97_FIELDS(X) X(requestMode) X(svolNum) X(pvolNum) X(copyingPace) X(ownerID)
BRELMOX_PAGE_FIELDS(ModeParam3E97Field, MODEPARAM3E97_FIELDS);
using ModeParam3E97Layout = PageLayout<ModeParam3E97Field>;

class ModeParam3E97 : public LayoutPage<ModeParam2, ModeParam3E97Layout> {
  public:
    // The unit's model type 4 with device type 0, 1, 2 or 4: QV700; any other
    // case (no unit included): MemoryAllocationError.
    static ModeParam3E97 *createModeParam3E97(Bytes *data, const char *revision, Unit *unit);

    // Setters store the low 8 or 16 bits; 0, or -1 outside the body.
    int setRequestMode(int v) { return setNum(F::requestMode, v); }
    int setSVOLNum(int v) { return setNum(F::svolNum, v); }
    int setPVOLNum(int v) { return setNum(F::pvolNum, v); }
    int setCopyingPace(int v) { return setNum(F::copyingPace, v); }
    int setOwnerID(int v) { return setNum(F::ownerID, v); }

  protected:
    ModeParam3E97(Bytes *data, const char *revision, const ModeParam3E97Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E97QV700 : public ModeParam3E97 {
  public:
    ModeParam3E97QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E97QV700 *createModeParam3E97QV700(Bytes *data, const char *revision);
};

#endif
