/*
 * Validates RAID-group request records before any of them reaches the array. checkRaidGroupParam
 * bounds each field of an add or expand record to a byte. checkCreateRG takes a creation record
 * through its group number, the unit's level limits and the drive-slot counts, then hands it to
 * the auto or the manual mode check. driveCapacityCode maps a capacity class to its code through a
 * small table. The auto check uses that code to test the class, and convertdrivecapacity uses it
 * to rewrite the record in place. Each check stops at its first failure, and most of them log a
 * message through apiFail.
 */
#include "features/volumes/RaidGroupChecks.h"

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/common/DriveGrid.h"
#include "features/volumes/RaidGroupPage.h"

namespace {

// One row of the capacity-class table: a capacity class value and the code that stands for it.
struct CapacityCode {
    int driveCapa;
    int code;
};
// The lookup is by exact match. For example, drive_capa 256 gives code 4, while 16 is not listed
// and gives -1.
constexpr CapacityCode kCapacityCodes[] = {{4, 0},   {8, 1},   {32, 2},   {128, 3},
                                           {256, 4}, {512, 5}, {1024, 6}, {2048, 7}};

// The largest value that fits a one-byte page field.
constexpr int kByteMax = 255;

constexpr int kRaid0 = 0;
constexpr int kRaid1 = 1;
constexpr int kRaid5 = 5;
constexpr int kRaid6 = 6;
// RAID 1+0 is requested as level 129, so a level of 10 finds no case in levelLimits and is
// refused.
constexpr int kRaid10 = 129;

// Drives per parity group the unit allows for level; false for a level
// that is not created.
bool levelLimits(const Unit &unit, int level, int *min, int *max) {
    switch (level) {
        case kRaid0:
            *min = unit.getRGCombinationRAID0Min();
            *max = unit.getRGCombinationRAID0Max();
            return true;
        case kRaid1:
            *min = unit.getRGCombinationRAID1Min();
            *max = unit.getRGCombinationRAID1Max();
            return true;
        case kRaid5:
            *min = unit.getRGCombinationRAID5Min();
            *max = unit.getRGCombinationRAID5Max();
            return true;
        case kRaid6:
            *min = unit.getRGCombinationRAID6Min();
            *max = unit.getRGCombinationRAID6Max();
            return true;
        case kRaid10:
            *min = unit.getRGCombinationRAID1_0Min();
            *max = unit.getRGCombinationRAID1_0Max();
            return true;
        default:
            return false;
    }
}

unsigned int asUnsigned(int v) {
    return static_cast<unsigned int>(v);
}

}  // namespace

int checkRaidGroupParam(const RaidGroup *info) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The first field outside 0-255 ends the check. For example, width 300 or a row of -1 is
    // refused.
    for (int v : {info->rgnum, info->level, info->port, info->row, info->width, info->depth}) {
        if (v < 0 || v > kByteMax)
            return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}

// Both bounds are inclusive. Because the arguments are unsigned, a negative int passed in arrives
// as a huge value and fails against any max below it.
int checkRgParam(unsigned int value, unsigned int min, unsigned int max) {
    return value < min || value > max ? QV_ERR_INVALID_PARAMETER : 0;
}

