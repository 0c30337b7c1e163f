// Page 3E subpage 16, the LU list (group 2, read only): the number of defined
// LUs and the last one, then one entry per LU with its number, controllers,
// condition, RAID group and level, capacity and staging size; on QV600 and
// QV700 also the LU type, and on QV700 the stripe size and cache partitions.
//
// Three layouts, five classes:
//   ModeParam3E16        RE500 and earlier: 64 entries of 128 bytes from 16
//   ModeParam3E16QV600   QV600 (every variant): 512 entries of 32 bytes
//   ModeParam3E16QV700   QV700: 2,048 entries of 32 bytes (base: ModeParam3E16)
//   ModeParam3E16QV700H  the QV700 layout with 4,096 entries
//   ModeParam3E16QV700S  the QV700 layout with 512 entries
// Every accessor is written once, here, and reads through the object's
// layout. A getter of a field the layout does not carry returns 0.
//
// Outside the received body a whole field reads -1; the nibble and mask
// getters give what their shift or mask makes of -1: the current controller
// and the parity-correction status -1, the default controller and the LU
// condition 15, the quick-format status 192 and the valid status -193.
#ifndef BRELMOX_PAGES_MODEPARAM3E16_H
#define BRELMOX_PAGES_MODEPARAM3E16_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E16_FIELDS(X)                                                                 \
    X(definedLuCount) X(lastDefinedLuNumber) X(luNumber) X(currentController)                  \
    X(defaultController) X(parityCorrectStatus) X(luCondition) X(rgNumber) X(raidLevel)        \
    X(quickFormatStatus) X(luValidStatus) X(raidGroupLastLu) X(luCapacity) X(stagingSize)      \
    X(luType) X(luTypeSubCode) X(useCachePartNo) X(stripeSize) X(luUseType) X(currentPartition) \
    X(pairPartition)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E16Field, MODEPARAM3E16_FIELDS);
using ModeParam3E16Layout = PageLayout<ModeParam3E16Field>;

class ModeParam3E16 : public LayoutPage<ModeParam2, ModeParam3E16Layout> {
  public:
    // The layout of RE500 and earlier.
    ModeParam3E16(Bytes *data, const char *revision);

    // QV700 (generation 4 of the revision): device type 0 ModeParam3E16QV700,
    // 1 ModeParam3E16QV700H, 2 or 4 ModeParam3E16QV700S, any other NULL
    // (nothing allocated; no unit counts as device type 0). QV600: QV600.
    // Any other generation: ModeParam3E16.
    static ModeParam3E16 *createModeParam3E16(Bytes *data, const char *revision, Unit *unit);

    // Entry n's offset without the leading 16 (128n, or 32n on the 32-byte
    // layouts); -1 when that is not an int.
    int getLocation(int n) const;

    // Header: one byte each on the older and the QV700 layouts, two on QV600.
    int getDefinedLuCount() const { return num(F::definedLuCount); }
    int getLastDefinedLuNumber() const { return num(F::lastDefinedLuNumber); }

    int getLuNumber(int n) const { return num(F::luNumber, n); }
    int getCurrentController(int n) const { return num(F::currentController, n); }
    int getDefaultController(int n) const { return num(F::defaultController, n); }
    int getParityCorrectStatus(int n) const { return num(F::parityCorrectStatus, n); }
    int getLuCondition(int n) const { return num(F::luCondition, n); }
    int getRgNumber(int n) const { return num(F::rgNumber, n); }
    int getRaidLevel(int n) const { return num(F::raidLevel, n); }
    int getLuValidStatus(int n) const { return num(F::luValidStatus, n); }
    int getRaidGroupLastLu(int n) const { return num(F::raidGroupLastLu, n); }
    int getLuCapacity(int n) const { return num(F::luCapacity, n); }
    int getStagingSize(int n) const { return num(F::stagingSize, n); }
    // QV600 and QV700 layouts.
    int getQuickFormatStatus(int n) const { return num(F::quickFormatStatus, n); }
    int getLUType(int n) const { return num(F::luType, n); }
    // QV600 layout.
    int getLUTypeSubCode(int n) const { return num(F::luTypeSubCode, n); }
    // QV700 layout.
    int getUseCachePartNo(int n) const { return num(F::useCachePartNo, n); }
    int getStripeSize(int n) const { return num(F::stripeSize, n); }
    int getLUUseType(int n) const { return num(F::luUseType, n); }
    int getCurrentPartition(int n) const { return num(F::currentPartition, n); }
    int getPairPartition(int n) const { return num(F::pairPartition, n); }
    // The LU operation's edits of the RE500 table (the LU definitions).
    int setDefinedLuCount(int v) { return setNum(F::definedLuCount, v); }
    int setLastDefinedLuNumber(int v) { return setNum(F::lastDefinedLuNumber, v); }
    int setLuCondition(int n, int v) { return setNum(F::luCondition, v, n); }
    int setRaidGroupLastLu(int n, int v) { return setNum(F::raidGroupLastLu, v, n); }

  protected:
    ModeParam3E16(Bytes *data, const char *revision, const ModeParam3E16Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E16QV600 : public ModeParam3E16 {
  public:
    ModeParam3E16QV600(Bytes *data, const char *revision);
    // Complete creators (new, null_check, initialize), here and below.
    static ModeParam3E16QV600 *createModeParam3E16QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E16QV600(Bytes *data, const char *revision, const ModeParam3E16Layout &l)
        : ModeParam3E16(data, revision, l) {}
};

class ModeParam3E16QV700 : public ModeParam3E16 {
  public:
    ModeParam3E16QV700(Bytes *data, const char *revision);
    static ModeParam3E16QV700 *createModeParam3E16QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E16QV700(Bytes *data, const char *revision, const ModeParam3E16Layout &l)
        : ModeParam3E16(data, revision, l) {}
};

class ModeParam3E16QV700H : public ModeParam3E16QV700 {
  public:
    ModeParam3E16QV700H(Bytes *data, const char *revision);
    static ModeParam3E16QV700H *createModeParam3E16QV700H(Bytes *data, const char *revision);
};

class ModeParam3E16QV700S : public ModeParam3E16QV700 {
  public:
    ModeParam3E16QV700S(Bytes *data, const char *revision);
    static ModeParam3E16QV700S *createModeParam3E16QV700S(Bytes *data, const char *revision);
};

#endif
