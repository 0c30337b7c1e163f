// Page 3E subpage 71, the maintenance LAN of a QV700 array (group 2): the
// maintenance-port IPv4 address and connection status of each controller and
// of up to four NAS node controllers (NNC), and the next maintenance address
// to set, the one writable field. Addresses are 32-bit numbers, first octet
// most significant. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E71_H
#define BRELMOX_PAGES_MODEPARAM3E71_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E71_FIELDS(X)                                                                  \
    X(ctlIPAddress) X(nncIPAddress) X(nextIPAddress) X(ctlStatus) X(nncStatus)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E71Field, MODEPARAM3E71_FIELDS);
using ModeParam3E71Layout = PageLayout<ModeParam3E71Field>;

class ModeParam3E71 : public LayoutPage<ModeParam2, ModeParam3E71Layout> {
  public:
    // A unit of model type 4: ModeParam3E71QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3E71 *createModeParam3E71(Bytes *data, const char *revision, Unit *unit);

    int getCTLIPAddress(int c) const { return num(F::ctlIPAddress, c); }  // c 0 or 1
    int getNNCIPAddress(int n) const { return num(F::nncIPAddress, n); }  // n 0 to 3
    int getNextIPAddress() const { return num(F::nextIPAddress); }
    int setNextIPAddress(unsigned long addr) {
        return setNum(F::nextIPAddress, static_cast<int>(static_cast<unsigned int>(addr)));
    }
    int getCTLStatus(int c) const { return num(F::ctlStatus, c); }
    int getNNCStatus(int n) const { return num(F::nncStatus, n); }
    // 16 + 4i: the offset of address i of the address list.
    static int getIndex(int i);

  protected:
    ModeParam3E71(Bytes *data, const char *revision, const ModeParam3E71Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E71QV700 : public ModeParam3E71 {
  public:
    ModeParam3E71QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E71QV700 *createModeParam3E71QV700(Bytes *data, const char *revision);
};

#endif
