// Page 3E subpage 42, performance counters per port, LU and RAID group, and on
// QV700 per-LU command counters by command kind (the extended LU section) and
// a host command tag count per LU.
//
// Every port, LU and RAID-group entry is 32 bytes: read commands, write
// commands, read cache hits, write cache hits, amount read, amount written
// (32-bit counters at 0, 4, 8, 12, 16, 20), 8 bytes reserved. An extended LU
// entry is 216 bytes: six command blocks of 36 bytes (count, total time, max
// time, four delay counters). Where the sections lie, by class:
//
//   section          QV600            QV700            QV700H            QV700S
//   port p           16 + 32p (0-1)   16 + 32p (0-1)   16 + 32p (0-3)    16 + 32p (0-1)
//   LU n             80 + 32n         80 + 32n         144 + 32n         80 + 32n
//   RAID group r     16,464 + 32r     65,616 + 32r     131,216 + 32r     16,464 + 32r
//   extended LU n    -                67,072 + 216n    134,144 + 216n    17,312 + 216n
//   tag count n      -                509,696 + 2n     1,019,136 + 2n    128,160 + 2n
//
// The port section ends at 80 (144 on QV700H): the short read of the page
// asks only for that much (getPageSize), and then only getValid and the port
// counters are in the body; every other field reads -1. No accessor checks
// its index: a wild one reads a neighbouring section, or -1 past the body.
#ifndef BRELMOX_PAGES_MODEPARAM3E42_H
#define BRELMOX_PAGES_MODEPARAM3E42_H

#include "core/param/LayoutPage.h"

class Unit;

// The six counters of a port, LU or RAID-group entry in entry order, then the
// nine of an extended LU command block in block order.
#define MODEPARAM3E42_FIELDS(X)                                                               \
    X(valid) X(portReadCount) X(portWriteCount) X(portReadCache) X(portWriteCache)          \
    X(portReadSize) X(portWriteSize) X(luReadCount) X(luWriteCount) X(luReadCache)          \
    X(luWriteCache) X(luReadSize) X(luWriteSize) X(rgReadCount) X(rgWriteCount)             \
    X(rgReadCache) X(rgWriteCache) X(rgReadSize) X(rgWriteSize) X(luExCmdCount)             \
    X(luExTotalTimeH) X(luExTotalTimeL) X(luExMaxTimeH) X(luExMaxTimeL) X(luExDelayUpto300) \
    X(luExDelayUpto500) X(luExDelayUpto1000) X(luExDelayOrMore1000) X(hostCmdTagCount)
BRELMOX_PAGE_FIELDS(ModeParam3E42Field, MODEPARAM3E42_FIELDS);
using ModeParam3E42Layout = PageLayout<ModeParam3E42Field>;

class ModeParam3E42 : public LayoutPage<ModeParam2, ModeParam3E42Layout> {
  public:
    // By the unit: model type 4 with device type 0 ModeParam3E42QV700, 1
    // ModeParam3E42QV700H, 2 or 4 ModeParam3E42QV700S, any other device type
    // no class; any other model type ModeParam3E42QV600. No class, no unit or
    // no memory: MemoryAllocationError (the data stays with the caller).
    static ModeParam3E42 *createModeParam3E42(Bytes *data, const char *revision, Unit *unit);

    // Body bytes to request for the short read: 144 on a QV700H unit (model 4,
    // device type 1), 80 on every other unit, and on no unit.
    static int getPageSize(Unit *unit);

    // Mask of the collection kinds whose counters the page holds.
    int getValid() const { return num(F::valid); }

    int getPortReadCount(int p) const { return num(F::portReadCount, p); }
    int getPortWriteCount(int p) const { return num(F::portWriteCount, p); }
    int getPortReadCache(int p) const { return num(F::portReadCache, p); }
    int getPortWriteCache(int p) const { return num(F::portWriteCache, p); }
    int getPortReadSize(int p) const { return num(F::portReadSize, p); }
    int getPortWriteSize(int p) const { return num(F::portWriteSize, p); }

