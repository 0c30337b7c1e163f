// The cache-resident (Turbo) LU of each controller on mode page 3C: the
// current LU with its status and assignment, and the reservation a write
// sets. Only the reserved fields are ever written.
#ifndef BRELMOX_FEATURES_VOLUMES_TURBOLUCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_TURBOLUCONVERTER_H

#include "brelmox/maintenance.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3C;

// For controller 0, then 1: a reserve_assign of exactly 128 needs a
// reserve_lun within 0 .. getMaxLU()-1, else 258 with the range line and
// "Invalid Parameter(ctl[%d].reserve_lun = %d)"; the first failure ends the
// check. Other assignments are not checked. 258 without a line for a null
// argument.
int chkParam_TurboLu(Unit *unit, TurboLu *info);

// VU350, ZI400 and RE500 pages: one-byte LU numbers.
class TurboLuConverter : public StructConverter {
  public:
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;

    // mode 1 read or 2 write; any other value reads.
    TurboLuConverter(TurboLu *info, int mode);
    // TurboLuConverterQV700 for model type 4, TurboLuConverterQV600 for 3,
    // else this class; MemoryAllocationError when allocation fails. The
    // caller deletes it.
    static TurboLuConverter *create(Unit *unit, TurboLu *info, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3C; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    // Both controllers' current and reserved fields; nothing else of the
    // record changes.
    int paramToStruct(ParamPG **pages) override;
    // Both controllers' reserved assignment (bit 0x80 only) and LU; the
    // first setter that fails ends it.
    int structToParam(ParamPG **pages) override;

    int getMode() const { return mode; }

  protected:
    // The model's page class, or null.
    virtual ModeParam3C *turboPage(ParamPG *page) const;

    TurboLu *info;
    int mode;
};

// QV600 pages: 16-bit LU numbers.
class TurboLuConverterQV600 : public TurboLuConverter {
  public:
    TurboLuConverterQV600(TurboLu *info, int mode) : TurboLuConverter(info, mode) {}

  protected:
    ModeParam3C *turboPage(ParamPG *page) const override;
};

// QV700 arrays send the QV600 page.
class TurboLuConverterQV700 : public TurboLuConverterQV600 {
  public:
    TurboLuConverterQV700(TurboLu *info, int mode) : TurboLuConverterQV600(info, mode) {}
};

#endif
