/*
 * Each count is the unit's reported iSCSI maximum held to the header's cap by one helper, which
 * takes the Unit getter as a member pointer; a null unit gives 0 everywhere. getPortGroupCount
 * chooses between the host-group maximum for a fibre-channel port (kind 1) and the target slot
 * count for any other kind.
 */
#include "features/host/ISCSISlotCounts.h"

#include "core/foundation/ValueUtil.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

namespace {

constexpr int kPortKindFibre = 1;

// The smaller of the unit's maximum (as an unsigned 32-bit number) and cap;
// no unit gives 0.
int slotCount(const Unit *unit, int (Unit::*maximum)() const, int cap) {
    if (unit == nullptr)
        return 0;
    // Through unsigned int, a maximum reported as -1 becomes 4,294,967,295, so the cap is the
    // smaller value and getiSCSITargetMaxCount gives 255.
    const unsigned long max = static_cast<unsigned int>((unit->*maximum)());
    return static_cast<int>(getSmallValue_Unsigned(max, static_cast<unsigned long>(cap)));
}

}  // namespace

int getiSCSITargetMaxCount(Unit *unit) {
    return slotCount(unit, &Unit::getMaxiSCSITargetCount, kISCSITargetSlotCap);
}

int getInitiatorMaxCount(Unit *unit) {
    return slotCount(unit, &Unit::getMaxiSCSIInitiatorCount, kISCSIInitiatorSlotCap);
}

int getLoginInitiatorMaxCount(Unit *unit) {
    return slotCount(unit, &Unit::getMaxiSCSILoginInitiatorCount, kISCSILoginInitiatorSlotCap);
}

int getCHAPUserMaxCount(Unit *unit) {
    return slotCount(unit, &Unit::getMaxiSCSICHAPUserCount, kISCSICHAPUserSlotCap);
}

bool hasExtendedLogin(Unit *unit) {
    // The gate answers 0 only on a QV700 with the bit.
    return unit != nullptr && revCheck_iSCSILoginExpand(unit, false) == 0;
}

int getPortGroupCount(Unit *unit, int ctl, int port) {
    if (unit == nullptr)
        return 0;
    return unit->getPortKind(ctl, port) == kPortKindFibre ? unit->getMaxHGCount()
                                                          : getiSCSITargetMaxCount(unit);
}
