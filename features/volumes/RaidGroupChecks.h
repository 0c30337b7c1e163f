// The argument checks of the RAID-group functions: the fields of a RaidGroup
// record, and a QV700 creation record against the array's RAID-combination
// limits, with the capacity codes of the drive classes. Every comparison of
// the creation checks is unsigned: a negative value counts as a very large
// one.
#ifndef BRELMOX_FEATURES_VOLUMES_RAIDGROUPCHECKS_H
#define BRELMOX_FEATURES_VOLUMES_RAIDGROUPCHECKS_H

#include "brelmox/volumes.h"

class Unit;

// 258 (no message) unless rgnum, level, port, row, width and depth each lie
// in 0 to 255 (the page fields are bytes); a null record: 258.
int checkRaidGroupParam(const RaidGroup *info);

// 258 when value < min or value > max, else 0 (no message).
int checkRgParam(unsigned int value, unsigned int min, unsigned int max);

// 0, or 258 with the message of the first failing check: the group number
// ("Invalid Parameter : RGNumber = %d"), the RAID level ("... Raid Level =
// %d"), the drives per parity group against the level's limits ("... Parity
// HDU Count = %d"), the parity groups against half the unit's drive slots
// ("... Parity Count = %d"), the drive count against the slots ("... RG
// Drive Count = %d"), then checkAutoRgCreate (mode 1) or checkManualRgCreate
// (mode 2). A null argument: 258.
int checkCreateRG(Unit *unit, CreateRaidGroup *info);

// The drive capacity class ("Invalid Parameter : Drive Capacity = %d") and
// the drive type, 0 or 1 ("Invalid Parameter : Drive Type = %d").
int checkAutoRgCreate(CreateRaidGroup *info);

// The first drives of rgdrv, drives of them: each drive unit below
// maxUnits ("Invalid Parameter : UnitNumber = %d") and each HDU below maxHDUs
// ("Invalid Parameter : HDUNumber = %d"), both held within the drive tables
// (30 units of 15 HDUs), and no drive twice ("Already drive
// registered(UnitNo = %d,HDUNo = %d)"). A drive count of 0 or above the 450
// entries of rgdrv: "Invalid Parameter : RG Drive Count = %d".
int checkManualRgCreate(CreateRaidGroup *info, int maxUnits, int maxHDUs, int drives);

// The capacity code (0-7) of a drive capacity class, or -1 for any other.
int driveCapacityCode(int driveCapa);

// Replaces info->drive_capa by its capacity code: 0, or 0xFFFE with the
// record unchanged for a class not in the table.
int convertdrivecapacity(CreateRaidGroup *info);

#endif
