// The differential-management LUs (DMLUs) of a QV700: the two slots of page
// 3E/62, read, and written as read from the array with the caller's request
// mode and set flags.
#ifndef BRELMOX_FEATURES_VOLUMES_DMLUCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_DMLUCONVERTER_H

#include "brelmox/maintenance.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;

class DMLUConverter : public VendorSubpageConverter {
  public:
    static constexpr int kSlots = 2;

    // A new DMLUConverterQV700 whatever the model (the page factory refuses
    // other models); MemoryAllocationError when allocation fails. The caller
    // deletes it.
    static DMLUConverter *create(Unit *unit, DMLUInformation *info);

    int getExtCode(int) override { return 0x62; }

  protected:
    explicit DMLUConverter(DMLUInformation *info) : info(info) {}

    DMLUInformation *info;
};

class DMLUConverterQV700 : public DMLUConverter {
  public:
    explicit DMLUConverterQV700(DMLUInformation *info) : DMLUConverter(info) {}

    // The record cleared, dmlu_count 2, per slot the valid byte and, when it
    // is 1, the LU number.
    int paramToStruct(ParamPG **pages) override;
    // The mode, then per slot the set flag and, when it is 1, the LU number
    // (a slot set otherwise keeps the LU the array reported). The first
    // setter that fails ends it.
    int structToParam(ParamPG **pages) override;
};

#endif
