// Page 3E subpage 70: RAID-group capacity (read only). For the creation
// parameters the request carries in its qualifiers: a block count (the
// group's minimum capacity) and the group's total capacity in units of 1,024.
#ifndef BRELMOX_PAGES_MODEPARAM3E70_H
#define BRELMOX_PAGES_MODEPARAM3E70_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E70_FIELDS(X) X(rgBlock) X(rgCapacity)
BRELMOX_PAGE_FIELDS(ModeParam3E70Field, MODEPARAM3E70_FIELDS);
using ModeParam3E70Layout = PageLayout<ModeParam3E70Field>;

class ModeParam3E70 : public LayoutPage<ModeParam2, ModeParam3E70Layout> {
  public:
    // Always a ModeParam3E70QV700.
    static ModeParam3E70 *createModeParam3E70(Bytes *data, const char *revision, Unit *unit);

    int getRgBlock() const { return num(F::rgBlock); }
    int getRgCapacity() const { return num(F::rgCapacity); }

  protected:
    ModeParam3E70(Bytes *data, const char *revision, const ModeParam3E70Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E70QV700 : public ModeParam3E70 {
  public:
    ModeParam3E70QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the unit is not used); the
    // factory runs initialize.
    static ModeParam3E70QV700 *createModeParam3E70QV700(Bytes *data, const char *revision,
                                                        Unit *unit);
};

#endif
