// The work of the reboot API: reach a working controller, synchronise the
// cache, send the reboot command to the current controller and (for
// QV_UnitReboot) wait until the array answers again.
#ifndef BRELMOX_FEATURES_FIRMWARE_REBOOT_H
#define BRELMOX_FEATURES_FIRMWARE_REBOOT_H

#include "brelmox/unit.h"

class Unit;

// Reboot and wait. 0, 4103 when the array did not answer normally in time,
// 0x2000 for a QV700 communication failure, or a lookup, check or command code.
int rebootUnit(const char *name, const QVSessionInfo *s);
// Reboot without the wait.
int rebootUnitNoWait(const char *name, const QVSessionInfo *s);
// QV700: 4098, 0x40000, 0x60000 and 0x70000 become 0x2000 (with an error line
// naming step); anything else, and every other model, unchanged.
int convertRebootError(Unit *unit, int rc, const char *step);

#endif
