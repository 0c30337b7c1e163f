// Page 3E subpage 72, the maintenance LAN networks a QV700 array offers
// (group 2, read only): their count, up to five IPv4 network addresses and
// the available host address (last part) of each controller and NAS node
// controller. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E72_H
#define BRELMOX_PAGES_MODEPARAM3E72_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E72_FIELDS(X) X(availCount) X(ctlHostAvail) X(nncHostAvail) X(netAddrAvail)
BRELMOX_PAGE_FIELDS(ModeParam3E72Field, MODEPARAM3E72_FIELDS);
using ModeParam3E72Layout = PageLayout<ModeParam3E72Field>;

class ModeParam3E72 : public LayoutPage<ModeParam2, ModeParam3E72Layout> {
  public:
    // A unit of model type 4: ModeParam3E72QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3E72 *createModeParam3E72(Bytes *data, const char *revision, Unit *unit);

    int getAvailCount() const { return num(F::availCount); }
    int getCTLHostAvail(int c) const { return num(F::ctlHostAvail, c); }  // c 0 or 1
    int getNNCHostAvail(int n) const { return num(F::nncHostAvail, n); }  // n 0 to 3
    int getNetAddrAvail(int k) const { return num(F::netAddrAvail, k); }  // k 0 to 4
    // 48 + 4k: the offset of network address k.
    static int getIndex(int k);

  protected:
    ModeParam3E72(Bytes *data, const char *revision, const ModeParam3E72Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E72QV700 : public ModeParam3E72 {
  public:
    ModeParam3E72QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E72QV700 *createModeParam3E72QV700(Bytes *data, const char *revision);
};

#endif
