// Page 3E subpage 37, the format list (group 2, written only): a mode byte
// and one format flag per LU n at 24 + 8n. ModeParam3E37QV600 holds 512 LU
// entries, ModeParam3E37QV600H (QV600H units) 2,048.
#ifndef BRELMOX_PAGES_MODEPARAM3E37_H
#define BRELMOX_PAGES_MODEPARAM3E37_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E37_FIELDS(X) X(mode) X(formatEntry)
BRELMOX_PAGE_FIELDS(ModeParam3E37Field, MODEPARAM3E37_FIELDS);
using ModeParam3E37Layout = PageLayout<ModeParam3E37Field>;

class ModeParam3E37 : public LayoutPage<ModeParam2, ModeParam3E37Layout> {
  public:
    // ModeParam3E37QV600H on a QV600H unit, else ModeParam3E37QV600 (also
    // without a unit). null_check, initialize.
    static ModeParam3E37 *createModeParam3E37(Bytes *data, const char *revision, Unit *unit);

    // Offset of LU n's flag: 24 + 8n (-1 beyond any buffer).
    int getIndex(int n) const { return field(F::formatEntry).at(n); }
    int setMode(int v) { return setNum(F::mode, v); }
    int setFormatEntry(int n, int v) { return setNum(F::formatEntry, v, n); }

  protected:
    ModeParam3E37(Bytes *data, const char *revision, const ModeParam3E37Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E37QV600 : public ModeParam3E37 {
  public:
    ModeParam3E37QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E37QV600 *createModeParam3E37QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E37QV600(Bytes *data, const char *revision, const ModeParam3E37Layout &l)
        : ModeParam3E37(data, revision, l) {}
};

class ModeParam3E37QV600H : public ModeParam3E37QV600 {
  public:
    ModeParam3E37QV600H(Bytes *data, const char *revision);
    static ModeParam3E37QV600H *createModeParam3E37QV600H(Bytes *data, const char *revision);
};

#endif
