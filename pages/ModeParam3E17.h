// Page 3E subpage 17, pinned data (group 2, read only): for every LU whether
// it is defined and how much pinned data the controller holds for it. One
// entry layout of 8 bytes from offset 16 for every class; the classes differ
// only in the number of entries, that is in the page size:
//   ModeParam3E17         RE500 and earlier: 32 entries (272) on revisions
//                         whose second character is '5' and fourth '8' or
//                         lower, else 64 (528)
//   ModeParam3E17QV600    512 entries (4,112)
//   ModeParam3E17QV600H   2,048 (16,400)
//   ModeParam3E17QV700    2,048 (16,400)
//   ModeParam3E17QV700H   4,096 (32,784)
//   ModeParam3E17QV700S   512 (4,112)
// A field outside the received body reads -1.
#ifndef BRELMOX_PAGES_MODEPARAM3E17_H
#define BRELMOX_PAGES_MODEPARAM3E17_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E17_FIELDS(X) X(luDefinedStatus) X(pinInfo)
BRELMOX_PAGE_FIELDS(ModeParam3E17Field, MODEPARAM3E17_FIELDS);
using ModeParam3E17Layout = PageLayout<ModeParam3E17Field>;

class ModeParam3E17 : public LayoutPage<ModeParam2, ModeParam3E17Layout> {
  public:
    // The older layout; its page size comes from the revision the page holds.
    ModeParam3E17(Bytes *data, const char *revision);

    // QV700 (generation 4): device type 0 ModeParam3E17QV700, 1 QV700H, 2 or 4
    // QV700S; any other device type has no class and ends in
    // MemoryAllocationError (the data stays with the caller). QV600: QV600H
    // when the unit is a QV600H, else QV600. Any other generation:
    // ModeParam3E17. No unit counts as device type 0 and not a QV600H.
    static ModeParam3E17 *createModeParam3E17(Bytes *data, const char *revision, Unit *unit);

    // 0: no LU is defined for entry n; 2 the head of a unified LU, 3 a member.
    int getLuDefinedStatus(int n) const { return num(F::luDefinedStatus, n); }
    // Pinned data of LU n, the 32-bit value.
    int getPinInfo(int n) const { return num(F::pinInfo, n); }

  protected:
    ModeParam3E17(Bytes *data, const char *revision, const ModeParam3E17Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Bare creators: the QV600 ones allocate and construct only, the QV700 ones
// also pass the object to null_check; the family factory checks and
// initializes whatever it got.
class ModeParam3E17QV600 : public ModeParam3E17 {
  public:
    ModeParam3E17QV600(Bytes *data, const char *revision);
    static ModeParam3E17QV600 *createModeParam3E17QV600(Bytes *data, const char *revision);
    // Offset of entry n: 16 + 8n (-1 when that is not an int).
    int getLocation(int n) const;

  protected:
    ModeParam3E17QV600(Bytes *data, const char *revision, const ModeParam3E17Layout &l)
        : ModeParam3E17(data, revision, l) {}
};

class ModeParam3E17QV600H : public ModeParam3E17QV600 {
  public:
    ModeParam3E17QV600H(Bytes *data, const char *revision);
    static ModeParam3E17QV600H *createModeParam3E17QV600H(Bytes *data, const char *revision);
};

class ModeParam3E17QV700 : public ModeParam3E17QV600 {
  public:
    ModeParam3E17QV700(Bytes *data, const char *revision);
    static ModeParam3E17QV700 *createModeParam3E17QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E17QV700(Bytes *data, const char *revision, const ModeParam3E17Layout &l)
        : ModeParam3E17QV600(data, revision, l) {}
};

class ModeParam3E17QV700H : public ModeParam3E17QV700 {
  public:
    ModeParam3E17QV700H(Bytes *data, const char *revision);
    static ModeParam3E17QV700H *createModeParam3E17QV700H(Bytes *data, const char *revision);
};

class ModeParam3E17QV700S : public ModeParam3E17QV700 {
  public:
    ModeParam3E17QV700S(Bytes *data, const char *revision);
    static ModeParam3E17QV700S *createModeParam3E17QV700S(Bytes *data, const char *revision);
};

#endif
