// The argument checks of the NAS functions. Each returns 0 or 258 after
// writing its message to the API log.
#ifndef BRELMOX_FEATURES_NAS_NASCHECKS_H
#define BRELMOX_FEATURES_NAS_NASCHECKS_H

#include "brelmox/nas.h"

class Unit;

// Every assigned role (not -1) must name an LU of the unit (checkLUN):
// "Invalid Parameter(info-><field> = %d)" for the first that does not. The
// secondary command device is checked only where it is written (the unit
// passes the Z2IDE gate and NNC nnc is of type 3).
int chkParam_NASSystemLU(Unit *unit, int nnc, const NASSystemLU *info);
// Every assigned host LUN must name an LU of the unit: "Invalid
// Parameter(lu[%d] = %d)" for the first that does not.
int chkParam_NASUserLU(Unit *unit, const NASUserLU *info);
// QV700: NNC 0 on device types 0, 2 and 4, NNC 0 or 1 on device type 1, any
// on others ("Invalid Parameter : nnc = %d"). Other models: 0.
int chkNNCParam(Unit *unit, int nnc);
// The control code must be 12, 0x1000C or 0x80000000 ("Invalid
// Parameter(info->control = %d)"), the boot option at most 84 characters
// within its 85 bytes ("Invalid Parameter(info->bootopt is too long)").
// out receives the record with the boot option NUL-padded to its end; the
// caller's record is not written.
int chkParam_NASOSControl(const NASOSControl *info, NASOSControl *out);
// Only bits 0-3 may be set: "Invalid Parameter : nnc = 0x%08X".
int chkNNCBitParam(unsigned int mask);

#endif
