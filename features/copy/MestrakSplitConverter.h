// The split request of one Mestrak pair: page 3E/53 read, the LU number set
// (body offset 4 on QV600, 8 on QV700), the page written back.
#ifndef BRELMOX_FEATURES_COPY_MESTRAKSPLITCONVERTER_H
#define BRELMOX_FEATURES_COPY_MESTRAKSPLITCONVERTER_H

#include "core/param/StructConverter.h"

class Unit;

class MestrakSplitConverter : public StructConverter {
  public:
    // MestrakSplitConverterQV600 for model type 3, ...QV700 for 4; any other
    // model, or no memory: MemoryAllocationError.
    static MestrakSplitConverter *create(Unit *unit, int lun);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x53; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **) override;
    // setLUN of the page; its result.
    int structToParam(ParamPG **pages) override;

  protected:
    explicit MestrakSplitConverter(int lun) : lun(lun) {}

  private:
    int lun;
};

class MestrakSplitConverterQV600 : public MestrakSplitConverter {
  public:
    explicit MestrakSplitConverterQV600(int lun) : MestrakSplitConverter(lun) {}
};

class MestrakSplitConverterQV700 : public MestrakSplitConverter {
  public:
    explicit MestrakSplitConverterQV700(int lun) : MestrakSplitConverter(lun) {}
};

#endif
