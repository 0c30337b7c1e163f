// Array discovery: which array answers at one controller address (model
// generation, variant, configuration, controller number, serial number), read
// from the unit-information page 33 of a temporary unit made from the address
// alone, and the registration by address built on it.
#ifndef BRELMOX_SETUP_DISCOVER_H
#define BRELMOX_SETUP_DISCOVER_H

#include "brelmox/unit.h"

class Unit;
class ModeParam33;
struct RebootInformation;

// Recognises the model from the raw body of a page 33 and fills the result
// record. The record, unit and page are borrowed.
class DiscoverUnitConverter {
  public:
    // A new converter (null_check); the caller deletes it.
    static DiscoverUnitConverter *create(Unit *unit, DiscoverUnit *out, ModeParam33 *page);
    virtual ~DiscoverUnitConverter();
    DiscoverUnitConverter(const DiscoverUnitConverter &) = delete;
    DiscoverUnitConverter &operator=(const DiscoverUnitConverter &) = delete;

    // The recognisers in the order QV700, QV600, RE500; the first that accepts
    // the page fills the record: 0. None: 279 ("Discovered unit is unsupported.").
    int discovery();
    // Each gives 1 when it accepted the page and filled the record, else 0.
    int getQV700Param();
    int getQV600Param();
    int getRE500Param();

  private:
    DiscoverUnitConverter(Unit *unit, DiscoverUnit *out, ModeParam33 *page);

    DiscoverUnit *out_;
    Unit *unit_;
    ModeParam33 *page_;
};

// The connection test of one address: a temporary unit (model QV700, account
// authentication skipped) reads page 33 of the controller at e's address and the
// converter fills *out; *reboot gets the reboot times of the model found. On
// LAN the read uses a connect with the tuning's time-out and no transfer-layer
// retries; with retry non-zero a failed read is repeated up to the tuning's
// retry count, each repeat announced by a "Retry Connect test" line. 258 for an
// empty or unresolvable LAN address (or a null argument), 279 unknown page,
// 0x60000 no connection, or the code of the read. Exhausted memory throws
// MemoryAllocationError (the API boundary catches it), as in every function here.
int checkIPConnect(DiscoverEntry *e, DiscoverUnit *out, RebootInformation *reboot, int retry);
// As checkIPConnect, with the reachability test first on LAN.
int checkIPConnectEx(DiscoverEntry *e, DiscoverUnit *out, RebootInformation *reboot, int retry);
// As checkIPConnect with retries, carrying the caller's session block in place
// of the skipped authentication (s may be null).
int checkIPConnectAllInfo(QVSessionInfo *s, DiscoverEntry *e, DiscoverUnit *out,
                          RebootInformation *reboot);

// Reachability test of an address before a discovery: nothing is sent, the
// address counts as not reachable (*reachable false when given). Always 0.
int IPConnect_PingEchoRequest(Unit *unit, char *address, bool *reachable);

// Registration by address. p is the caller's record copy; see the API
// functions in brelmox/unit.h.
int unitAddByIP_ParamCheck(UnitParam *p);
int unitChangeByIP_ParamCheck(char *name, UnitParam *p);
// Fills p's model, device type, configuration and serial number from the array
// at p's addresses (ctl0 must be controller 0, ctl1 controller 1, one serial
// number). mode 1 (a change): a ctl1 given for a single-controller array is
// dropped instead of refused. *reboot: the reboot times of the last controller
// checked.
int getUnitParamByIP(UnitParam *p, int mode, RebootInformation *reboot);

#endif
