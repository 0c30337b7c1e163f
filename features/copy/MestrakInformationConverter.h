// The Mestrak copy pairs of page 3E/8B (read only) and the split request of
// page 3E/53 (write only).
#ifndef BRELMOX_FEATURES_COPY_MESTRAKINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_COPY_MESTRAKINFORMATIONCONVERTER_H

#include "brelmox/snapshot.h"
#include "core/param/StructConverter.h"

class Unit;

class MestrakInformationConverter : public StructConverter {
  public:
    // Model type 3: MestrakInformationConverterQV600; model type 4 by device
    // type: 0 ...QV700, 1 ...QV700H, 2 and 4 ...QV700S; any other case, or no
    // memory: MemoryAllocationError. Keeps the unit's getMaxLU().
    static MestrakInformationConverter *create(Unit *unit, MestrakInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x8B; }
    int getLUN(int) override { return 0; }
    // Clears the record and lists every LU with a pair, in ascending order,
    // up to min(getMaxLU(), 4,096); pair_count is the number listed.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override;

  protected:
    explicit MestrakInformationConverter(MestrakInformation *info) : info(info) {}

  private:
    MestrakInformation *info;
    int maxLU = 0;
};

// The four model classes read the page alike (its classes differ in size only).
class MestrakInformationConverterQV600 : public MestrakInformationConverter {
  public:
    explicit MestrakInformationConverterQV600(MestrakInformation *info)
        : MestrakInformationConverter(info) {}
};

class MestrakInformationConverterQV700 : public MestrakInformationConverter {
  public:
    explicit MestrakInformationConverterQV700(MestrakInformation *info)
        : MestrakInformationConverter(info) {}
};

class MestrakInformationConverterQV700H : public MestrakInformationConverter {
  public:
    explicit MestrakInformationConverterQV700H(MestrakInformation *info)
        : MestrakInformationConverter(info) {}
};

class MestrakInformationConverterQV700S : public MestrakInformationConverter {
  public:
    explicit MestrakInformationConverterQV700S(MestrakInformation *info)
        : MestrakInformationConverter(info) {}
};

#endif
