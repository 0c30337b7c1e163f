// Slots one iSCSI port offers for targets, initiators, logged-in initiators
// and CHAP users: the maximum the unit read from its page 33, held to the
// fixed table lengths of the iSCSI records. The maxima are compared unsigned,
// so one that reads negative gives the cap. Also the extended login function
// of a QV700, which lets a port address that many targets by host-group
// number.
#ifndef BRELMOX_FEATURES_HOST_ISCSISLOTCOUNTS_H
#define BRELMOX_FEATURES_HOST_ISCSISLOTCOUNTS_H

class Unit;

// Caps: 255 targets (not 256), 256 initiators, 256 logged-in initiators,
// 512 CHAP users.
constexpr int kISCSITargetSlotCap = 255;
constexpr int kISCSIInitiatorSlotCap = 256;
constexpr int kISCSILoginInitiatorSlotCap = 256;
constexpr int kISCSICHAPUserSlotCap = 512;

int getiSCSITargetMaxCount(Unit *unit);
int getInitiatorMaxCount(Unit *unit);
int getLoginInitiatorMaxCount(Unit *unit);
int getCHAPUserMaxCount(Unit *unit);

// True on a QV700 whose function-revision bitmap has the extended login
// function (byte 3 bit 0x40): its host-group options and LU mapping then live
// in pages 3E/94 and 3E/95, port by port. False without a unit.
bool hasExtendedLogin(Unit *unit);
// On such a unit, the host groups (fibre-channel port, kind 1) or iSCSI
// targets (any other kind) that port (ctl, port) addresses by host-group
// number: getMaxHGCount() or getiSCSITargetMaxCount(). 0 without a unit.
int getPortGroupCount(Unit *unit, int ctl, int port);

#endif
