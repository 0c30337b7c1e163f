// Whether a unit's page 33 reports the types of its drive units, and whether
// it reports the sub codes of SATA units. Both ask only the unit's model,
// variant and current revision (after the microprogram check).
#ifndef BRELMOX_CORE_UNIT_UNITTYPEINFO_H
#define BRELMOX_CORE_UNIT_UNITTYPEINFO_H

class Unit;

// Drive-unit intermix: 0 on QV700 and on a QV600 AT; on other QV600 variants
// 257 below revision "x658"; 279 on RE500 and older models. With report true
// a refusal writes its message to the API log.
int checkIntermixVersion(Unit *unit, bool report);

// True when checkIntermixVersion(unit, false) is 0.
bool isUnitTypeInfo(Unit *unit);

// True on a QV600 of device type 0, 2 or 4 whose revision is at least "x6x9/M".
bool isUsableUnitTypeSubCode(Unit *unit);

#endif
