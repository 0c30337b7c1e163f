// Controller selection and the microprogram check that every API function runs
// before it touches an array, and the alert summary of page 39.
//
// QV_Initialize takes the caller's Unit: it is an internal function of the
// library (not exported), called once per API call; it is no library
// initialiser.
#ifndef BRELMOX_SETUP_MICROCHECK_H
#define BRELMOX_SETUP_MICROCHECK_H

class Unit;
class ModeParam39;

// Picks a working controller and checks the array through its page 33.
// ctl -1: controller 0 first, controller 1 when controller 0 fails (not on 0,
// 0x1029501 or 5); 0 or 1: that controller; any other negative ctl tries
// controller 0 and then controller 1 whatever controller 0 gave (unless 5).
// 0, 0x1029501 (a working controller that is not ready), 5 (the array does
// not match its registration), 259 (no usable controller), 279 (unsupported
// variant) or a transfer code.
int QV_Initialize(Unit *unit, int ctl);
// The same selection with a reachability test (one page-33 read without
// retries and with a non-blocking connect) in place of the check.
int QV_Initialize_NONBLOCK(Unit *unit, int ctl);
// QV_Initialize(unit, -1).
int luInitialize(Unit *unit);

// Alert bits of a page-39 object: the sum of the values of the flags it
// reports, with the QV700 set of flags (qv700) or the older set; on a VU350
// (vu350) the drive flag stands in for the drive-400 flag.
// Drive-unit type of page 33 as the unit and the condition record keep it:
// 0 none, 1 fibre channel (raw 1, 3), 2 SATA (raw 2, 4), 254 any other type.
unsigned char mapDriveUnitType(int type);

int alertSummaryFlags(const ModeParam39 &page, bool qv700, bool vu350);

#endif
