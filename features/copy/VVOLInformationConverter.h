// Creation and deletion of a virtual volume (V-VOL) of a primary volume
// (P-VOL) through page 3E/3E (ModeParam3E3EQV600 on QV600 and QV700). Write
// only.
#ifndef BRELMOX_FEATURES_COPY_VVOLINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_COPY_VVOLINFORMATIONCONVERTER_H

#include "core/param/StructConverter.h"

class Unit;

class VVOLInformationConverter : public StructConverter {
  public:
    static constexpr int kCreate = 0;
    static constexpr int kDelete = 1;

    // VVOLInformationConverterQV600 for every model (MemoryAllocationError
    // when no memory). The pool number is kept, not used.
    static VVOLInformationConverter *create(Unit *unit, int pool, int pvol, int vvol,
                                            int operation);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x3E; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **) override { return -1; }

  protected:
    VVOLInformationConverter(int pool, int pvol, int vvol, int operation)
        : operation(operation), poolNo(pool), pvol(pvol), vvol(vvol) {}

    int operation;
    int poolNo;
    int pvol;
    int vvol;
};

class VVOLInformationConverterQV600 : public VVOLInformationConverter {
  public:
    VVOLInformationConverterQV600(int pool, int pvol, int vvol, int operation)
        : VVOLInformationConverter(pool, pvol, vvol, operation) {}
    // The operation (create 1, delete 2), the P-VOL and entry 0 of the V-VOL
    // list; 0xFFFE for another operation; the first failing setter's result.
    int structToParam(ParamPG **pages) override;
};

#endif
