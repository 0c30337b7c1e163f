// Page 3E subpage 36, LU reallocation (group 2, written only): one request
// that re-allocates an LU (mode 1, with a new capacity and LU number), marks
// it invalid (mode 0) or restores it (mode 2). ModeParam3E36QV600 for every
// model.
#ifndef BRELMOX_PAGES_MODEPARAM3E36_H
#define BRELMOX_PAGES_MODEPARAM3E36_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E36_FIELDS(X) X(mode) X(lun) X(luCapa) X(newLun)
BRELMOX_PAGE_FIELDS(ModeParam3E36Field, MODEPARAM3E36_FIELDS);
using ModeParam3E36Layout = PageLayout<ModeParam3E36Field>;

class ModeParam3E36 : public LayoutPage<ModeParam2, ModeParam3E36Layout> {
  public:
    // Every model: a ModeParam3E36QV600, null_check, initialize.
    static ModeParam3E36 *createModeParam3E36(Bytes *data, const char *revision);

    // Whole-field setters (low 8, 16 or 32 bits).
    int setMode(int v) { return setNum(F::mode, v); }
    int setLUN(int v) { return setNum(F::lun, v); }
    int setLUCapa(int v) { return setNum(F::luCapa, v); }  // with mode 1 only
    int setNewLUN(int v) { return setNum(F::newLun, v); }  // with mode 1 only

  protected:
    ModeParam3E36(Bytes *data, const char *revision, const ModeParam3E36Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E36QV600 : public ModeParam3E36 {
  public:
    ModeParam3E36QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E36QV600 *createModeParam3E36QV600(Bytes *data, const char *revision);
};

#endif
