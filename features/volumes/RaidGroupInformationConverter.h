// The RAID groups of a QV700 with their drive chains (page 3A): every
// defined group packed into a RaidGroupInformation, and each drive of its
// chain marked in the drive map.
#ifndef BRELMOX_FEATURES_VOLUMES_RAIDGROUPINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_RAIDGROUPINFORMATIONCONVERTER_H

#include "brelmox/volumes.h"
#include "core/param/StructConverter.h"

class Unit;

class RaidGroupInformationConverter : public StructConverter {
  public:
    // Always a RaidGroupInformationConverterQV700 with Unit::getMaxRG();
    // MemoryAllocationError when it cannot be allocated.
    static RaidGroupInformationConverter *create(Unit *unit, RaidGroupInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3A; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    // Read only.
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    RaidGroupInformationConverter(RaidGroupInformation *info, int maxRG)
        : info(info), maxRG(maxRG) {}

    RaidGroupInformation *info;
    int maxRG;
};

class RaidGroupInformationConverterQV700 : public RaidGroupInformationConverter {
  public:
    RaidGroupInformationConverterQV700(RaidGroupInformation *info, int maxRG)
        : RaidGroupInformationConverter(info, maxRG) {}

    // The record zeroed; then, for each group below the unit's RAID-group
    // count (and the page's descriptors) whose defined flag is 1, the next
    // rg entry and the walk of its chain from the start drive: each drive's
    // rgdrv slot takes the next address and parity group, the last drive
    // (next 0xFF, 0xFF) -1, -1. rg_count: the groups filled, at most
    // QV_RG_MAX. 1394 for a broken chain: more drives than width x depth
    // ("Last Drive is not [0xFF] : ..."), the end marker before the last
    // drive ("[0xFF] Setup Before Last Drive : ..."), or a drive address
    // outside the drive tables ("Invalid Drive Address : ...").
    int paramToStruct(ParamPG **pages) override;
};

#endif
