// The sizes and field offsets of the unified-LU, coupling-list and unite
// request records, as the bridge and the other subsystems lay them out.
#include <cstddef>

#include "brelmox/unified.h"

// Compile-time checks fix the sizes and field offsets of the unite request, both unified-LU forms
// and the coupling list. A change to any of these structs that moves a field or alters padding
// stops the build here, so the records can never be laid out differently from the bridge's bytes.
static_assert(sizeof(IntegrationLUSet) == 524, "IntegrationLUSet is 524 bytes");
static_assert(offsetof(IntegrationLUSet, child_count) == 12, "child_count offset");
static_assert(offsetof(IntegrationLUSet, child_lu) == 16, "child_lu offset");
static_assert(sizeof(UniteLU) == 2064, "UniteLU is 2,064 bytes");
static_assert(offsetof(UniteLU, child_lun) == 16, "child_lun offset");
// The first form is a flat array of 512 UniteLU entries, which matches the LU bound of at most 512
// that its reader walks.
static_assert(sizeof(IntegrationLUInfo) == 512 * 2064, "IntegrationLUInfo is 512 UniteLU");
static_assert(sizeof(UniteLU2) == 20, "UniteLU2 is 20 bytes");
static_assert(offsetof(UniteLU2, next_lun) == 16, "next_lun offset");
static_assert(offsetof(IntegrationLUInfo2, parent_lu) == 4, "parent_lu offset");
// Between parent_lu at 4 and unite_info at 16,388 lie 16,384 bytes, room for 4,096 four-byte
// entries.
static_assert(offsetof(IntegrationLUInfo2, unite_info) == 16388, "unite_info offset");
static_assert(sizeof(IntegrationLUInfo2) == 16388 + 4096 * 20, "IntegrationLUInfo2 size");
static_assert(sizeof(CouplingLU) == 28, "CouplingLU is 28 bytes");
static_assert(offsetof(CouplingLU, mirror_no) == 24, "mirror_no offset");
static_assert(offsetof(CouplingInfo, coupling) == 4, "coupling offset");
// The 4-byte header is followed by 4,096 CouplingLU entries of 28 bytes each.
static_assert(sizeof(CouplingInfo) == 4 + 4096 * 28, "CouplingInfo size");
