// Page 3E subpage 49: the number of collection copies made when a SATA drive
// is restored (group 2, QV600 and QV700 only): one byte at body offset 12 on
// QV600, 16 on QV700. No checksum; the page checks no values.
#ifndef BRELMOX_PAGES_MODEPARAM3E49_H
#define BRELMOX_PAGES_MODEPARAM3E49_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E49_FIELDS(X) X(collectCopyTimes)
BRELMOX_PAGE_FIELDS(ModeParam3E49Field, MODEPARAM3E49_FIELDS);
using ModeParam3E49Layout = PageLayout<ModeParam3E49Field>;

class ModeParam3E49 : public LayoutPage<ModeParam2, ModeParam3E49Layout> {
  public:
    // Model type of the revision 3: ModeParam3E49QV600, 4: ModeParam3E49QV700;
    // any other: MemoryAllocationError, the data left with the caller.
    static ModeParam3E49 *createModeParam3E49(Bytes *data, const char *revision, Unit *unit);

    // The setter stores the low 8 bits: 0, or -1 outside the body.
    int getCollectCopyTimes() const { return num(F::collectCopyTimes); }
    int setCollectCopyTimes(int v) { return setNum(F::collectCopyTimes, v); }

  protected:
    ModeParam3E49(Bytes *data, const char *revision, const ModeParam3E49Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E49QV600 : public ModeParam3E49 {
  public:
    ModeParam3E49QV600(Bytes *data, const char *revision);
    static ModeParam3E49QV600 *createModeParam3E49QV600(Bytes *data, const char *revision);
};

class ModeParam3E49QV700 : public ModeParam3E49 {
  public:
    ModeParam3E49QV700(Bytes *data, const char *revision);
    static ModeParam3E49QV700 *createModeParam3E49QV700(Bytes *data, const char *revision);
};

#endif
