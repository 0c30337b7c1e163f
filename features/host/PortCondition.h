// The host-port part of the unit-condition record and the port checks built
// on it: which ports of which controller a host-connectivity function may
// address.
#ifndef BRELMOX_FEATURES_HOST_PORTCONDITION_H
#define BRELMOX_FEATURES_HOST_PORTCONDITION_H

#include "brelmox/status.h"

class Unit;

// Reads page 33 of the current controller into the port tables of cond:
// ctl0_port / ctl1_port 2 for a mounted port and 0 for one that is not, for
// the ports the unit has (QV700: getMaxPort(), at most 4; QV600H: 4), and on
// QV700 the port kinds (ctl0_port_type / ctl1_port_type). Every other byte of
// the record is 0xFF (so are the port bytes of other models and of ports at
// and above the unit's port count). 0 or the page read's code; cond is
// written only after a successful read.
int getUnitCondition(Unit *unit, UnitCondition *cond);

// 1 for controller 0, and for controller 1 on a dual-controller unit; else 0.
int isAvailableCtl(int ctl, Unit *unit);
// 1 when the controller is available, 0 <= port < getMaxPort() (and within the
// record's four ports) and, on QV700 and QV600H, the record shows the port
// mounted (2); else 0 (also without a record on those models).
int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond);

#endif
