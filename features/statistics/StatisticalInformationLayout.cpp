// The StatisticalInformation record is a fixed binary block that callers and
// the bridge address by offset: its sizes and offsets are checked here.
#include <cstddef>

#include "brelmox/statistics.h"

// Each check stops the build with a message naming the type and the byte count it must have.
#define STAT_SIZE(type, n) static_assert(sizeof(type) == (n), #type " is " #n " bytes")
// Offsets are counted in bytes from the start of StatisticalInformation.
#define STAT_AT(member, n) \
    static_assert(offsetof(StatisticalInformation, member) == (n), #member " at " #n)

STAT_SIZE(StatisticalController, 44);
STAT_SIZE(StatisticalHostCommand_Info, 8);
// 32768 is 4,096 entries of the 8-byte StatisticalHostCommand_Info, and 147456 below is 4,096 of
// the 36-byte StatisticalCommandStatus_Info.
STAT_SIZE(StatisticalHostCommand, 32768);
STAT_SIZE(StatisticalCommandStatus_Info, 36);
STAT_SIZE(StatisticalCommandStatus, 147456);
STAT_SIZE(StatisticalCachePartition, 16);
STAT_SIZE(StatisticalCache, 528);
STAT_SIZE(StatisticalWriteAfter_PDEVInfo, 16);
STAT_SIZE(StatisticalWriteAfter, 14408);
STAT_SIZE(StatisticalDriveRestoration, 12);
STAT_SIZE(StatisticalCacheMemory, 2440);
STAT_SIZE(StatisticalDrive_Info, 76);
STAT_SIZE(StatisticalDrive, 34204);
STAT_SIZE(StatisticalHostSpc_Info, 12);
STAT_SIZE(StatisticalHostSpc, 48);
STAT_SIZE(StatisticalDriveSpc, 32);
STAT_SIZE(StatisticalDriveFpc_Info, 24);
STAT_SIZE(StatisticalDriveFpc, 96);
STAT_SIZE(StatisticalDriveDma_Error, 16);
STAT_SIZE(StatisticalDriveDma, 108);
STAT_SIZE(StatisticalHostDma, 16);
STAT_SIZE(StatisticalHontai, 52);
STAT_SIZE(StatisticalShuuhen, 16);
STAT_SIZE(StatisticalDual, 12);
STAT_SIZE(StatisticalFibre_Info, 276);
STAT_SIZE(StatisticalFibre, 2208);
STAT_SIZE(StatisticalUnit, 20);
STAT_SIZE(StatisticalDriveError_LimitInfo, 60);
STAT_SIZE(StatisticalDriveError_Info, 84);
STAT_SIZE(StatisticalDriveError, 37860);
// The total is drive_err's offset 829384 plus 2 × 37860, so no bytes follow the last member.
STAT_SIZE(StatisticalInformation, 905104);

// Each offset is the one before it plus twice the size of that earlier block, with no gaps: 88 is
// 2 × 44, and 65624 is 88 + 2 × 32768.
STAT_AT(controller, 0);
STAT_AT(h_command, 88);
STAT_AT(h_command_unite, 65624);
STAT_AT(com_status, 131160);
STAT_AT(com_status_unite, 426072);
STAT_AT(cache, 720984);
STAT_AT(writeafter, 722040);
STAT_AT(drive_rest, 750856);
STAT_AT(cache_mem, 750880);
STAT_AT(drive, 755760);
STAT_AT(h_spc, 824168);
STAT_AT(d_spc, 824264);
STAT_AT(d_fpc, 824328);
STAT_AT(d_dma, 824520);
STAT_AT(h_dma, 824736);
STAT_AT(hontai, 824768);
STAT_AT(shuuhen, 824872);
STAT_AT(dual, 824904);
STAT_AT(fibre, 824928);
// For example, 829344 is fibre's 824928 plus 2 × 2208.
STAT_AT(unit, 829344);
STAT_AT(drive_err, 829384);
