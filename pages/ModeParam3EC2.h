// Page 3E subpage C2, the extended performance counters of QV700 units: per
// port the control and transfer commands with their transfer counts and
// times, and per LU the transfer commands.
//
//   port p (80-byte block)  16 + 80p; p 0-1 (0-3 on QV700H)
//                           +0 .. +44 twelve 32-bit counters, +64 the 16-bit
//                           timeout error count
//   LU n (32-byte block)    176 + 32n (0-2,047); QV700H 336 + 32n (0-4,095);
//                           QV700S 176 + 32n (0-511); six 32-bit counters
//
// No accessor checks its indexes.
#ifndef BRELMOX_PAGES_MODEPARAM3EC2_H
#define BRELMOX_PAGES_MODEPARAM3EC2_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EC2_FIELDS(X)                                                         \
    X(valid) X(controlCmdCount) X(controlCmdTransferCount) X(controlCmdTotalTimeH)    \
    X(controlCmdTotalTimeL) X(controlCmdMaxTimeH) X(controlCmdMaxTimeL)               \
    X(transferCmdCount) X(transferCmdTransferCount) X(transferCmdTotalTimeH)          \
    X(transferCmdTotalTimeL) X(transferCmdMaxTimeH) X(transferCmdMaxTimeL)            \
    X(timeoutErrorCount) X(luTransferCmdCount) X(luTransferCmdTransferCount)          \
    X(luTransferCmdTotalTimeH) X(luTransferCmdTotalTimeL) X(luTransferCmdMaxTimeH)    \
    X(luTransferCmdMaxTimeL)
BRELMOX_PAGE_FIELDS(ModeParam3EC2Field, MODEPARAM3EC2_FIELDS);
using ModeParam3EC2Layout = PageLayout<ModeParam3EC2Field>;

class ModeParam3EC2 : public LayoutPage<ModeParam2, ModeParam3EC2Layout> {
  public:
    // By the unit: model type 4 with device type 0 ModeParam3EC2QV700, 1
    // ModeParam3EC2QV700H, 2 or 4 ModeParam3EC2QV700S. Any other unit, no
    // unit or no memory: MemoryAllocationError (the data stays with the caller).
    static ModeParam3EC2 *createModeParam3EC2(Bytes *data, const char *revision, Unit *unit);

    // Mask of the collection kinds whose counters the page holds.
    int getValid() const { return num(F::valid); }

    int getControlCmdCount(int p) const { return num(F::controlCmdCount, p); }
    int getControlCmdTransferCount(int p) const { return num(F::controlCmdTransferCount, p); }
    int getControlCmdTotalTime_H(int p) const { return num(F::controlCmdTotalTimeH, p); }
    int getControlCmdTotalTime_L(int p) const { return num(F::controlCmdTotalTimeL, p); }
    int getControlCmdMaxTime_H(int p) const { return num(F::controlCmdMaxTimeH, p); }
    int getControlCmdMaxTime_L(int p) const { return num(F::controlCmdMaxTimeL, p); }
    int getTransferCmdCount(int p) const { return num(F::transferCmdCount, p); }
    int getTransferCmdTransferCount(int p) const { return num(F::transferCmdTransferCount, p); }
    int getTransferCmdTotalTime_H(int p) const { return num(F::transferCmdTotalTimeH, p); }
    int getTransferCmdTotalTime_L(int p) const { return num(F::transferCmdTotalTimeL, p); }
    int getTransferCmdMaxTime_H(int p) const { return num(F::transferCmdMaxTimeH, p); }
    int getTransferCmdMaxTime_L(int p) const { return num(F::transferCmdMaxTimeL, p); }
    int getTimeoutErrorCount(int p) const { return num(F::timeoutErrorCount, p); }

    int getLuTransferCmdCount(int n) const { return num(F::luTransferCmdCount, n); }
    int getLuTransferCmdTransferCount(int n) const {
        return num(F::luTransferCmdTransferCount, n);
    }
    int getLuTransferCmdTotalTime_H(int n) const { return num(F::luTransferCmdTotalTimeH, n); }
    int getLuTransferCmdTotalTime_L(int n) const { return num(F::luTransferCmdTotalTimeL, n); }
    int getLuTransferCmdMaxTime_H(int n) const { return num(F::luTransferCmdMaxTimeH, n); }
    int getLuTransferCmdMaxTime_L(int n) const { return num(F::luTransferCmdMaxTimeL, n); }

    // Body offsets of the port and LU blocks.
    int getPortIndex(int p) const;
    int getLuIndex(int n) const;

  protected:
    ModeParam3EC2(Bytes *data, const char *revision, const ModeParam3EC2Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EC2QV700 : public ModeParam3EC2 {
  public:
    ModeParam3EC2QV700(Bytes *data, const char *revision);
    // Allocates and constructs; null_check (MemoryAllocationError on failure).
    static ModeParam3EC2QV700 *createModeParam3EC2QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3EC2QV700(Bytes *data, const char *revision, const ModeParam3EC2Layout &l)
        : ModeParam3EC2(data, revision, l) {}
};

class ModeParam3EC2QV700H : public ModeParam3EC2QV700 {
  public:
    ModeParam3EC2QV700H(Bytes *data, const char *revision);
    static ModeParam3EC2QV700H *createModeParam3EC2QV700H(Bytes *data, const char *revision);
};

class ModeParam3EC2QV700S : public ModeParam3EC2QV700 {
  public:
    ModeParam3EC2QV700S(Bytes *data, const char *revision);
    static ModeParam3EC2QV700S *createModeParam3EC2QV700S(Bytes *data, const char *revision);
};

#endif
