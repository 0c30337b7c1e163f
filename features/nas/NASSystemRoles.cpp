/*
 * Holds the table of the ten system-LU roles and the helpers that place each role for a given NNC.
 * slotOf maps a role and NNC to its system-table slot, computing the two partner-disk roles from
 * the NNC's controller and board. roleApplies gates the two conditional roles on the unit's Z2IDE
 * revision check and the NNC type. pairPresent reads the NAS port kind of both NNCs of a pair.
 */
#include "features/nas/NASSystemRoles.h"

#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

namespace nasroles {

// Row order must match role indexes: slotOf's kFixed array and its cases 2 and 3 index by the same
// position. Only nasCommandDevice2 (kZ2IDE) and dumpWork (kNAS) are conditional.
const Role kRoleTable[kRoles] = {
    {&NASSystemLU::systemDisk, &NASSystemLUSize::systemDisk, RoleKind::kAlways, "systemDisk"},
    {&NASSystemLU::dumpVolume, &NASSystemLUSize::dumpVolume, RoleKind::kAlways, "dumpVolume"},
    {&NASSystemLU::otherSystemDisk, &NASSystemLUSize::otherSystemDisk, RoleKind::kAlways,
     "otherSystemDisk"},
    {&NASSystemLU::otherDumpVolume, &NASSystemLUSize::otherDumpVolume, RoleKind::kAlways,
     "otherDumpVolume"},
    {&NASSystemLU::nasCommandDevice, &NASSystemLUSize::nasCommandDevice, RoleKind::kAlways,
     "nasCommandDevice"},
    {&NASSystemLU::nasCommandDevice2, &NASSystemLUSize::nasCommandDevice2, RoleKind::kZ2IDE,
     "nasCommandDevice2"},
    {&NASSystemLU::dumpWork, &NASSystemLUSize::dumpWork, RoleKind::kNAS, "dumpWork"},
    {&NASSystemLU::systemVolume, &NASSystemLUSize::systemVolume, RoleKind::kAlways, "systemVolume"},
    {&NASSystemLU::volumeBackup1, &NASSystemLUSize::volumeBackup1, RoleKind::kAlways,
     "volumeBackup1"},
    {&NASSystemLU::volumeBackup2, &NASSystemLUSize::volumeBackup2, RoleKind::kAlways,
     "volumeBackup2"},
};

int slotOf(int r, int n) {
    // The -1 at positions 2 and 3 is never returned, because the switch handles those roles first.
    static constexpr int kFixed[kRoles] = {0, 1, -1, -1, 5, 7, 6, 8, 9, 10};
    const int board = n % 2;
    const bool firstController = n / 2 == 0;
    // Example: for NNC 3, board is 1 and the controller is 1. Role 2 then gives 11 + 1 = 12 and
    // role 3 gives 27 + 1 = 28. For NNC 0 they give 15 and 31. A role outside 0-9 gives -1.
    switch (r) {
        case 2:
            return (firstController ? 15 : 11) + board;
        case 3:
            return (firstController ? 31 : 27) + board;
        default:
            return r >= 0 && r < kRoles ? kFixed[r] : -1;
    }
}

bool unitHasZ2IDE(Unit *unit) {
    // A return of 0 from the revision check is the pass. Any other value counts as absent.
    return revCheck_Z2IDE(unit, false) == 0;
}

// r must be a valid kRoleTable index, since the table is read without a range check.
bool roleApplies(Unit *unit, int r, int n) {
    switch (kRoleTable[r].kind) {
        case RoleKind::kZ2IDE:
            return unitHasZ2IDE(unit) && unit->getNNCType(n) == kNodeZ2IDE;
        case RoleKind::kNAS:
            return unit->getNNCType(n) == kNodeNAS;
        case RoleKind::kAlways:
            break;
    }
    return true;
}

bool pairPresent(Unit *unit, int pair) {
    // Port kind 1 on either NNC of the pair (pair or pair + 2) makes the pair present.
    return unit->getNASPortKind(pair) == 1 || unit->getNASPortKind(pair + 2) == 1;
}

}  // namespace nasroles
