// Page 3E subpage 6A, the controller LAN settings of a QV700 array (group 2,
// read and written): per controller c (0 or 1) a 32-byte group at 16 + 32c
// with the IPv4 address, subnet mask and default gateway (dotted text at the
// accessors), the MAC address (text, read only), the DHCP and transfer-way
// bits and the link speed (10 or 100 Mbit/s, 0 automatic). No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E6A_H
#define BRELMOX_PAGES_MODEPARAM3E6A_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E6A_FIELDS(X)                                                                  \
    X(ipAddress) X(subNetmask) X(defaultGateway) X(ethernetAddress) X(dhcp) X(transferWay)       \
    X(transferSpeed)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E6AField, MODEPARAM3E6A_FIELDS);
using ModeParam3E6ALayout = PageLayout<ModeParam3E6AField>;

class ModeParam3E6A : public LayoutPage<ModeParam2, ModeParam3E6ALayout> {
  public:
    // A unit of model type 4: ModeParam3E6AQV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3E6A *createModeParam3E6A(Bytes *data, const char *revision, Unit *unit);

    // Addresses as dotted decimal text: the getters write at least 16 bytes
    // into buf (0, or -1 and "" outside the body). The setters take exactly
    // four decimal parts of 0-255 separated by dots and nothing else; any
    // other text (or none) is refused with 258 and the field is unchanged.
    int getIPAddress(int c, char *buf) const { return addressOf(F::ipAddress, buf, c); }
    int setIPAddress(int c, const char *text) { return setAddressText(F::ipAddress, c, text); }
    int getSubNetmask(int c, char *buf) const { return addressOf(F::subNetmask, buf, c); }
    int setSubNetmask(int c, const char *text) { return setAddressText(F::subNetmask, c, text); }
    int getDefaultGateway(int c, char *buf) const { return addressOf(F::defaultGateway, buf, c); }
    int setDefaultGateway(int c, const char *text) {
        return setAddressText(F::defaultGateway, c, text);
    }
    // "XX:XX:XX:XX:XX:XX" and a NUL (buf holds 18 bytes).
    int getEthernetAddress(int c, char *buf) const { return macOf(F::ethernetAddress, buf, c); }
    // Bit 1 (DHCP) and bit 0 (transfer way) of their bytes; the setters
    // change that bit alone, to bit 0 of flag.
    int getDHCP(int c) const { return num(F::dhcp, c); }
    int setDHCP(int c, int flag) { return setNum(F::dhcp, flag, c); }
    int getTransferWay(int c) const { return num(F::transferWay, c); }
    int setTransferWay(int c, int flag) { return setNum(F::transferWay, flag, c); }
    int getTransferSpeed(int c) const { return num(F::transferSpeed, c); }
    int setTransferSpeed(int c, int v) { return setNum(F::transferSpeed, v, c); }
    // 32c: the offset of controller c's group.
    static int getIndex(int c);

  protected:
    ModeParam3E6A(Bytes *data, const char *revision, const ModeParam3E6ALayout &l)
        : LayoutPage(data, revision, l) {}

  private:
    int setAddressText(F f, int c, const char *text);
};

class ModeParam3E6AQV700 : public ModeParam3E6A {
  public:
    ModeParam3E6AQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E6AQV700 *createModeParam3E6AQV700(Bytes *data, const char *revision);
};

#endif
