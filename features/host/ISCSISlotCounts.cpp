#include "features/host/ISCSISlotCounts.h"

#include "core/unit/Unit.h"

int getiSCSITargetMaxCount(Unit *unit) {
    const unsigned int max = static_cast<unsigned int>(unit->getMaxiSCSITargetCount());
    const unsigned int cap = static_cast<unsigned int>(kISCSITargetSlotCap);
    return static_cast<int>(max < cap ? max : cap);
}
