// Page 3E subpage 66: RAID-group area information, QV700 (read only). For
// the RAID group named in the request: its number (255: not defined), the
// number of areas, the largest LU capacity, then per area the LU occupying
// it (0xFFFF: free) and its size. Room for 2 x L + 2 areas, L the variant's
// LU count (2,048, 4,096 or 512).
#ifndef BRELMOX_PAGES_MODEPARAM3E66_H
#define BRELMOX_PAGES_MODEPARAM3E66_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E66_FIELDS(X) X(rgNumber) X(usedAreaCount) X(luMaxCapa) X(lun) X(areaSize)
BRELMOX_PAGE_FIELDS(ModeParam3E66Field, MODEPARAM3E66_FIELDS);
using ModeParam3E66Layout = PageLayout<ModeParam3E66Field>;

class ModeParam3E66 : public LayoutPage<ModeParam2, ModeParam3E66Layout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S; any other case (no unit included): MemoryAllocationError.
    static ModeParam3E66 *createModeParam3E66(Bytes *data, const char *revision, Unit *unit);

    int getRGNumber() const { return num(F::rgNumber); }
    int getUsedAreaCount() const { return num(F::usedAreaCount); }
    int getLUMaxCapa() const { return num(F::luMaxCapa); }
    // 65,535: a free area.
    int getLUN(int a) const { return num(F::lun, a); }
    int getAreaSize(int a) const { return num(F::areaSize, a); }

  protected:
    ModeParam3E66(Bytes *data, const char *revision, const ModeParam3E66Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E66QV700 : public ModeParam3E66 {
  public:
    ModeParam3E66QV700(Bytes *data, const char *revision);
    static ModeParam3E66QV700 *createModeParam3E66QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E66QV700(Bytes *data, const char *revision, const ModeParam3E66Layout &l)
        : ModeParam3E66(data, revision, l) {}
};

class ModeParam3E66QV700H : public ModeParam3E66QV700 {
  public:
    ModeParam3E66QV700H(Bytes *data, const char *revision);
    static ModeParam3E66QV700H *createModeParam3E66QV700H(Bytes *data, const char *revision);
};

class ModeParam3E66QV700S : public ModeParam3E66QV700 {
  public:
    ModeParam3E66QV700S(Bytes *data, const char *revision);
    static ModeParam3E66QV700S *createModeParam3E66QV700S(Bytes *data, const char *revision);
};

#endif