    int getLuReadCount(int lu) const { return num(F::luReadCount, lu); }
    int getLuWriteCount(int lu) const { return num(F::luWriteCount, lu); }
    int getLuReadCache(int lu) const { return num(F::luReadCache, lu); }
    int getLuWriteCache(int lu) const { return num(F::luWriteCache, lu); }
    int getLuReadSize(int lu) const { return num(F::luReadSize, lu); }
    int getLuWriteSize(int lu) const { return num(F::luWriteSize, lu); }

    int getRgReadCount(int rg) const { return num(F::rgReadCount, rg); }
    int getRgWriteCount(int rg) const { return num(F::rgWriteCount, rg); }
    int getRgReadCache(int rg) const { return num(F::rgReadCache, rg); }
    int getRgWriteCache(int rg) const { return num(F::rgWriteCache, rg); }
    int getRgReadSize(int rg) const { return num(F::rgReadSize, rg); }
    int getRgWriteSize(int rg) const { return num(F::rgWriteSize, rg); }

    // Extended LU counters of LU lu, command kind c (0-5); QV700 classes only
    // (-1 on QV600).
    int getLuExCmdCount(int lu, int c) const { return num(F::luExCmdCount, lu, c); }
    int getLuExTotalTime_H(int lu, int c) const { return num(F::luExTotalTimeH, lu, c); }
    int getLuExTotalTime_L(int lu, int c) const { return num(F::luExTotalTimeL, lu, c); }
    int getLuExMaxTime_H(int lu, int c) const { return num(F::luExMaxTimeH, lu, c); }
    int getLuExMaxTime_L(int lu, int c) const { return num(F::luExMaxTimeL, lu, c); }
    int getLuExDelayCmdCountupto300(int lu, int c) const { return num(F::luExDelayUpto300, lu, c); }
    int getLuExDelayCmdCountupto500(int lu, int c) const { return num(F::luExDelayUpto500, lu, c); }
    int getLuExDelayCmdCountupto1000(int lu, int c) const {
        return num(F::luExDelayUpto1000, lu, c);
    }
    int getLuExDelayCmdCountormore1000(int lu, int c) const {
        return num(F::luExDelayOrMore1000, lu, c);
    }
    // 16-bit host command tag count of LU lu; QV700 classes only (-1 on QV600).
    int getHostCmdTagCount(int lu) const { return num(F::hostCmdTagCount, lu); }

    // Body offsets of the entries (-1 where the class has no such section).
    int getPortIndex(int p) const;
    int getLuIndex(int lu) const;
    int getRgIndex(int rg) const;
    int getLuExIndex(int lu) const;
    // Offset of command block c within an extended LU entry (36c).
    int getCommandIndex(int c) const;

  protected:
    ModeParam3E42(Bytes *data, const char *revision, const ModeParam3E42Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E42QV600 : public ModeParam3E42 {
  public:
    ModeParam3E42QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs (null on allocation failure).
    static ModeParam3E42QV600 *createModeParam3E42QV600(Bytes *data, const char *revision);
    // 16,464 when the page's revision is below "x6x7/A" (no RAID-group
    // section yet), else 17,904.
    int getSize() const override;
    static int getPageSize() { return 80; }
};

class ModeParam3E42QV700 : public ModeParam3E42 {
  public:
    ModeParam3E42QV700(Bytes *data, const char *revision);
    static ModeParam3E42QV700 *createModeParam3E42QV700(Bytes *data, const char *revision);
    static int getPageSize() { return 80; }

  protected:
    ModeParam3E42QV700(Bytes *data, const char *revision, const ModeParam3E42Layout &l)
        : ModeParam3E42(data, revision, l) {}
};

class ModeParam3E42QV700H : public ModeParam3E42QV700 {
  public:
    ModeParam3E42QV700H(Bytes *data, const char *revision);
    static ModeParam3E42QV700H *createModeParam3E42QV700H(Bytes *data, const char *revision);
    static int getPageSize() { return 144; }
};

class ModeParam3E42QV700S : public ModeParam3E42QV700 {
  public:
    ModeParam3E42QV700S(Bytes *data, const char *revision);
    static ModeParam3E42QV700S *createModeParam3E42QV700S(Bytes *data, const char *revision);
};

#endif
