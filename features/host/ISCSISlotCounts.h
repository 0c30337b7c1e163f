// Slots one iSCSI port offers for targets: the maximum the unit read from its
// page 33, held to the 255 targets of the records. The maximum is compared
// unsigned, so one that reads negative gives the cap.
#ifndef BRELMOX_FEATURES_HOST_ISCSISLOTCOUNTS_H
#define BRELMOX_FEATURES_HOST_ISCSISLOTCOUNTS_H

class Unit;

constexpr int kISCSITargetSlotCap = 255;

int getiSCSITargetMaxCount(Unit *unit);

#endif
