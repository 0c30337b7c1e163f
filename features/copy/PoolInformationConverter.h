// The snapshot pools of page 3E/3D: the read of both pools and the four pool
// writes (change the threshold, add one LU, add a list of LUs, delete all
// LUs of a pool). The page class is ModeParam3E3DQV600 on QV600 and QV700.
#ifndef BRELMOX_FEATURES_COPY_POOLINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_COPY_POOLINFORMATIONCONVERTER_H

#include "brelmox/snapshot.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E3D;

// The two 32-bit words of unit x count, both taken unsigned: *high the upper,
// *low the lower half of the 64-bit product.
void capacityWords(int unit, int count, int *high, int *low);

class PoolInformationConverter : public StructConverter {
  public:
    // Operation modes.
    static constexpr int kRead = 0;
    static constexpr int kChange = 1;
    static constexpr int kAddOne = 2;
    static constexpr int kDeleteAll = 3;
    static constexpr int kAddList = 4;
    // A change with an empty mask: nothing is written (the API answers 0).
    static constexpr int kNothingToChange = 1314;

    // Read: PoolInformationConverterQV600 for model type 3, ...QV700 for 4.
    // The writes always build the QV600 class. Any other model, or no memory:
    // MemoryAllocationError. The caller deletes the converter.
    static PoolInformationConverter *createPoolInfo(Unit *unit, PoolInfo *info);
    static PoolInformationConverter *createChgPool(Unit *unit, ChgPoolInfo *info);
    // The pool number is not kept (each controller has pool 0 only).
    static PoolInformationConverter *createPoolLUAdd(Unit *unit, int ctl, int pool, int lun);
    static PoolInformationConverter *createPoolLUAllDel(Unit *unit, int ctl, int pool);
    static PoolInformationConverter *createPoolLUAddList(Unit *unit, int ctl, int pool,
                                                         PoolLuAddList *list);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x3D; }
    int getLUN(int) override { return 0; }

    // capacityWords of unit and count.
    void CapacityConversion(int unit, int count, int *high, int *low) const {
        capacityWords(unit, count, high, low);
    }

  protected:
    PoolInformationConverter() = default;
    // Both pools of the page into the bound PoolInfo.
    int readPools(ParamPG **pages);

    int mode = kRead;
    PoolInfo *poolInfo = nullptr;
    ChgPoolInfo *chgInfo = nullptr;
    PoolLuAddList *addList = nullptr;
    int ctlNo = 0;
    int lun = 0;
};

class PoolInformationConverterQV600 : public PoolInformationConverter {
  public:
    PoolInformationConverterQV600() = default;
    // The add-list converter of controller ctl (pool not kept).
    static PoolInformationConverterQV600 *createAddList(Unit *unit, int ctl, int pool,
                                                        PoolLuAddList *list);

    int paramToStruct(ParamPG **pages) override { return readPools(pages); }
    // The write of the mode on the page read back; 0xFFFE in read mode. The
    // first setter that fails ends it with its result.
    int structToParam(ParamPG **pages) override;

  private:
    int change(ModeParam3E3D *page);
    int addLus(ModeParam3E3D *page, const int *lus, int count);
    int deleteAll(ModeParam3E3D *page);
};

class PoolInformationConverterQV700 : public PoolInformationConverter {
  public:
    PoolInformationConverterQV700() = default;
    int paramToStruct(ParamPG **pages) override { return readPools(pages); }
    // Writes go through the QV600 class: "Invalid Call", 0xFFFE.
    int structToParam(ParamPG **pages) override;
};

#endif
