// The tuning parameters of the QV600 family (page 3E/3B): the converter that
// reads the read-buffer reservation into a TuningParam record or writes the
// default mode with (def_mode 0) or without (def_mode 1) the reservation.
#ifndef BRELMOX_FEATURES_ADMIN_TUNINGPARAMCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_TUNINGPARAMCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

class TuningParamConverter : public StructConverter {
  public:
    // Always a TuningParamConverterQV600. The record stays the caller's; the
    // caller deletes the converter. MemoryAllocationError when allocation
    // fails.
    static TuningParamConverter *create(Unit *unit, TuningParam *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x3B; }
    int getLUN(int) override { return 0; }

  protected:
    explicit TuningParamConverter(TuningParam *record) : info(record) {}

    TuningParam *info;
};

class TuningParamConverterQV600 : public TuningParamConverter {
  public:
    explicit TuningParamConverterQV600(TuningParam *record) : TuningParamConverter(record) {}

    // Clears the record (def_mode 0); both buffer sizes and, from revision
    // "x6x7/A" on, both read-buffer modes.
    int paramToStruct(ParamPG **pages) override;
    // The default mode first; def_mode 1 ends there, any other non-zero
    // def_mode is 258 (nothing sent); def_mode 0 also writes the reserved
    // read-buffer mode (from "x6x7/A" on) and the reserved buffer size.
    int structToParam(ParamPG **pages) override;
};

#endif
