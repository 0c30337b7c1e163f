// Spin down and up through page 3E/BB (QV700): the power-saving state of
// every defined RAID group and LU read into a SpinDownUpInformation record,
// or a request to spin the drives of one RAID group down (1) or up (2)
// written into the sensed page. The reading converter also serves the
// all-information read.
#ifndef BRELMOX_FEATURES_STATUS_SPINDOWNUPCONVERTER_H
#define BRELMOX_FEATURES_STATUS_SPINDOWNUPCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;

// Spin modes of a request.
constexpr int kSpinDown = 1;
constexpr int kSpinUp = 2;

// 0 when 0 <= rgnum < Unit::getMaxRG() (and the number fits the page's one
// byte), else 258 with "Invalid Parameter : RG number outside of range :
// rgnum = %d".
int CheckArgument_Spin(Unit *unit, int rgnum);

class SpinDownUpInformationConverter : public StructConverter {
  public:
    // The converters of a unit of model type 4, bound to the unit; for any
    // other model MemoryAllocationError (the API functions refuse those
    // before). The caller deletes them.
    static SpinDownUpInformationConverter *createGetSpinDownUp(Unit *unit,
                                                               SpinDownUpInformation *info);
    static SpinDownUpInformationConverter *createSpinDown(Unit *unit, unsigned int rgnum);
    static SpinDownUpInformationConverter *createSpinUp(Unit *unit, unsigned int rgnum);

    // Reading: over the record, RAID-group number and mode 0.
    explicit SpinDownUpInformationConverter(SpinDownUpInformation *info);
    // Writing: a request for one RAID group, no record.
    SpinDownUpInformationConverter(unsigned int rgnum, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0xBB; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override = 0;
    int structToParam(ParamPG **pages) override = 0;

  protected:
    unsigned int rgnum_;
    int mode_;
    SpinDownUpInformation *info_;
};

class SpinDownUpInformationConverterQV700 : public SpinDownUpInformationConverter {
  public:
    using SpinDownUpInformationConverter::SpinDownUpInformationConverter;
    // New converters (null when memory is exhausted).
    static SpinDownUpInformationConverterQV700 *create(SpinDownUpInformation *info);
    static SpinDownUpInformationConverterQV700 *createSpin(unsigned int rgnum, int mode);

    // The record cleared, then one entry per RAID group below the unit's
    // RAID-group limit (at most 90) whose status is 1, and one per LU below
    // its LU limit (at most 4,096) whose status is 1, in ascending number;
    // spin_error only where the state is 7. 0, or 0x40000 when the page is
    // not a page 3E/BB.
    int paramToStruct(ParamPG **pages) override;
    // The RAID-group number, then the spin mode, into the sensed page. 0, or
    // 0x40000 when the page is not a page 3E/BB.
    int structToParam(ParamPG **pages) override;
};

#endif
