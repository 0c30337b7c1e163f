// Page 3E subpage 52 (QV600, QV700): the mapping guard, one bit per LU, least
// significant bit first, from body offset 4 on QV600 and 8 on QV700. The
// classes differ by their layout: ModeParam3E52QV600 (512 LUs),
// ModeParam3E52QV600H (2,048), ModeParam3E52QV700 (2,048), ModeParam3E52QV700S
// (512) and ModeParam3E52QV700H (4,096).
#ifndef BRELMOX_PAGES_MODEPARAM3E52_H
#define BRELMOX_PAGES_MODEPARAM3E52_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E52_FIELDS(X) X(mappingGuard)
BRELMOX_PAGE_FIELDS(ModeParam3E52Field, MODEPARAM3E52_FIELDS);
using ModeParam3E52Layout = PageLayout<ModeParam3E52Field>;

class ModeParam3E52 : public LayoutPage<ModeParam2, ModeParam3E52Layout> {
  public:
    // By the unit: model type 4 with device type 0 QV700, 1 QV700H, 2 or 4
    // QV700S; model type 3 with device type 0 or 2 QV600, 1 QV600H; any other
    // unit none (MemoryAllocationError).
    static ModeParam3E52 *createModeParam3E52(Bytes *data, char *revision, Unit *unit);

    // The guard bit of LU n (0 or 1); the setter changes that bit alone, to v & 1.
    int getMappingGuardStatus(int n) const { return indexBit(F::mappingGuard, n); }
    int setMappingGuardStatus(int n, int v) { return setIndexBit(F::mappingGuard, n, v & 1); }
    // LUs the layout's bitmap holds (512, 2,048 or 4,096).
    int getLuCount() const { return (layout.size - field(F::mappingGuard).offset) * 8; }

  protected:
    ModeParam3E52(Bytes *data, const char *revision, const ModeParam3E52Layout &l)
        : LayoutPage(data, revision, l) {}
};

// The creators allocate, construct and null_check; the factory initialises.
class ModeParam3E52QV600 : public ModeParam3E52 {
  public:
    ModeParam3E52QV600(Bytes *data, const char *revision);
    static ModeParam3E52QV600 *createModeParam3E52QV600(Bytes *data, char *revision);

  protected:
    ModeParam3E52QV600(Bytes *data, const char *revision, const ModeParam3E52Layout &l)
        : ModeParam3E52(data, revision, l) {}
};

class ModeParam3E52QV600H : public ModeParam3E52QV600 {
  public:
    ModeParam3E52QV600H(Bytes *data, const char *revision);
    static ModeParam3E52QV600H *createModeParam3E52QV600H(Bytes *data, char *revision);
};

class ModeParam3E52QV700 : public ModeParam3E52QV600 {
  public:
    ModeParam3E52QV700(Bytes *data, const char *revision);
    static ModeParam3E52QV700 *createModeParam3E52QV700(Bytes *data, char *revision);

  protected:
    ModeParam3E52QV700(Bytes *data, const char *revision, const ModeParam3E52Layout &l)
        : ModeParam3E52QV600(data, revision, l) {}
};

class ModeParam3E52QV700S : public ModeParam3E52QV700 {
  public:
    ModeParam3E52QV700S(Bytes *data, const char *revision);
    static ModeParam3E52QV700S *createModeParam3E52QV700S(Bytes *data, char *revision);
};

class ModeParam3E52QV700H : public ModeParam3E52QV700 {
  public:
    ModeParam3E52QV700H(Bytes *data, const char *revision);
    static ModeParam3E52QV700H *createModeParam3E52QV700H(Bytes *data, char *revision);
};

#endif
