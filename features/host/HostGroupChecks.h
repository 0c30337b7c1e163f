// The host-group addressing checks of the host-connectivity functions. Each
// check returns 0 or 258 after writing the message of the first failing value
// to the API log.
#ifndef BRELMOX_FEATURES_HOST_HOSTGROUPCHECKS_H
#define BRELMOX_FEATURES_HOST_HOSTGROUPCHECKS_H

class Unit;

// ctl 0-1, port 0-3, hg 0-254 and info present.
int checkHGspecificationParam(int ctl, int port, int hg, const void *info);
// Models before QV700: port below getMaxPort(), hg at most 127.
int checkHGParam(Unit *unit, int ctl, int port, int hg);
// QV700 functions that also address iSCSI targets by the host-group number:
// port below getMaxPort(); without the extended-login function hg below
// getMaxHGCount(); with it, below getMaxHGCount() on a fibre-channel port and
// below getiSCSITargetMaxCount() on an iSCSI port (other kinds unchecked).
int checkHGParamQV700Ex(Unit *unit, int ctl, int port, int hg);

#endif
