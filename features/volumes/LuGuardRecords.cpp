// The sizes and field offsets of the LU guard and LU migration records, as
// the bridge and other subsystems lay them out.
#include <cstddef>

#include "brelmox/luguard.h"

// These asserts stop the build if any record's size or field offset changes, so every layout
// change in brelmox/luguard.h must be matched here.
static_assert(sizeof(LuGuard) == 40, "LuGuard is 40 bytes");
static_assert(offsetof(LuGuard, access_level) == 16, "access_level offset");
static_assert(offsetof(LuGuard, retention_term) == 36, "retention_term offset");
// The 163,844 bytes leave 163,840 bytes after lu's offset of 4.
static_assert(sizeof(LuGuardInformation) == 163844, "LuGuardInformation is 163,844 bytes");
static_assert(offsetof(LuGuardInformation, lu) == 4, "lu offset");
static_assert(sizeof(LuAccessLevel) == 12, "LuAccessLevel is 12 bytes");
static_assert(sizeof(LuMigrationReserveLU) == 4096, "LuMigrationReserveLU is 4,096 bytes");
static_assert(sizeof(LuMigrationReserveLUInfo) == 8, "LuMigrationReserveLUInfo is 8 bytes");
static_assert(sizeof(LuMigrationPairInfo) == 36, "LuMigrationPairInfo is 36 bytes");
static_assert(offsetof(LuMigrationPairInfo, migration_error) == 32, "migration_error offset");
static_assert(sizeof(LuMigrationInformation) == 90076, "LuMigrationInformation is 90,076 bytes");
static_assert(offsetof(LuMigrationInformation, reserve_lu) == 8, "reserve_lu offset");
// Between reserve_lu at offset 8 and pair_lu at 16,384 lie 16,376 bytes, exactly 2,047 of the
// 8-byte LuMigrationReserveLUInfo. After pair_lu, the remaining 73,692 bytes equal 2,047 of the
// 36-byte LuMigrationPairInfo.
static_assert(offsetof(LuMigrationInformation, pair_lu) == 16384, "pair_lu offset");
static_assert(sizeof(LuMigrationRequestPairInfo) == 12, "LuMigrationRequestPairInfo is 12 bytes");
static_assert(sizeof(RequestLuMigration) == 24572, "RequestLuMigration is 24,572 bytes");
// After lu at offset 8, the 24,564 bytes left equal 2,047 of the 12-byte
// LuMigrationRequestPairInfo.
static_assert(offsetof(RequestLuMigration, lu) == 8, "lu offset");
static_assert(sizeof(LuMigrationState) == 16384, "LuMigrationState is 16,384 bytes");
