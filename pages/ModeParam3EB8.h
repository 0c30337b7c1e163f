// Page 3E subpage B8, the calling user's own account on a QV700 array
// (group 2, read only): role, operation authority per resource (current and
// original) and session time-out. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB8_H
#define BRELMOX_PAGES_MODEPARAM3EB8_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB8_FIELDS(X) X(operationAuth) X(role) X(originalOperationAuth) X(sessionTimeout)
BRELMOX_PAGE_FIELDS(ModeParam3EB8Field, MODEPARAM3EB8_FIELDS);
using ModeParam3EB8Layout = PageLayout<ModeParam3EB8Field>;

class ModeParam3EB8 : public LayoutPage<ModeParam2, ModeParam3EB8Layout> {
  public:
    // A unit of model type 4 (any device type): ModeParam3EB8QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB8 *createModeParam3EB8(Bytes *data, const char *revision, Unit *unit);

    // Resource r (0-31).
    int getOperationAuth(int r) const { return num(F::operationAuth, r); }
    int getRole() const { return num(F::role); }
    int getOriginalOperationAuth(int r) const { return num(F::originalOperationAuth, r); }
    int getSessionTimeout() const { return num(F::sessionTimeout); }  // 32-bit word

  protected:
    ModeParam3EB8(Bytes *data, const char *revision, const ModeParam3EB8Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB8QV700 : public ModeParam3EB8 {
  public:
    ModeParam3EB8QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB8QV700 *createModeParam3EB8QV700(Bytes *data, const char *revision);
};

#endif
