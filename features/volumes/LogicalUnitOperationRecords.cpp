// The size and field offsets of the verification record, as C callers lay it
// out.
#include <cstddef>

#include "brelmox/volumes.h"

static_assert(sizeof(SSBInfo) == 88, "SSBInfo is 88 bytes");
static_assert(offsetof(SSBInfo, info) == 8, "info offset");
static_assert(offsetof(SSBInfo, sense) == 12, "sense offset");
static_assert(offsetof(SSBInfo, remain_valid) == 76, "remain_valid offset");
static_assert(offsetof(SSBInfo, next_lba) == 80, "next_lba offset");
static_assert(offsetof(SSBInfo, remain_count) == 84, "remain_count offset");
