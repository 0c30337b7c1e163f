// The QV700 RAID-group creation converters: the creation request through
// page 3A, the capacity a group so described would have (page 3E/70) and the
// used and free areas of one group (page 3E/66).
//
// The capacity and area reads carry their request in the qualifiers of the
// vendor read (getProper_1 .. getProper_4: CDB bytes 4 to 7).
#ifndef BRELMOX_FEATURES_VOLUMES_CREATERAIDGROUPCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_CREATERAIDGROUPCONVERTER_H

#include "brelmox/volumes.h"
#include "core/param/StructConverter.h"

class Unit;

// ---- Creation (write only) ----

class CreateRaidGroupConverter : public StructConverter {
  public:
    // Always a CreateRaidGroupConverterQV700; MemoryAllocationError when it
    // cannot be allocated.
    static CreateRaidGroupConverter *create(Unit *unit, CreateRaidGroup *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3A; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **) override { return 0xFFFE; }

  protected:
    explicit CreateRaidGroupConverter(CreateRaidGroup *info) : info(info) {}

    CreateRaidGroup *info;
};

class CreateRaidGroupConverterQV700 : public CreateRaidGroupConverter {
  public:
    explicit CreateRaidGroupConverterQV700(CreateRaidGroup *info)
        : CreateRaidGroupConverter(info) {}

    // 771 "Defined RG : RGNumber = %d" when the group is defined. Else the
    // request: group number, level (0 is first rewritten to 128 in the
    // record), width and depth; mode 1 the automatic request (0x80), drive
    // type and capacity code (drive_capa rewritten to it; 0xFFFE for a class
    // not in the table); mode 2 the manual request (0x00), the first drive as
    // start, each drive's entry naming the next and the last 0xFF, 0xFF. A
    // drive count outside 1 to 450: 258. The first setter that fails ends the
    // write with its result.
    int structToParam(ParamPG **pages) override;
};

// ---- Creation capacity (read only) ----

class RaidGroupCapacityConverter : public StructConverter {
  public:
    // Always a RaidGroupCapacityConverterQV700. A level of 0 in createinfo
    // is rewritten to 128 here. MemoryAllocationError when it cannot be
    // allocated.
    static RaidGroupCapacityConverter *create(Unit *unit, CreateRaidGroup *createinfo,
                                              RgDetail *capainfo);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x70; }
    int getLUN(int) override { return 0; }
    // Level, drives per parity group, parity groups, drive type x 16 +
    // capacity code (drive_capa must hold the code by now).
    int getProper_1(int i, unsigned int mode) override;
    int getProper_2(int i, unsigned int mode) override;
    int getProper_3(int i, unsigned int mode) override;
    int getProper_4(int i, unsigned int mode) override;
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    RaidGroupCapacityConverter(CreateRaidGroup *createinfo, RgDetail *capainfo)
        : createinfo(createinfo), capainfo(capainfo) {}

    CreateRaidGroup *createinfo;
    RgDetail *capainfo;
};

class RaidGroupCapacityConverterQV700 : public RaidGroupCapacityConverter {
  public:
    RaidGroupCapacityConverterQV700(CreateRaidGroup *createinfo, RgDetail *capainfo)
        : RaidGroupCapacityConverter(createinfo, capainfo) {}

    // capainfo zeroed; valid_index 1, minimum_capa the block count, the
    // capacity as capacity words in total_capa_h / total_capa_l.
    int paramToStruct(ParamPG **pages) override;
};

// ---- Areas of one RAID group (read only) ----

class RGAreaInformationConverter : public StructConverter {
  public:
    // Always a RGAreaInformationConverterQV700; MemoryAllocationError when it
    // cannot be allocated.
    static RGAreaInformationConverter *create(Unit *unit, unsigned int rgnum,
                                              RGAreaInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x66; }
    int getLUN(int) override { return 0; }
    // The RAID-group number.
    int getProper_1(int i, unsigned int mode) override;
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    RGAreaInformationConverter(unsigned int rgnum, RGAreaInformation *info)
        : rgnum(rgnum), info(info) {}

    unsigned int rgnum;
    RGAreaInformation *info;
};

class RGAreaInformationConverterQV700 : public RGAreaInformationConverter {
  public:
    RGAreaInformationConverterQV700(unsigned int rgnum, RGAreaInformation *info)
        : RGAreaInformationConverter(rgnum, info) {}

    // Every byte of the record 0xFF; 772 "Not Defined RG : RGNumber = %d"
    // when the page names group 255. Else the group, its LU maximum capacity
    // and each area: used (1, the LU, its size) or free (2, the LU of the
    // area before it, its size as capacity words). At most QV_RG_AREAS areas,
    // and none past the page's data; area_count is the number filled.
    int paramToStruct(ParamPG **pages) override;
};

#endif
