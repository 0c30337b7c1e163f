// The RAID-group converters of page 3A: the table of RE500 and older arrays
// (RaidGroupConverter), the QV600 table (RaidGroupConverterQV600) and the
// QV700 delete requests (RaidGroupConverterQV700).
//
// Modes (QV_RG_MODE_...): 1 read all into an array of QV_RG_MAX records,
// 2 add and 3 expand the group of one record, 4 delete the group of one
// record, 5 delete all (no record). Every write is a read-modify-write of the
// whole page: what a mode does not set keeps the value the array reported.
#ifndef BRELMOX_FEATURES_VOLUMES_RAIDGROUPCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_RAIDGROUPCONVERTER_H

#include "brelmox/volumes.h"
#include "core/param/StructConverter.h"

class ModeParam3A;
class Unit;

// RE500 and older arrays.
class RaidGroupConverter : public SingleStructConverter {
  public:
    static constexpr int READ_MODE = QV_RG_MODE_READ;
    static constexpr int ADD_MODE = QV_RG_MODE_ADD;
    static constexpr int EXPAND_MODE = QV_RG_MODE_EXPAND;
    static constexpr int DELETE_MODE = QV_RG_MODE_DELETE;
    static constexpr int DELETE_ALL_MODE = QV_RG_MODE_DELETE_ALL;

    // info: QV_RG_MAX records for mode 1, one record for modes 2-4, none for 5.
    RaidGroupConverter(RaidGroup *info, int mode);

    // Mode 1 (else 0xFFFE): every record zeroed, then record i from page
    // entry i. A last-LBA setting of 0 with one of the four known last LBAs
    // reads as that size's code (1, 2, 4, 8) and last LBA 0; on RE500 level
    // 128 reads as 0.
    int paramToStruct(ModeParam *page) override;
    // Clears the initialise-all flag, then: mode 5 sets it and clears every
    // entry; mode 4 sets the set and delete flags (from microprogram "0509"
    // also delete-LUs); modes 2 and 3 set the entry's geometry. 258 for a
    // group number outside the table, a non-positive width or depth, a
    // negative port or row, or an add over a defined entry; 0xFFFE for mode 1
    // or a missing record.
    int structToParam(ModeParam *page) override;

  protected:
    RaidGroup *info;
    int mode;
};

// QV600 and QV700: the abstract converter over page 3A.
class RaidGroupConverterEx : public StructConverter {
  public:
    // Generation 3: RaidGroupConverterQV600; 4: RaidGroupConverterQV700 with
    // Unit::getMaxRG(); any other (or no unit): MemoryAllocationError.
    static RaidGroupConverterEx *create(Unit *unit, RaidGroup *info, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3A; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

    int getMode() const { return mode; }

  protected:
    RaidGroupConverterEx(RaidGroup *info, int mode) : info(info), mode(mode) {}

    RaidGroup *info;
    int mode;
};

class RaidGroupConverterQV600 : public RaidGroupConverterEx {
  public:
    RaidGroupConverterQV600(RaidGroup *info, int mode) : RaidGroupConverterEx(info, mode) {}

    // Mode 1 (else 0xFFFE): every record zeroed, then record i from page
    // entry i: start HDU in port, start unit in row, level 128 as 0, minimum
    // capacity from "0602", free capacity as capacity words, the unit type
    // and its sub code where the microprogram knows them.
    int paramToStruct(ParamPG **pages) override;
    // As RaidGroupConverter, with 771 for an add over a defined entry, 772
    // for an expand or delete of an undefined one, and group numbers 0-6 on
    // device type 2.
    int structToParam(ParamPG **pages) override;
};

class RaidGroupConverterQV700 : public RaidGroupConverterEx {
  public:
    RaidGroupConverterQV700(RaidGroup *info, int mode, int maxRG)
        : RaidGroupConverterEx(info, mode), maxRG(maxRG) {}

    int paramToStruct(ParamPG **) override { return 0xFFFE; }
    // Mode 5: delete-all request (2). Mode 4: delete request (1) of the
    // record's group, 258 "Invalid Parameter : RGNumber = %d" for a number
    // outside the unit's groups, 772 "Not Defined RG : RGNumber = %d" for an
    // undefined group. Mode 1: 0xFFFE "internal error(QV700)". Other modes
    // change nothing.
    int structToParam(ParamPG **pages) override;

  private:
    int maxRG;
};

#endif
