// Slots one iSCSI port offers for targets, initiators, logged-in initiators
// and CHAP users: the maximum the unit read from its page 33, held to the
// fixed table lengths of the iSCSI records. The maxima are compared unsigned,
// so one that reads negative gives the cap.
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

#endif
