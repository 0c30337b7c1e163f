// Page 3E subpage 92 (QV700): the ping test of each iSCSI port, one 288-byte
// block per port from 16 (controller c, port p at 16 + 576 c + 288 p): the
// address to ping, and the status and counters of the last ping. A write
// marks the ports that are to ping in the ping-execution byte: bit 4c + p.
#ifndef BRELMOX_PAGES_MODEPARAM3E92_H
#define BRELMOX_PAGES_MODEPARAM3E92_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E92_FIELDS(X)                                                    \
    X(pingExecution) X(ipAddress) X(pingStatus) X(pingResult) X(pingExcutionCount) \
    X(pingScheduleCount)
BRELMOX_PAGE_FIELDS(ModeParam3E92Field, MODEPARAM3E92_FIELDS);
using ModeParam3E92Layout = PageLayout<ModeParam3E92Field>;

class ModeParam3E92 : public LayoutPage<ModeParam2, ModeParam3E92Layout> {
  public:
    // Model type 4 (the unit's), any device type: ModeParam3E92QV700; any
    // other unit MemoryAllocationError.
    static ModeParam3E92 *createModeParam3E92(Bytes *data, char *revision, Unit *unit);

    int setPingExecution(int bits) { return setNum(F::pingExecution, bits); }  // write-only
    int getIPAddress(int c, int p) const { return num(F::ipAddress, c, p); }
    int setIPAddress(int c, int p, int addr) { return setNum(F::ipAddress, addr, c, p); }
    // Read-only: status (0xFF reads -1), pings answered, sent and planned.
    int getPingStatus(int c, int p) const { return num(F::pingStatus, c, p); }
    int getPingResult(int c, int p) const { return num(F::pingResult, c, p); }
    int getPingExcutionCount(int c, int p) const { return num(F::pingExcutionCount, c, p); }
    int getPingScheduleCount(int c, int p) const { return num(F::pingScheduleCount, c, p); }

  protected:
    ModeParam3E92(Bytes *data, const char *revision, const ModeParam3E92Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E92QV700 : public ModeParam3E92 {
  public:
    ModeParam3E92QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E92QV700 *createModeParam3E92QV700(Bytes *data, char *revision);
};

#endif
