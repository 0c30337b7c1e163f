// The sizes and field offsets of the volume records, as the bridge and other
// subsystems lay them out.
#include <cstddef>

#include "brelmox/volumes.h"

// 90 entries of 56 bytes make 5,040, so the next check holds only while QV_RG_MAX is 90.
static_assert(sizeof(RaidGroup) == 56, "RaidGroup is 56 bytes");
static_assert(sizeof(RaidGroup) * QV_RG_MAX == 5040, "RaidGroup[90] is 5,040 bytes");
static_assert(offsetof(RaidGroup, minimum_capa) == 24, "minimum_capa offset");
static_assert(offsetof(RaidGroup, rest_h) == 36, "rest_h offset");
static_assert(offsetof(RaidGroup, unit_type_sub_code) == 52, "unit_type_sub_code offset");
static_assert(sizeof(RgDetail) == 52, "RgDetail is 52 bytes");
static_assert(offsetof(RgDetail, minimum_capa) == 28, "minimum_capa offset");
static_assert(offsetof(RgDetail, rg_type) == 48, "rg_type offset");
static_assert(sizeof(RgDriveInfo) == 16, "RgDriveInfo is 16 bytes");
static_assert(sizeof(RaidGroupInformation) == 11884, "RaidGroupInformation is 11,884 bytes");
// rg begins after a 4-byte field and rgdrv at 4684, which leaves 4,680 bytes for rg; the record
// ends 7,200 bytes after rgdrv begins.
static_assert(offsetof(RaidGroupInformation, rg) == 4, "rg offset");
static_assert(offsetof(RaidGroupInformation, rgdrv) == 4684, "rgdrv offset");
static_assert(sizeof(CreateRgDrive) == 8, "CreateRgDrive is 8 bytes");
static_assert(sizeof(CreateRaidGroup) == 3628, "CreateRaidGroup is 3,628 bytes");
// From rgdrv to the end of CreateRaidGroup there are 3,600 bytes, room for 450 eight-byte
// CreateRgDrive entries.
static_assert(offsetof(CreateRaidGroup, rgdrv) == 28, "rgdrv offset");
static_assert(sizeof(AreaInfo) == 20, "AreaInfo is 20 bytes");
static_assert(sizeof(RGAreaInformation) == 163872, "RGAreaInformation is 163,872 bytes");
static_assert(offsetof(RGAreaInformation, area) == 12, "area offset");
