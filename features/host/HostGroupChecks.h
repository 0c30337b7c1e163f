// Argument checks of the host-group functions, shared with the host-group
// option and LU-mapping functions, and the name length of the unit's
// revision. Each check returns 0 or its code after writing its message to the
// API log; the first failing value ends it.
#ifndef BRELMOX_FEATURES_HOST_HOSTGROUPCHECKS_H
#define BRELMOX_FEATURES_HOST_HOSTGROUPCHECKS_H

#include "brelmox/host.h"

class Unit;

// Ports and host-group numbers the addressing checks accept before the model's
// own limits: ports 0-3, groups 0-254.
constexpr int kHGAddressPorts = 4;
constexpr int kHGAddressGroups = 255;

// The longest host-group name of the unit's current revision: 8, or 16 from
// "x6x9/M" on (every QV700 revision). Sets *length (when given); returns 0.
int checkHGNameLen(Unit *unit, int *length);

// ctl 0-1, port 0 to ports - 1, hg 0 to groups - 1: the place of one host
// group (or target) in a record or page with that many ports and groups.
int checkHGPlace(int ctl, int port, int hg, int ports, int groups);
// ctl 0-1, port 0-3, hg 0-127, info present, then the name rule (1285).
int checkCreateHGParam(int ctl, int port, int hg, const HGConfig *info, Unit *unit);
// ctl 0-1, port 0-3, hg 0-254 and info present.
int checkHGspecificationParam(int ctl, int port, int hg, const void *info);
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
