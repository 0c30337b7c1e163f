// Checks and small queries that many API functions make on a resolved unit
// before they build their converter: whether a controller or a host port may
// be used, which ports are mounted and of which kind, the drive maxima of the
// model, and the feature gates that compare the current microprogram revision
// with a minimum. They ask the unit (after the microprogram check) and, for
// the ports, a unit-condition record read before; none contacts the array.
//
// Gates return 0 when the feature is there, else 257 (revision too old) or
// 279 (the model never offers it); with report true a refusal writes its
// message to the API log.
//
// Reading the unit-condition record itself (getUnitCondition) needs the
// unit-condition converters and lives with them in
// features/common/UnitConditionConverter.h.
#ifndef BRELMOX_CORE_UNIT_UNITCHECKS_H
#define BRELMOX_CORE_UNIT_UNITCHECKS_H

#include "brelmox/status.h"
#include "core/unit/UnitTypeInfo.h"

class Unit;

// ---- Controllers and ports ----

// 1 for controller 0; 1 for controller 1 on a dual-controller unit; else 0.
int isAvailableCtl(int ctl, Unit *unit);
// 1 when the controller is available and port lies in 0 .. getMaxPort()-1,
// and, on a QV700 or QV600H unit, the record shows the port mounted (2);
// else 0 (also without a record on those models).
int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond);
// Port tables of both controllers: on a QV700 or QV600H unit the mount
// tables of the record (ctl0_port, ctl1_port); on other models the first
// getMaxPort() entries of each row set to 2 (the rest left as they are).
// 258 for a null argument (QV700 / QV600H: also a null record), else 0.
int setPortConfig(Unit *unit, const UnitCondition *cond, char config[2][4]);
// The port-kind tables of the record (ctl0_port_type, ctl1_port_type).
// 258 for a null argument, else 0.
int setPortKind(Unit *unit, const UnitCondition *cond, unsigned char kind[2][4]);

// QV700 only: every mounted port of the unit's controllers must have a port
// kind of 1 to 3 (4197 "Invalid Port: ..."), and at least one port must be
// mounted (4197 "The port is unequipped.", logged whatever report says).
// Other models: 0xFFFE.
int checkPortCondition(Unit *unit, bool report);
// QV700 only: 0 when a NAS node slot holds type 1 or 3, else 4164. Other
// models: 0xFFFE.
int checkSupportNNCType(Unit *unit, bool report);
// QV700: the logout instruction must be 0 or 1 (258, always logged). Other
// models: 0.
int checkLogoutInstruction(Unit *unit, unsigned int value);
// 0 when lun lies in 0 .. getMaxLU()-1, else 258 (logged).
int checkLUN(Unit *unit, int lun);

// ---- Drive units ----

// Drive units and drives per unit of the model (both 0 for a model without
// a grid, and when the unit is null). Returns 0 (258 for a null argument).
int getMaxDriveCount(Unit *unit, int *units, int *drivesPerUnit);
// Over drive units 0 .. getMaxUnitCount()-1: 1 when none is of type 2 (SATA);
// else 3 when one of type 1 is there too, else 2.
int getEncUnitType(Unit *unit);
// True on a QV600 or QV700 unit that is a QV600H or a QV600 AT, or whose
// revision is at least "x6x5": page 33 then carries the drive-unit count.
bool isGetDriveUnitCount(Unit *unit);
// True on a QV600H (QV600 of device type 1).
bool isNewIntegrationInfo(Unit *unit);

// ---- Feature gates ----

// Performance statistics of every kind (always reports a refusal).
int checkPerformanceAllVersion(Unit *unit);
int checkParityCorrectMicroVersion(Unit *unit, bool report);
int checkMappingGuardSupportVersion(Unit *unit, bool report);
int checkMestrakSupportVersion(Unit *unit, bool report);
int checkOnlineENCDownload_1ChipSupportVersion(Unit *unit, bool report);

#endif
