// The number of the highest defined LU, -1 when there is none, from the LU
// table of the unit's model (3E/16, 3E/2F in 128-LU mode, 3E/86 on QV600H).
#ifndef BRELMOX_FEATURES_VOLUMES_LASTLUNINFOCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_LASTLUNINFOCONVERTER_H

#include "features/volumes/VendorSubpageConverter.h"

class Unit;

// Base (any other model): reads no page and answers -1.
class LastLunInfoConverter : public VendorLuListConverter {
  public:
    // Generation 2: RE500Ex in 128-LU mode, else RE500; generation 3:
    // QV600H or QV600; any other: this class. LU count Unit::getMaxLU().
    // MemoryAllocationError when allocation fails.
    static LastLunInfoConverter *create(Unit *unit, int *result);

    explicit LastLunInfoConverter(int *result) : result(result) {}

    int getPGCount() override { return 0; }
    int getExtCode(int) override { return 0; }
    // Result -1, 0.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return -1; }

  protected:
    int *result;
};

// Pages with a defined-LU count and a last defined LU: -1 for a count of 0,
// else the last defined LU.
class LastLunInfoConverterRE500 : public LastLunInfoConverter {
  public:
    using LastLunInfoConverter::LastLunInfoConverter;
    int getPGCount() override { return 1; }
    int getExtCode(int) override { return 0x16; }
    // Below microprogram "0509": defined-LU count - 1.
    int paramToStruct(ParamPG **pages) override;
};

class LastLunInfoConverterRE500Ex : public LastLunInfoConverterRE500 {
  public:
    using LastLunInfoConverterRE500::LastLunInfoConverterRE500;
    int getExtCode(int) override { return 0x2F; }
    int paramToStruct(ParamPG **pages) override;
};

class LastLunInfoConverterQV600 : public LastLunInfoConverter {
  public:
    using LastLunInfoConverter::LastLunInfoConverter;
    int getPGCount() override { return 1; }
    int getExtCode(int) override { return 0x16; }
    int paramToStruct(ParamPG **pages) override;
};

class LastLunInfoConverterQV600H : public LastLunInfoConverterQV600 {
  public:
    using LastLunInfoConverterQV600::LastLunInfoConverterQV600;
    int getExtCode(int) override { return 0x86; }
};

#endif
