// The snapshot pairs of an array: the pool capacities of page 3E/3D and the
// P-VOLs with their V-VOLs (mirrors) of page 3E/89. Read only.
#ifndef BRELMOX_FEATURES_COPY_PAIRINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_COPY_PAIRINFORMATIONCONVERTER_H

#include "brelmox/snapshot.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E89;

class PairInformationConverter : public StructConverter {
  public:
    // PairInformationConverterQV600 for model type 3, ...QV700 for 4; any
    // other model, or no memory: MemoryAllocationError. Keeps the unit's
    // getMaxLU().
    static PairInformationConverter *create(Unit *unit, PairInfo *info);

    // Page 0: 3E/3D, page 1: 3E/89.
    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i == 0 ? 0x3D : 0x89; }
    int getLUN(int) override { return 0; }
    // Clears the record, fills the pool capacities and, for a pair count
    // other than 0, the P-VOLs in ascending LU order (at most 2,046; the
    // count stays the array's). LUs are walked up to min(getMaxLU(), 4,096).
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return -1; }

    void CapacityConversion(int unit, int count, int *high, int *low) const;

  protected:
    explicit PairInformationConverter(PairInfo *info) : info(info) {}
    // V-VOLs read per P-VOL (at most 15).
    virtual int mirrorCap() = 0;

  private:
    // Fills entry out from P-VOL j's record and its mirrors' records.
    void fillPvol(const ModeParam3E89 &page, int j, int vunit, int cap, int luBound,
                  PairLUInfo &out) const;

    PairInfo *info;
    int maxLU = 0;
};

class PairInformationConverterQV600 : public PairInformationConverter {
  public:
    explicit PairInformationConverterQV600(PairInfo *info) : PairInformationConverter(info) {}

  protected:
    // 14.
    int mirrorCap() override;
};

class PairInformationConverterQV700 : public PairInformationConverter {
  public:
    explicit PairInformationConverterQV700(PairInfo *info) : PairInformationConverter(info) {}

  protected:
    // The smaller (unsigned) of the array's snapshot mirrors per volume and
    // 15 with the pair-expansion function, 14 without.
    int mirrorCap() override;
};

#endif
