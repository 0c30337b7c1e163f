// The LU-mapping and mapping-guard records cross into the bridge at fixed
// sizes and offsets.
#include <cstddef>

#include "brelmox/host.h"

// 256 H-LUN entries of 4 bytes each.
static_assert(sizeof(LuMappingHGInfo) == 1024, "LuMappingHGInfo is 1,024 bytes");
// 8 header bytes followed by 255 group records of 1,024 bytes.
static_assert(sizeof(LuMappingPortInfo) == 261128, "LuMappingPortInfo is 261,128 bytes");
static_assert(offsetof(LuMappingPortInfo, security) == 0, "security offset");
static_assert(offsetof(LuMappingPortInfo, hg_tg_max_count) == 4, "hg_tg_max_count offset");
static_assert(offsetof(LuMappingPortInfo, hg) == 8, "hg offset");
// Four port records of 261,128 bytes each.
static_assert(sizeof(LuMappingCtlInfo) == 1044512, "LuMappingCtlInfo is 1,044,512 bytes");
// 8 header bytes followed by two controller records.
static_assert(sizeof(LuMapping) == 2089032, "LuMapping is 2,089,032 bytes");
static_assert(offsetof(LuMapping, ctrl_flag) == 0, "ctrl_flag offset");
static_assert(offsetof(LuMapping, mapping_mode) == 4, "mapping_mode offset");
static_assert(offsetof(LuMapping, ctl) == 8, "ctl offset");
static_assert(sizeof(MappingGuardList) == 4096, "MappingGuardList is 4,096 bytes");
