// Checks and port queries of the host-group option and port option functions:
// the host-group address of a call, the port table of the unit's page 33, the
// usable ports, the iSCSI target slots of a port and the shape of the option
// page the unit's converters edit.
//
// The address checks follow the host-group checks every host-group function
// makes (same results and messages); the port table read fills only the mount
// codes of a unit-condition record, which is all these functions consult.
#ifndef BRELMOX_FEATURES_HOST_HOSTOPTIONCHECKS_H
#define BRELMOX_FEATURES_HOST_HOSTOPTIONCHECKS_H

#include "brelmox/status.h"

class Unit;

namespace hostoption {

// The shape of a host-group option page: 3E/94 (extended) or 3E/18, its ports
// per controller and its host-group entries per port.
struct PageShape {
    bool extended;
    int ports;
    int groups;
};

// Page 3E/18 holds 128 groups per port, page 3E/94 256 (the record 255).
constexpr int kGroups3E18 = 128;
constexpr int kGroups3E94 = 256;
constexpr int kRecordGroups = 255;
constexpr int kRecordPorts = 4;
// The cap of the iSCSI target slots of a port (the record's groups).
constexpr int kTargetSlotCap = 255;

// True on a QV700 whose function-revision bitmap has the extended login
// function (byte 3 bit 0x40): its host-group options live in page 3E/94.
bool usesExtendedPage(Unit *unit);
// The page the unit's host-group option converters edit, as above.
PageShape pageShape(Unit *unit);

// ctl 0-1, port 0-3, hg 0-254, info present; else 258 with the message of the
// first failing test.
int checkAddress(int ctl, int port, int hg, const void *info);
// Before QV700: port below the unit's ports, hg at most 127; else 258.
int checkGroupQV600(Unit *unit, int port, int hg);
// QV700: port below the unit's ports; hg below the unit's host groups, or,
// with the extended login function, below the limit of the port's kind
// (fibre channel: host groups; iSCSI: target slots; other kinds: none); else
// 258.
int checkGroupQV700(Unit *unit, int ctl, int port, int hg);
// The host-group option page of the unit holds the port and the group; else
// 258 (a port or group beyond the page's table would name another port's
// entries).
int checkGroupOnPage(Unit *unit, int port, int hg);

// Target slots of an iSCSI port: the smaller of the unit's iSCSI target
// maximum and 255, compared unsigned.
int targetSlots(Unit *unit);

// Reads page 33 of the unit's current controller and fills the port mount
// codes of cond (ctl0_port, ctl1_port: 2 mounted, 0 not) for the unit's
// ports; the rest of the record is zero. 0 or the read's code.
int readPortTable(Unit *unit, UnitCondition *cond);
// 1 when the controller may be used (0 always, 1 on a dual-controller unit),
// 0 <= port < the unit's ports and, on a QV700 or QV600H, cond shows the port
// mounted (2); else 0 (also without a record on those models).
int portAvailable(int ctl, int port, Unit *unit, const UnitCondition *cond);

}  // namespace hostoption

#endif
