// Page 3E subpage B5, the account options of a QV700 array (group 2, read
// only): minimum password length and session time-out. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB5_H
#define BRELMOX_PAGES_MODEPARAM3EB5_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB5_FIELDS(X) X(passwdMinCount) X(sessionTimeout)
BRELMOX_PAGE_FIELDS(ModeParam3EB5Field, MODEPARAM3EB5_FIELDS);
using ModeParam3EB5Layout = PageLayout<ModeParam3EB5Field>;

class ModeParam3EB5 : public LayoutPage<ModeParam2, ModeParam3EB5Layout> {
  public:
    // A unit of model type 4 (any device type): ModeParam3EB5QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB5 *createModeParam3EB5(Bytes *data, const char *revision, Unit *unit);

    int getPasswdMinCount() const { return num(F::passwdMinCount); }
    int getSessionTimeout() const { return num(F::sessionTimeout); }  // 32-bit word

  protected:
    ModeParam3EB5(Bytes *data, const char *revision, const ModeParam3EB5Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB5QV700 : public ModeParam3EB5 {
  public:
    ModeParam3EB5QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB5QV700 *createModeParam3EB5QV700(Bytes *data, const char *revision);
};

#endif
