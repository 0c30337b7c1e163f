// Page 3E subpage 3A, online tuning (group 2): the kind of setting a write
// carries, a default LU, the directory-sweep switches, the multi-stream
// prefetch values, on QV700 the cache-control and detailed-trace modes, and
// one 32-byte entry per LU n from body offset 48 whose first byte is the LU's
// prefetch start. The layouts differ only in the number of LU entries
// (QV600 and QV700S 512, QV700 2,048, QV700H 4,096) and in the QV700 modes.
#ifndef BRELMOX_PAGES_MODEPARAM3E3A_H
#define BRELMOX_PAGES_MODEPARAM3E3A_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E3A_FIELDS(X)                                                       \
    X(defaultMode)                                                                    \
    X(defaultLu) X(dirSweep) X(dirSweepStop) X(cacheControlMode) X(detailedTraceMode) \
        X(multiStreamMode) X(preCount) X(nextPreMode) X(preSize) X(preStart)
BRELMOX_PAGE_FIELDS(ModeParam3E3AField, MODEPARAM3E3A_FIELDS);
using ModeParam3E3ALayout = PageLayout<ModeParam3E3AField>;

class ModeParam3E3A : public LayoutPage<ModeParam2, ModeParam3E3ALayout> {
  public:
    // QV700 revision by the unit's device type: 0 ModeParam3E3AQV700, 1
    // ModeParam3E3AQV700H, 2 and 4 ModeParam3E3AQV700S; QV600 revision:
    // ModeParam3E3AQV600. Any other revision or device type (or no unit on
    // QV700): MemoryAllocationError, the data left with the caller.
    static ModeParam3E3A *createModeParam3E3A(Bytes *data, const char *revision, Unit *unit);

    // Offset of LU n's entry: 48 + 32n (-1 beyond any buffer).
    int getIndex(int n) const { return field(F::preStart).at(n); }
    // Bits 0-3 of byte 13 (the other bits kept): the kind of setting.
    int setDefaultMode(int kind) { return setNum(F::defaultMode, kind); }
    int setDefaultLu(int v) { return setNum(F::defaultLu, v); }
    int getDirSweep() const { return num(F::dirSweep); }
    int setDirSweep(int v) { return setNum(F::dirSweep, v); }
    int getDirSweepStop() const { return num(F::dirSweepStop); }
    int setDirSweepStop(int v) { return setNum(F::dirSweepStop, v); }
    int getMultiStreamMode() const { return num(F::multiStreamMode); }
    int getPreCount() const { return num(F::preCount); }
    int setPreCount(int v) { return setNum(F::preCount, v); }
    int getNextPreMode() const { return num(F::nextPreMode); }
    int setNextPreMode(int v) { return setNum(F::nextPreMode, v); }
    int getPreSize() const { return num(F::preSize); }
    int setPreSize(int v) { return setNum(F::preSize, v); }
    int getPreStart(int n) const { return num(F::preStart, n); }
    int setPreStart(int n, int v) { return setNum(F::preStart, v, n); }

  protected:
    ModeParam3E3A(Bytes *data, const char *revision, const ModeParam3E3ALayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E3AQV600 : public ModeParam3E3A {
  public:
    ModeParam3E3AQV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E3AQV600 *createModeParam3E3AQV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E3AQV600(Bytes *data, const char *revision, const ModeParam3E3ALayout &l)
        : ModeParam3E3A(data, revision, l) {}
};

// The QV700 classes add the two mode bits of byte 18; their creators also
// null_check.
class ModeParam3E3AQV700 : public ModeParam3E3AQV600 {
  public:
    ModeParam3E3AQV700(Bytes *data, const char *revision);
    static ModeParam3E3AQV700 *createModeParam3E3AQV700(Bytes *data, const char *revision);

    // Bit 0 of byte 18; the setter takes bit 0 of v and keeps the other bits.
    int getCacheControlMode() const { return num(F::cacheControlMode); }
    int setCacheControlMode(int v) { return setNum(F::cacheControlMode, v); }
    // Bit 1 of byte 18, shifted down; the setter stores bit 0 of v there.
    int getDetailedTraceMode() const { return num(F::detailedTraceMode); }
    int setDetailedTraceMode(int v) { return setNum(F::detailedTraceMode, v); }

  protected:
    ModeParam3E3AQV700(Bytes *data, const char *revision, const ModeParam3E3ALayout &l)
        : ModeParam3E3AQV600(data, revision, l) {}
};

class ModeParam3E3AQV700H : public ModeParam3E3AQV700 {
  public:
    ModeParam3E3AQV700H(Bytes *data, const char *revision);
    static ModeParam3E3AQV700H *createModeParam3E3AQV700H(Bytes *data, const char *revision);
};

class ModeParam3E3AQV700S : public ModeParam3E3AQV700 {
  public:
    ModeParam3E3AQV700S(Bytes *data, const char *revision);
    static ModeParam3E3AQV700S *createModeParam3E3AQV700S(Bytes *data, const char *revision);
};

#endif
