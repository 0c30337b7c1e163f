// Page 3E subpage 84: unified-LU information of QV600H and QV700 (read only).
// One 32-byte record per LU from body offset 16: 2,048 LUs on QV600H and the
// QV700 base model, 4,096 on QV700H, 512 on QV700S. The LUs of a unified LU
// are chained from the parent by next-LU links; condition, size and count
// are valid in the parent's record.
//
// getLuSize reads the size word of the page's own layout: bytes 24-27 of a
// record on QV600H, 28-31 on the QV700 layouts.
#ifndef BRELMOX_PAGES_MODEPARAM3E84_H
#define BRELMOX_PAGES_MODEPARAM3E84_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E84_FIELDS(X) \
    X(luUniteInfo) X(parentChildInfo) X(luCondition) X(luSize) X(childLuCount) X(nextLun)
BRELMOX_PAGE_FIELDS(ModeParam3E84Field, MODEPARAM3E84_FIELDS);
using ModeParam3E84Layout = PageLayout<ModeParam3E84Field>;

class ModeParam3E84 : public LayoutPage<ModeParam2, ModeParam3E84Layout> {
  public:
    // Generation 3 of the revision with device type 1: QV600H; generation 4
    // with device type 0: QV700, 1: QV700H, 2 or 4: QV700S. Any other case
    // (no unit included) has no class: MemoryAllocationError.
    static ModeParam3E84 *createModeParam3E84(Bytes *data, const char *revision, Unit *unit);

    int getLuUniteInfo(int i) const { return num(F::luUniteInfo, i); }
    int getParentChildInfo(int i) const { return num(F::parentChildInfo, i); }
    int getLuCondition(int i) const { return num(F::luCondition, i); }
    int getLuSize(int i) const { return num(F::luSize, i); }
    int getChildLuCount(int i) const { return num(F::childLuCount, i); }
    // The next LU of the chain; 0xFFFF (no next LU) reads -1.
    int getNextLun(int i) const { return num(F::nextLun, i); }

    // The LUs of the unified LU whose parent is parent: the parent, then
    // getChildLuCount(parent) - 1 steps along the next-LU links, ending early
    // at the first -1 link; at most capacity of them. The number stored.
    int listUnifiedLus(int parent, int *lus, int capacity) const;

  protected:
    ModeParam3E84(Bytes *data, const char *revision, const ModeParam3E84Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E84QV600H : public ModeParam3E84 {
  public:
    ModeParam3E84QV600H(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E84QV600H *createModeParam3E84QV600H(Bytes *data, const char *revision);

  protected:
    ModeParam3E84QV600H(Bytes *data, const char *revision, const ModeParam3E84Layout &l)
        : ModeParam3E84(data, revision, l) {}
};

class ModeParam3E84QV700 : public ModeParam3E84QV600H {
  public:
    ModeParam3E84QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E84QV700 *createModeParam3E84QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E84QV700(Bytes *data, const char *revision, const ModeParam3E84Layout &l)
        : ModeParam3E84QV600H(data, revision, l) {}
};

class ModeParam3E84QV700H : public ModeParam3E84QV700 {
  public:
    ModeParam3E84QV700H(Bytes *data, const char *revision);
    static ModeParam3E84QV700H *createModeParam3E84QV700H(Bytes *data, const char *revision);
};

class ModeParam3E84QV700S : public ModeParam3E84QV700 {
  public:
    ModeParam3E84QV700S(Bytes *data, const char *revision);
    static ModeParam3E84QV700S *createModeParam3E84QV700S(Bytes *data, const char *revision);
};

#endif
