// Page 3E subpage 91 (QV700): the iSNS settings of each iSCSI port, one
// 320-byte block per port from 32 (controller c, port p at 32 + 640 c + 320 p):
// whether the port registers with an iSNS server, and the server's IPv4
// address and TCP port number. A write marks the ports it changes in the
// change-port byte: bit 4c + p.
#ifndef BRELMOX_PAGES_MODEPARAM3E91_H
#define BRELMOX_PAGES_MODEPARAM3E91_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E91_FIELDS(X) X(changePort) X(iSNSUse) X(ipAddress) X(portNum)
BRELMOX_PAGE_FIELDS(ModeParam3E91Field, MODEPARAM3E91_FIELDS);
using ModeParam3E91Layout = PageLayout<ModeParam3E91Field>;

class ModeParam3E91 : public LayoutPage<ModeParam2, ModeParam3E91Layout> {
  public:
    // Model type 4 (the unit's), any device type: ModeParam3E91QV700; any
    // other unit MemoryAllocationError.
    static ModeParam3E91 *createModeParam3E91(Bytes *data, char *revision, Unit *unit);

    int setChangePort(int bits) { return setNum(F::changePort, bits); }  // write-only
    // Bit 0 of the block's first byte; the setter changes that bit alone.
    int getiSNSUse(int c, int p) const { return num(F::iSNSUse, c, p); }
    int setiSNSUse(int c, int p, int flag) { return setNum(F::iSNSUse, flag, c, p); }
    int getIPAddress(int c, int p) const { return num(F::ipAddress, c, p); }
    int setIPAddress(int c, int p, int addr) { return setNum(F::ipAddress, addr, c, p); }
    int getPORTNum(int c, int p) const { return num(F::portNum, c, p); }
    int setPORTNum(int c, int p, int n) { return setNum(F::portNum, n, c, p); }

  protected:
    ModeParam3E91(Bytes *data, const char *revision, const ModeParam3E91Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E91QV700 : public ModeParam3E91 {
  public:
    ModeParam3E91QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E91QV700 *createModeParam3E91QV700(Bytes *data, char *revision);
};

#endif
