// Sizes and offsets of the configuration-file records of
// include/brelmox/configfiles.h.
#include <cstddef>

#include "brelmox/configfiles.h"
#include "brelmox/status.h"

// Each assert stops the build where a record's size or a field's offset differs from the number
// given, so these records keep the byte layout the numbers fix.
static_assert(sizeof(SpareDisk) == 8, "SpareDisk is 8 bytes");
static_assert(offsetof(SpareDisk, hdu_no) == 4, "hdu_no offset");
static_assert(sizeof(RaidLUInformation) == 372576, "RaidLUInformation is 372,576 bytes");
static_assert(offsetof(RaidLUInformation, luparam) == 11884, "luparam offset");
// spare_count and spareinfo are 4 bytes apart, and spareinfo runs the last 240 bytes of the
// record, from 372336 to 372576.
static_assert(offsetof(RaidLUInformation, spare_count) == 372332, "spare_count offset");
static_assert(offsetof(RaidLUInformation, spareinfo) == 372336, "spareinfo offset");

static_assert(sizeof(VendorInfo) == 48, "VendorInfo is 48 bytes");
// The offsets are odd and close together: product spans bytes 17 to 33, revision 34 to 38, and
// serial 39 up to the end at 48.
static_assert(offsetof(VendorInfo, product) == 17, "product offset");
static_assert(offsetof(VendorInfo, revision) == 34, "revision offset");
static_assert(offsetof(VendorInfo, serial) == 39, "serial offset");
static_assert(sizeof(PartsList) == 26948, "PartsList is 26,948 bytes");
static_assert(offsetof(PartsList, drive) == 20, "drive offset");
static_assert(offsetof(PartsList, connector) == 21620, "connector offset");
static_assert(offsetof(PartsList, controller) == 22388, "controller offset");
static_assert(offsetof(PartsList, unit) == 22484, "unit offset");
static_assert(offsetof(PartsList, enc) == 23972, "enc offset");
