// The roles of a NAS node pair's system LUs: the record field of each, the
// host-LUN slot of the NNC's system table that carries it (page 3E/74), the
// label the NAS LU mapping list gives it, and when a role applies at all.
#ifndef BRELMOX_FEATURES_NAS_NASSYSTEMROLES_H
#define BRELMOX_FEATURES_NAS_NASSYSTEMROLES_H

#include "brelmox/nas.h"

class Unit;

namespace nasroles {

constexpr int kNNCs = QV_NAS_NNC_COUNT;
constexpr int kPairs = 2;
constexpr int kUserLUs = QV_NAS_USER_LU_COUNT;
// Node types of page 33.
constexpr int kNodeNAS = 1;
constexpr int kNodeZ2IDE = 3;

// When a role is read and written.
enum class RoleKind {
    kAlways,
    kZ2IDE,  // the unit passes the Z2IDE gate and the NNC is of type 3
    kNAS,    // the NNC is of type 1
};

struct Role {
    int NASSystemLU::*lu;        // the field of NASSystemLU
    int NASSystemLUSize::*size;  // the same field of NASSystemLUSize
    RoleKind kind;
    const char *name;  // the record field's name, for messages
};

// The ten roles in record order: systemDisk, dumpVolume, otherSystemDisk,
// otherDumpVolume, nasCommandDevice, nasCommandDevice2, dumpWork,
// systemVolume, volumeBackup1, volumeBackup2.
constexpr int kRoles = 10;
extern const Role kRoleTable[kRoles];

// The system-table slot of role r (index into kRoleTable) for NNC n (0-3):
// 0, 1, CTL1 disk 15 + n%2 (11 + n%2 on controller 1), CTL1 dump 31 + n%2
// (27 + n%2), 5, 7, 6, 8, 9, 10.
int slotOf(int r, int n);

// True when the unit passes revCheck_Z2IDE (no message).
bool unitHasZ2IDE(Unit *unit);
// True when role r applies to NNC n of the unit.
bool roleApplies(Unit *unit, int r, int n);

// The NNC of a pair's partner position: n + 2 for 0 and 1, n - 2 for 2 and 3.
inline int partnerOf(int n) {
    return n < 2 ? n + 2 : n - 2;
}
// True when NNC n or its pair partner has a NAS port (pair n = 0 or 1).
bool pairPresent(Unit *unit, int pair);

}  // namespace nasroles

#endif
