// Page 3E subpage 89: snapshot (Tindral) pair information (read only). The
// capacity unit and pair count, then one 96-byte record per LU from body
// offset 16: pair status and attribute, pool controller, creation time (BCD),
// used and total used pool capacity, changed and pool used rates, capacity,
// mirror number and the list of the LU's mirror LUNs (0xFFFF ends it).
//
// QV600 and QV700 of device type 0, 2 or 4 use the 2,048-record layout,
// whose least size is 196,617 bytes: seven bytes short of the last record,
// whose last mirror slots then read -1. QV700H holds 4,096 records.
#ifndef BRELMOX_PAGES_MODEPARAM3E89_H
#define BRELMOX_PAGES_MODEPARAM3E89_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E89_FIELDS(X)                                                                 \
    X(vvolCapacityUnit)                                                                         \
    X(pairCount) X(pairStatus) X(pairAttribute) X(poolCtl) X(pairCreateYear) X(pairCreateMonth) \
        X(pairCreateDay) X(pairCreateHour) X(pairCreateMinute) X(pairCreateSecond) X(usedCapa)  \
            X(changedRate) X(allUsedCapa) X(poolUsedRate) X(capacity) X(mirrorNo) X(mirrorLUN)
BRELMOX_PAGE_FIELDS(ModeParam3E89Field, MODEPARAM3E89_FIELDS);
using ModeParam3E89Layout = PageLayout<ModeParam3E89Field>;

class ModeParam3E89 : public LayoutPage<ModeParam2, ModeParam3E89Layout> {
  public:
    // The unit's model type 3: QV600; model type 4 with device type 0, 2 or
    // 4: QV600, 1: QV700H. Any other case (no unit included):
    // MemoryAllocationError.
    static ModeParam3E89 *createModeParam3E89(Bytes *data, const char *revision, Unit *unit);

    // (v >> 4) x 10 + (v AND 0x0F).
    static int bcdToInt(int v) { return (v >> 4) * 10 + (v & 0x0F); }

    int getVVOLCapacityUnit() const { return num(F::vvolCapacityUnit); }
    int getPairCount() const { return num(F::pairCount); }
    // 0: the LU is in no pair.
    int getPairStatus(int i) const { return num(F::pairStatus, i); }
    // 0: the LU is a pair source (P-VOL).
    int getPairAttribute(int i) const { return num(F::pairAttribute, i); }
    int getPoolCtl(int i) const { return num(F::poolCtl, i); }
    // Creation time, each BCD byte as its value (the year 0-99).
    int getPairCreateYear(int i) const { return num(F::pairCreateYear, i); }
    int getPairCreateMonth(int i) const { return num(F::pairCreateMonth, i); }
    int getPairCreateDay(int i) const { return num(F::pairCreateDay, i); }
    int getPairCreateHour(int i) const { return num(F::pairCreateHour, i); }
    int getPairCreateMinute(int i) const { return num(F::pairCreateMinute, i); }
    int getPairCreateSecond(int i) const { return num(F::pairCreateSecond, i); }
    int getUsedCapa(int i) const { return num(F::usedCapa, i); }
    int getChangedRate(int i) const { return num(F::changedRate, i); }
    int getAllUsedCapa(int i) const { return num(F::allUsedCapa, i); }
    int getPoolUsedRate(int i) const { return num(F::poolUsedRate, i); }
    int getCapacity(int i) const { return num(F::capacity, i); }
    int getMirrorNo(int i) const { return num(F::mirrorNo, i); }
    // LUN of the m-th V-VOL of source LU i; 0xFFFF (the end of the list) reads -1.
    int getMirrorLUN(int i, int m) const { return num(F::mirrorLUN, i, m); }

  protected:
    ModeParam3E89(Bytes *data, const char *revision, const ModeParam3E89Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E89QV600 : public ModeParam3E89 {
  public:
    ModeParam3E89QV600(Bytes *data, const char *revision);
    static ModeParam3E89QV600 *createModeParam3E89QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E89QV600(Bytes *data, const char *revision, const ModeParam3E89Layout &l)
        : ModeParam3E89(data, revision, l) {}
};

class ModeParam3E89QV700H : public ModeParam3E89QV600 {
  public:
    ModeParam3E89QV700H(Bytes *data, const char *revision);
    static ModeParam3E89QV700H *createModeParam3E89QV700H(Bytes *data, const char *revision);
};

#endif
