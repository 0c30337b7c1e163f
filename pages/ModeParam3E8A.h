// Page 3E subpage 8A, the performance counters of QV600 units: the port, LU
// and RAID-group counters of subpage 42 (32-byte entries: read and write
// commands, read and write cache hits, amounts read and written at 0 to 20)
// and per-LU command counters (160-byte entries: eight blocks of 20 bytes,
// count, total time high and low, max time high and low). QV600H units, and
// QV600 units from revision "x6xA" on, read it in place of subpage 42.
//
//   section          ModeParam3E8AQV600        ModeParam3E8AQV600H
//   port p           16 + 32p (0-1)            16 + 32p (0-3)
//   LU n             80 + 32n (0-511)          144 + 32n (0-2,047)
//   RAID group r     16,464 + 32r (0-44)       65,680 + 32r (0-89), from "x6x7/A"
//   extended LU n    17,920 + 160n (0-511)     68,576 + 160n (0-2,047), from "x6xA"
//
// No accessor checks its indexes.
#ifndef BRELMOX_PAGES_MODEPARAM3E8A_H
#define BRELMOX_PAGES_MODEPARAM3E8A_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E8A_FIELDS(X)                                                           \
    X(valid) X(portReadCount) X(portWriteCount) X(portReadCache) X(portWriteCache)      \
    X(portReadSize) X(portWriteSize) X(luReadCount) X(luWriteCount) X(luReadCache)      \
    X(luWriteCache) X(luReadSize) X(luWriteSize) X(rgReadCount) X(rgWriteCount)         \
    X(rgReadCache) X(rgWriteCache) X(rgReadSize) X(rgWriteSize) X(luExCmdCount)         \
    X(luExTotalTimeH) X(luExTotalTimeL) X(luExMaxTimeH) X(luExMaxTimeL)
BRELMOX_PAGE_FIELDS(ModeParam3E8AField, MODEPARAM3E8A_FIELDS);
using ModeParam3E8ALayout = PageLayout<ModeParam3E8AField>;

class ModeParam3E8A : public LayoutPage<ModeParam2, ModeParam3E8ALayout> {
  public:
    // By the unit: model type 3 with device type 0 or 2 ModeParam3E8AQV600,
    // with device type 1 ModeParam3E8AQV600H. Any other unit, no unit or no
    // memory: MemoryAllocationError (the data stays with the caller).
    static ModeParam3E8A *createModeParam3E8A(Bytes *data, const char *revision, Unit *unit);

    // Mask of the collection kinds whose counters the page holds.
    int getValid() const { return num(F::valid); }

    int getPortReadCount(int p) const { return num(F::portReadCount, p); }
    int getPortWriteCount(int p) const { return num(F::portWriteCount, p); }
    int getPortReadCache(int p) const { return num(F::portReadCache, p); }
    int getPortWriteCache(int p) const { return num(F::portWriteCache, p); }
    int getPortReadSize(int p) const { return num(F::portReadSize, p); }
    int getPortWriteSize(int p) const { return num(F::portWriteSize, p); }

    int getLuReadCount(int n) const { return num(F::luReadCount, n); }
    int getLuWriteCount(int n) const { return num(F::luWriteCount, n); }
    int getLuReadCache(int n) const { return num(F::luReadCache, n); }
    int getLuWriteCache(int n) const { return num(F::luWriteCache, n); }
    int getLuReadSize(int n) const { return num(F::luReadSize, n); }
    int getLuWriteSize(int n) const { return num(F::luWriteSize, n); }

    int getRgReadCount(int r) const { return num(F::rgReadCount, r); }
    int getRgWriteCount(int r) const { return num(F::rgWriteCount, r); }
    int getRgReadCache(int r) const { return num(F::rgReadCache, r); }
    int getRgWriteCache(int r) const { return num(F::rgWriteCache, r); }
    int getRgReadSize(int r) const { return num(F::rgReadSize, r); }
    int getRgWriteSize(int r) const { return num(F::rgWriteSize, r); }

    // Command block c (the readers use 0-5) of LU n.
    int getLuExCmdCount(int n, int c) const { return num(F::luExCmdCount, n, c); }
    int getLuExTotalTime_H(int n, int c) const { return num(F::luExTotalTimeH, n, c); }
    int getLuExTotalTime_L(int n, int c) const { return num(F::luExTotalTimeL, n, c); }
    int getLuExMaxTime_H(int n, int c) const { return num(F::luExMaxTimeH, n, c); }
    int getLuExMaxTime_L(int n, int c) const { return num(F::luExMaxTimeL, n, c); }

    // Body offsets of the entries.
    int getPortIndex(int p) const;
    int getLuIndex(int n) const;
    int getRgIndex(int r) const;
    int getLuExIndex(int n) const;
    // Offset of command block c within an extended LU entry (20c).
    int getCommandIndex(int c) const;

  protected:
    ModeParam3E8A(Bytes *data, const char *revision, const ModeParam3E8ALayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E8AQV600 : public ModeParam3E8A {
  public:
    ModeParam3E8AQV600(Bytes *data, const char *revision);
    // Allocates and constructs; null_check (MemoryAllocationError on failure).
    static ModeParam3E8AQV600 *createModeParam3E8AQV600(Bytes *data, const char *revision);
};

class ModeParam3E8AQV600H : public ModeParam3E8A {
  public:
    ModeParam3E8AQV600H(Bytes *data, const char *revision);
    static ModeParam3E8AQV600H *createModeParam3E8AQV600H(Bytes *data, const char *revision);
    // 65,680 when the page's revision is below "x6x7/A", 68,560 below "x6xA",
    // 396,256 from "x6xA" on.
    int getSize() const override;
};

#endif