int checkCreateRG(Unit *unit, CreateRaidGroup *info) {
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // asUnsigned turns a negative group number into a value of at least 0x80000000, so one
    // comparison refuses both negative and too-large numbers.
    if (asUnsigned(info->rgnum) >= raidgroup::groupNumberLimit(*unit))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : RGNumber = %d", info->rgnum);
    int min = 0;
    int max = 0;
    if (!levelLimits(*unit, info->level, &min, &max))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Raid Level = %d",
                       info->level);
    // The drives per parity group must lie within the level's min and max from the unit.
    if (checkRgParam(asUnsigned(info->parity_hdu_count), asUnsigned(min), asUnsigned(max)) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Parity HDU Count = %d",
                       info->parity_hdu_count);
    // Drive slots of the unit (the page-33 counts are bytes).
    const unsigned int slots = asUnsigned(boundedCount(unit->getMaxUnitCount(), kByteMax)) *
                               asUnsigned(boundedCount(unit->getMaxHDUCount(), kByteMax));
    // The number of parity groups may be 1 up to half the slots. For example, 150 slots allow
    // 1-75. With fewer than 2 slots, slots / 2 is 0 and every count fails.
    if (checkRgParam(asUnsigned(info->parity_count), 1, slots / 2) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Parity Count = %d",
                       info->parity_count);
    // The product is taken in 64 bits so that two large unsigned values cannot wrap. For example,
    // 0xFFFFFFFF × 2 would wrap to 0xFFFFFFFE in 32 bits.
    const unsigned long long product =
        static_cast<unsigned long long>(asUnsigned(info->parity_hdu_count)) *
        asUnsigned(info->parity_count);
    // A product above slots is replaced by slots + 1 so that the range check fails. For example, 5
    // × 40 = 200 against 150 slots becomes 151.
    const unsigned int drives =
        product > slots ? slots + 1 : static_cast<unsigned int>(product);  // slots + 1: too many
    if (checkRgParam(drives, 1, slots) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : RG Drive Count = %d",
                       static_cast<int>(product));
    // create_mode 1 goes on to the auto check and 2 to the manual check. Any other mode passes
    // with no further checks.
    if (info->create_mode == 1)
        return checkAutoRgCreate(info);
    // The manual check receives the unit's raw maximum counts and the drive count, which by now is
    // at most slots.
    if (info->create_mode == 2)
        return checkManualRgCreate(info, unit->getMaxUnitCount(), unit->getMaxHDUCount(),
                                   static_cast<int>(drives));
    return 0;
}

int checkAutoRgCreate(CreateRaidGroup *info) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (driveCapacityCode(info->drive_capa) < 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Drive Capacity = %d",
                       info->drive_capa);
    // Only drive types 0 and 1 pass. A negative type becomes a huge unsigned value and is refused.
    if (asUnsigned(info->drive_type) >= 2)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Drive Type = %d",
                       info->drive_type);
    return 0;
}

int checkManualRgCreate(CreateRaidGroup *info, int maxUnits, int maxHDUs, int drives) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // drives also bounds the loop below, so it cannot read past the QV_RG_DRIVES entries of rgdrv.
    if (drives < 1 || drives > QV_RG_DRIVES)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : RG Drive Count = %d", drives);
    const unsigned int units = asUnsigned(boundedCount(maxUnits, drivegrid::kUnits));
    const unsigned int hdus = asUnsigned(boundedCount(maxHDUs, drivegrid::kHDUs));
    // One flag per drive slot, used to find a drive that is listed twice.
    bool used[drivegrid::kSlots] = {};
    for (int i = 0; i < drives; ++i) {
        const CreateRgDrive &d = info->rgdrv[i];
        if (asUnsigned(d.unit_no) >= units)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : UnitNumber = %d",
                           d.unit_no);
        if (asUnsigned(d.hdu_no) >= hdus)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : HDUNumber = %d",
                           d.hdu_no);
        const int slot = drivegrid::slotOf(d.unit_no, d.hdu_no);
        // A second entry for the same unit and HDU maps to a slot already flagged and is refused.
        if (used[slot])
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Already drive registered(UnitNo = %d,HDUNo = %d)", d.unit_no, d.hdu_no);
        used[slot] = true;
    }
    return 0;
}

// A linear search of the capacity table that returns the code of the first matching class.
int driveCapacityCode(int driveCapa) {
    for (const CapacityCode &c : kCapacityCodes) {
        if (c.driveCapa == driveCapa)
            return c.code;
    }
    return -1;
}

// Rewriting the field in place means a second call maps the code itself. For example, 256 becomes
// 4, and a second call turns 4 into 0.
int convertdrivecapacity(CreateRaidGroup *info) {
    if (info == nullptr)
        return QV_ERR_INTERNAL;
    const int code = driveCapacityCode(info->drive_capa);
    // An unlisted class returns QV_ERR_INTERNAL and leaves drive_capa unchanged.
    if (code < 0)
        return QV_ERR_INTERNAL;
    info->drive_capa = code;
    return 0;
}
