// Page 3E subpage 8D (QV700): the iSCSI port settings, one 512-byte block per
// port from 32 (controller c, port p at 32 + 1,024 c + 512 p): IPv4 address,
// subnet mask, gateway, TCP port number, keep-alive time, and the read-only
// setting status, MAC address and MTU. A write marks the ports it changes in
// the change-port byte: bit 4c + p.
#ifndef BRELMOX_PAGES_MODEPARAM3E8D_H
#define BRELMOX_PAGES_MODEPARAM3E8D_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E8D_FIELDS(X)                                                                 \
    X(changePort) X(status) X(ipAddress) X(subnetMask) X(gateway) X(portNum) X(ethernetAddress) \
    X(keepAliveTime) X(mtu)
BRELMOX_PAGE_FIELDS(ModeParam3E8DField, MODEPARAM3E8D_FIELDS);
using ModeParam3E8DLayout = PageLayout<ModeParam3E8DField>;

// Getters take (controller, port); setters take the value first.
class ModeParam3E8D : public LayoutPage<ModeParam2, ModeParam3E8DLayout> {
  public:
    // Model type 4 (the unit's), any device type: ModeParam3E8DQV700; any
    // other unit MemoryAllocationError.
    static ModeParam3E8D *createModeParam3E8D(Bytes *data, char *revision, Unit *unit);

    int setChangePort(int bits) { return setNum(F::changePort, bits); }  // write-only
    int getStatus(int c, int p) const { return num(F::status, c, p); }   // 0xFF reads -1
    // IPv4 numbers, most significant octet first (0xFFFFFFFF also reads -1).
    int getIPAddress(int c, int p) const { return num(F::ipAddress, c, p); }
    int setIPAddress(int addr, int c, int p) { return setNum(F::ipAddress, addr, c, p); }
    int getSubnetMask(int c, int p) const { return num(F::subnetMask, c, p); }
    int setSubnetMask(int mask, int c, int p) { return setNum(F::subnetMask, mask, c, p); }
    int getGateway(int c, int p) const { return num(F::gateway, c, p); }
    int setGateway(int addr, int c, int p) { return setNum(F::gateway, addr, c, p); }
    int getPORTNum(int c, int p) const { return num(F::portNum, c, p); }
    int setPORTNum(int n, int c, int p) { return setNum(F::portNum, n, c, p); }
    // "XX:XX:XX:XX:XX:XX" into buf (18 bytes).
    int getEthernetAddress(int c, int p, char *buf) const {
        return macOf(F::ethernetAddress, buf, c, p);
    }
    int getKeepAliveTime(int c, int p) const { return num(F::keepAliveTime, c, p); }
    int setKeepAliveTime(int t, int c, int p) { return setNum(F::keepAliveTime, t, c, p); }
    int getMTU(int c, int p) const { return num(F::mtu, c, p); }

  protected:
    ModeParam3E8D(Bytes *data, const char *revision, const ModeParam3E8DLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E8DQV700 : public ModeParam3E8D {
  public:
    ModeParam3E8DQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E8DQV700 *createModeParam3E8DQV700(Bytes *data, char *revision);
};

#endif
