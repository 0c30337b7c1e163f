// The sizes and field offsets of the logical-unit and format records, as the
// bridge and other subsystems lay them out.
#include <cstddef>

#include "brelmox/volumes.h"

// A changed size or offset of these shared records fails the build here instead of being misread
// at run time.
static_assert(sizeof(LogicalUnit) == 88, "LogicalUnit is 88 bytes");
// 88 bytes per record times 4,096 gives 360,448, so together with the size assert this also pins
// QV_LU_MAX at 4,096.
static_assert(sizeof(LogicalUnit) * QV_LU_MAX == 360448, "LogicalUnit[4096] is 360,448 bytes");
static_assert(offsetof(LogicalUnit, befor_lun) == 20, "befor_lun offset");
static_assert(offsetof(LogicalUnit, defaultCTL) == 48, "defaultCTL offset");
static_assert(offsetof(LogicalUnit, status) == 56, "status offset");
static_assert(offsetof(LogicalUnit, unit_type_sub_code) == 84, "unit_type_sub_code offset");
static_assert(sizeof(FormatList) == 2048, "FormatList is 2,048 bytes");
static_assert(sizeof(FormatStatus) == 20, "FormatStatus is 20 bytes");
static_assert(offsetof(FormatStatus, status) == 4, "status offset");
// 40,972 minus the 12 bytes before lu leaves 40,960, which is 2,048 records of 20 bytes.
static_assert(sizeof(FormatStatusList) == 40972, "FormatStatusList is 40,972 bytes");
static_assert(offsetof(FormatStatusList, totalpercent) == 4, "totalpercent offset");
static_assert(offsetof(FormatStatusList, lu) == 12, "lu offset");
static_assert(sizeof(LuFormatStatus) == 16, "LuFormatStatus is 16 bytes");
// 32,768 is 2,048 times 16.
static_assert(sizeof(LuFormatStatusList) == 32768, "LuFormatStatusList is 32,768 bytes");
