// Page 3E subpage 3F, LU guard (group 2, written only): one request that sets
// the array's expiration lock, the access level of a guarded LU, its
// secondary-volume setting, or extends its retention term. QV700 places the
// action, the expiration lock and the guarded LU four bytes later than QV600;
// ModeParam3E3FQV700 derives from the family base, not from the QV600 class.
#ifndef BRELMOX_PAGES_MODEPARAM3E3F_H
#define BRELMOX_PAGES_MODEPARAM3E3F_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E3F_FIELDS(X) \
    X(actionMode) X(expirationLock) X(guardLU) X(opeCode) X(accessLevel) X(retentionTerm)
BRELMOX_PAGE_FIELDS(ModeParam3E3FField, MODEPARAM3E3F_FIELDS);
using ModeParam3E3FLayout = PageLayout<ModeParam3E3FField>;

class ModeParam3E3F : public LayoutPage<ModeParam2, ModeParam3E3FLayout> {
  public:
    // QV700 revision: ModeParam3E3FQV700; any other: ModeParam3E3FQV600. The
    // unit is not consulted. null_check, initialize.
    static ModeParam3E3F *createModeParam3E3F(Bytes *data, const char *revision, Unit *unit);

    // The action: bits 7-5 of v, bits 4-0 written as 0.
    int setActionMode(int v) { return setNum(F::actionMode, v & 0xE0); }
    int setExpirationLock(int v) { return setNum(F::expirationLock, v); }
    int setGuardLU(int v) { return setNum(F::guardLU, v); }
    int setOpeCode(int v) { return setNum(F::opeCode, v); }
    int setAccessLevel(int v) { return setNum(F::accessLevel, v); }
    int setRetentionTerm(int v) { return setNum(F::retentionTerm, v); }

  protected:
    ModeParam3E3F(Bytes *data, const char *revision, const ModeParam3E3FLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E3FQV600 : public ModeParam3E3F {
  public:
    ModeParam3E3FQV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the family factory initialises).
    static ModeParam3E3FQV600 *createModeParam3E3FQV600(Bytes *data, const char *revision);
};

class ModeParam3E3FQV700 : public ModeParam3E3F {
  public:
    ModeParam3E3FQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the family factory initialises).
    static ModeParam3E3FQV700 *createModeParam3E3FQV700(Bytes *data, const char *revision);
};

#endif
