// Internal pieces of the unit registry API: the registry image read under the
// registry lock, the registration record as the registration functions take it,
// the connection comparison, the array check of a registration and the way each
// controller of a unit is reached.
#ifndef BRELMOX_CORE_UNIT_UNITAPI_H
#define BRELMOX_CORE_UNIT_UNITAPI_H

#include "brelmox/unit.h"

class Unit;
class UnitManager;

// A new manager holding both registry files ("utlprm.inf", then "utlprm2.inf").
// The caller holds the registry lock and deletes the manager. Null with *rc.
UnitManager *readRegistry(int *rc);

// Writes both registry files from the image: "utlprm2.inf", then "utlprm.inf".
// The caller holds the registry lock. The first failure stops.
int writeRegistry(UnitManager *m);

// The record a registration works on: a copy of p with the serial number
// cleared and the blanks around the name dropped. 4121 ("Invalid Parameter :
// unit_name is all space") for an empty or all-blank name; a name that fills
// its field without a terminator is left for the record checks (4122).
// blankNameMessage, when given, replaces the 4121 message: a format with one
// %s, the name as given.
int prepareRegistration(const UnitParam *p, UnitParam *copy,
                        const char *blankNameMessage = nullptr);

// True when the connection differs: connect type, model, device type,
// configuration, or either controller's host text.
bool compareUnitConnection(const UnitParam *registered, const UnitParam *given);

// Checks each valid controller of the unit (0, then 1) through its unit-information
// page; the first failure stops. 258 for a null unit; 0x60000 when no controller
// is valid; a configuration mismatch (5) becomes 8 with "The specified
// information does not match the configuration of the subsystem".
int checkUnitMicroVersion(Unit *unit);

// How each controller of the unit is reached (QV_PORTKIND_*), after the
// unit's check has loaded the controllers' current addresses. Always 0.
int getCTLPortKind(Unit *unit, CTLPortKind *out);

#endif
