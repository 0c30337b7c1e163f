// Page 3E subpage B4, the audit-log initialisation of a QV700 array (group 2,
// written): the page sent back with its flag set clears the array's audit log.
#ifndef BRELMOX_PAGES_MODEPARAM3EB4_H
#define BRELMOX_PAGES_MODEPARAM3EB4_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB4_FIELDS(X) X(auditLogInit)
BRELMOX_PAGE_FIELDS(ModeParam3EB4Field, MODEPARAM3EB4_FIELDS);
using ModeParam3EB4Layout = PageLayout<ModeParam3EB4Field>;

class ModeParam3EB4 : public LayoutPage<ModeParam2, ModeParam3EB4Layout> {
  public:
    // A unit of model type 4: ModeParam3EB4QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3EB4 *createModeParam3EB4(Bytes *data, const char *revision, Unit *unit);

    // 1: clear the audit log (the writer always writes 1). Low 8 bits.
    int setAuditLogInit(int v) { return setNum(F::auditLogInit, v); }

  protected:
    ModeParam3EB4(Bytes *data, const char *revision, const ModeParam3EB4Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB4QV700 : public ModeParam3EB4 {
  public:
    ModeParam3EB4QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB4QV700 *createModeParam3EB4QV700(Bytes *data, const char *revision);
};

#endif
