// Sizes and offsets of the configuration-file records of
// include/brelmox/configfiles.h.
#include <cstddef>

#include "brelmox/configfiles.h"

static_assert(sizeof(SpareDisk) == 8, "SpareDisk is 8 bytes");
static_assert(offsetof(SpareDisk, hdu_no) == 4, "hdu_no offset");
static_assert(sizeof(RaidLUInformation) == 372576, "RaidLUInformation is 372,576 bytes");
static_assert(offsetof(RaidLUInformation, luparam) == 11884, "luparam offset");
static_assert(offsetof(RaidLUInformation, spare_count) == 372332, "spare_count offset");
static_assert(offsetof(RaidLUInformation, spareinfo) == 372336, "spareinfo offset");
