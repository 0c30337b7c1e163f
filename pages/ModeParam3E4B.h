// Page 3E subpage 4B: parity-correction request (written). The LU count and
// a table of 8-byte entries, each an LU number and a correction mode; the
// table starts at body offset 16 on RE500 and QV600 and at 20 on QV700 (the
// count at 4 and 8). The H and S variants differ only in table length.
// Setters only: the converter writes into the page it has just sensed.
#ifndef BRELMOX_PAGES_MODEPARAM3E4B_H
#define BRELMOX_PAGES_MODEPARAM3E4B_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E4B_FIELDS(X) X(luCount) X(correctLuEntry) X(correctModeEntry)
BRELMOX_PAGE_FIELDS(ModeParam3E4BField, MODEPARAM3E4B_FIELDS);
using ModeParam3E4BLayout = PageLayout<ModeParam3E4BField>;

class ModeParam3E4B : public LayoutPage<ModeParam2, ModeParam3E4BLayout> {
  public:
    // By the unit's model type and device type: RE500 (any): QV500; QV600 0,
    // 2, 4: QV600, 1: QV600H; QV700 0: QV700, 1: QV700H, 2, 4: QV700S. Any
    // other case (no unit included): MemoryAllocationError.
    static ModeParam3E4B *createModeParam3E4B(Bytes *data, const char *revision, Unit *unit);

    // Setters store the low 16 (LU numbers, count) or 8 bits; 0, or -1 outside the body.
    int setLuCount(int count) { return setNum(F::luCount, count); }
    int setCorrectLuEntry(int n, int lu) { return setNum(F::correctLuEntry, lu, n); }
    int setCorrectModeEntry(int n, int mode) { return setNum(F::correctModeEntry, mode, n); }

  protected:
    ModeParam3E4B(Bytes *data, const char *revision, const ModeParam3E4BLayout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E4BQV500 : public ModeParam3E4B {
  public:
    ModeParam3E4BQV500(Bytes *data, const char *revision);
    static ModeParam3E4BQV500 *createModeParam3E4BQV500(Bytes *data, const char *revision);
};

class ModeParam3E4BQV600 : public ModeParam3E4B {
  public:
    ModeParam3E4BQV600(Bytes *data, const char *revision);
    static ModeParam3E4BQV600 *createModeParam3E4BQV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E4BQV600(Bytes *data, const char *revision, const ModeParam3E4BLayout &l)
        : ModeParam3E4B(data, revision, l) {}
};

class ModeParam3E4BQV600H : public ModeParam3E4BQV600 {
  public:
    ModeParam3E4BQV600H(Bytes *data, const char *revision);
    static ModeParam3E4BQV600H *createModeParam3E4BQV600H(Bytes *data, const char *revision);
};

class ModeParam3E4BQV700 : public ModeParam3E4B {
  public:
    ModeParam3E4BQV700(Bytes *data, const char *revision);
    static ModeParam3E4BQV700 *createModeParam3E4BQV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E4BQV700(Bytes *data, const char *revision, const ModeParam3E4BLayout &l)
        : ModeParam3E4B(data, revision, l) {}
};

class ModeParam3E4BQV700H : public ModeParam3E4BQV700 {
  public:
    ModeParam3E4BQV700H(Bytes *data, const char *revision);
    static ModeParam3E4BQV700H *createModeParam3E4BQV700H(Bytes *data, const char *revision);
};

class ModeParam3E4BQV700S : public ModeParam3E4BQV700 {
  public:
    ModeParam3E4BQV700S(Bytes *data, const char *revision);
    static ModeParam3E4BQV700S *createModeParam3E4BQV700S(Bytes *data, const char *revision);
};

#endif
