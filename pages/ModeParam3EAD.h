// Page 3E subpage AD, the start of a NAS BIOS update on a QV700 array
// (group 2, write only): the board (NAS node) whose update starts. No
// checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EAD_H
#define BRELMOX_PAGES_MODEPARAM3EAD_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EAD_FIELDS(X) X(pcb)
BRELMOX_PAGE_FIELDS(ModeParam3EADField, MODEPARAM3EAD_FIELDS);
using ModeParam3EADLayout = PageLayout<ModeParam3EADField>;

class ModeParam3EAD : public LayoutPage<ModeParam2, ModeParam3EADLayout> {
  public:
    // A unit of model type 4 and device type 0, 1, 2 or 4: ModeParam3EADQV700;
    // any other unit (or none): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3EAD *createModeParam3EAD(Bytes *data, const char *revision, Unit *unit);

    int setPCB(int b) { return setNum(F::pcb, b); }  // low 16 bits

  protected:
    ModeParam3EAD(Bytes *data, const char *revision, const ModeParam3EADLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EADQV700 : public ModeParam3EAD {
  public:
    ModeParam3EADQV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EADQV700 *createModeParam3EADQV700(Bytes *data, const char *revision);
};

#endif
