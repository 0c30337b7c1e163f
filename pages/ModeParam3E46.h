// Page 3E subpage 46: quick-format request (written). Either the options
// (priority mode, format mode) or one entry byte per LU, with a mode byte
// telling which: 1, 4 or 5 for options (bit 0 priority, bit 2 format mode
// given), 2 for an LU list. QV600 layouts give each LU an 8-byte slot from
// body offset 24 and keep the mode at 4; the QV700 layout packs one byte per
// LU (4,096 of them) and keeps the mode at 15.
#ifndef BRELMOX_PAGES_MODEPARAM3E46_H
#define BRELMOX_PAGES_MODEPARAM3E46_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E46_FIELDS(X) X(mode) X(priorityMode) X(formatMode) X(formatEntry)
BRELMOX_PAGE_FIELDS(ModeParam3E46Field, MODEPARAM3E46_FIELDS);
using ModeParam3E46Layout = PageLayout<ModeParam3E46Field>;

class ModeParam3E46 : public LayoutPage<ModeParam2, ModeParam3E46Layout> {
  public:
    // Generation of the revision 4: QV700 (every device type); else QV600H on
    // a QV600H unit, QV600 otherwise.
    static ModeParam3E46 *createModeParam3E46(Bytes *data, const char *revision, Unit *unit);

    // Setters store the low 8 bits; 0, or -1 outside the body.
    int setMode(int m) { return setNum(F::mode, m); }
    int setPriorityMode(int v) { return setNum(F::priorityMode, v); }
    int setFormatMode(int v) { return setNum(F::formatMode, v); }
    int setFormatEntry(int i, int v) { return setNum(F::formatEntry, v, i); }

  protected:
    ModeParam3E46(Bytes *data, const char *revision, const ModeParam3E46Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E46QV600 : public ModeParam3E46 {
  public:
    ModeParam3E46QV600(Bytes *data, const char *revision);
    static ModeParam3E46QV600 *createModeParam3E46QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E46QV600(Bytes *data, const char *revision, const ModeParam3E46Layout &l)
        : ModeParam3E46(data, revision, l) {}
};

class ModeParam3E46QV600H : public ModeParam3E46QV600 {
  public:
    ModeParam3E46QV600H(Bytes *data, const char *revision);
    static ModeParam3E46QV600H *createModeParam3E46QV600H(Bytes *data, const char *revision);
};

class ModeParam3E46QV700 : public ModeParam3E46 {
  public:
    ModeParam3E46QV700(Bytes *data, const char *revision);
    static ModeParam3E46QV700 *createModeParam3E46QV700(Bytes *data, const char *revision);
};

#endif
