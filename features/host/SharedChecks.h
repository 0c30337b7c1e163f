// Unit, port and host-group checks the LU-mapping functions share with the
// host-group and status functions: the port tables of the unit-condition
// record, the usable controllers and ports, the LU-number check, the iSCSI
// target slots of a port and the host-group addressing checks. Each check that
// refuses writes its message to the API log.
#ifndef BRELMOX_FEATURES_HOST_SHAREDCHECKS_H
#define BRELMOX_FEATURES_HOST_SHAREDCHECKS_H

#include "brelmox/status.h"

class Unit;

// Reads the unit-condition record of the current controller (page 33). Every
// byte is first 0xFF; on a QV600H or QV700 the host-port tables are filled:
// ctl0_port / ctl1_port 2 for a mounted port, 0 for one that is not (QV700:
// the unit's ports; QV600H: four), and on QV700 the port kinds. The page
// read's result; the record is written only by a successful read.
int getUnitCondition(Unit *unit, UnitCondition *cond);

// 1 for controller 0; 1 for controller 1 on a dual-controller unit; else 0.
int isAvailableCtl(int ctl, Unit *unit);
// 1 when the controller is available, port lies in 0 .. getMaxPort()-1 (and
// in the four of the record), and on a QV700 or QV600H unit the record shows
// the port mounted (2); else 0 (also without a record on those models).
int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond);
// 0 when lun lies in 0 .. getMaxLU()-1, else 258 with its message.
int checkLUN(Unit *unit, int lun);

// Target slots of an iSCSI port: the unit's maximum, at most 255 (compared
// unsigned, so a maximum that reads negative gives 255).
int getiSCSITargetMaxCount(Unit *unit);

// Host-group addressing (258 with the message of the first failing value):
// ctl 0-1, port 0-3, hg 0-254 and info present.
int checkHGspecificationParam(int ctl, int port, int hg, void *info);
// Models before QV700: port below getMaxPort(), hg at most 127.
int checkHGParam(Unit *unit, int ctl, int port, int hg);
// QV700: port below getMaxPort(), hg below getMaxHGCount().
int checkHGParamQV700(Unit *unit, int ctl, int port, int hg);
// QV700 functions that also address iSCSI targets by the host-group number:
// port below getMaxPort(); without the extended-login function hg below
// getMaxHGCount(); with it, below getMaxHGCount() on a fibre-channel port and
// below getiSCSITargetMaxCount() on an iSCSI port (other kinds unchecked).
int checkHGParamQV700Ex(Unit *unit, int ctl, int port, int hg);

#endif
