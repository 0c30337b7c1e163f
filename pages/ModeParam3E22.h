// Page 3E subpage 22, the unify request (group 2, written back filled in): one
// parent LU, one child LU and whether to unite them (1) or separate them.
// Setters only; a one-byte field takes the low 8 bits, a two-byte field the
// low 16; 0, or -1 when the field lies outside the body.
//   field            ModeParam3E22   ModeParam3E22QV600   ModeParam3E22QV700
//   unite/separate   6               6                    8
//   parent LU        7               8-9                  12-13
//   child LU         8               10-11                14-15
//   page size        9               12                   16
#ifndef BRELMOX_PAGES_MODEPARAM3E22_H
#define BRELMOX_PAGES_MODEPARAM3E22_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E22_FIELDS(X) X(uniteSeparate) X(parentLUN) X(childLUN)
BRELMOX_PAGE_FIELDS(ModeParam3E22Field, MODEPARAM3E22_FIELDS);
using ModeParam3E22Layout = PageLayout<ModeParam3E22Field>;

class ModeParam3E22 : public LayoutPage<ModeParam2, ModeParam3E22Layout> {
  public:
    // The layout of RE500 and earlier.
    ModeParam3E22(Bytes *data, const char *revision);
    // Never NULL: QV700 ModeParam3E22QV700, QV600 ModeParam3E22QV600, any other
    // generation ModeParam3E22.
    static ModeParam3E22 *createModeParam3E22(Bytes *data, const char *revision);

    // 1 asks the array to unite the child into the parent's unified LU.
    int setUniteSeparate(int v) { return setNum(F::uniteSeparate, v); }
    int setParentLUN(int v) { return setNum(F::parentLUN, v); }  // the head LU
    int setChildLUN(int v) { return setNum(F::childLUN, v); }    // the LU to join

  protected:
    ModeParam3E22(Bytes *data, const char *revision, const ModeParam3E22Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Complete creators (new, null_check, initialize).
class ModeParam3E22QV600 : public ModeParam3E22 {
  public:
    ModeParam3E22QV600(Bytes *data, const char *revision);
    static ModeParam3E22QV600 *createModeParam3E22QV600(Bytes *data, const char *revision);
};

class ModeParam3E22QV700 : public ModeParam3E22 {
  public:
    ModeParam3E22QV700(Bytes *data, const char *revision);
    static ModeParam3E22QV700 *createModeParam3E22QV700(Bytes *data, const char *revision);
};

#endif
