// The port checks of the host functions: the unit-condition read of the
// status subsystem and the controller and port checks of the unit.
#ifndef BRELMOX_FEATURES_HOST_PORTCONDITION_H
#define BRELMOX_FEATURES_HOST_PORTCONDITION_H

#include "core/unit/UnitChecks.h"
#include "features/common/UnitConditionConverter.h"

#endif
