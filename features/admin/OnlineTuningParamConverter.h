// The online tuning parameters (page 3E/3A; on QV600H page 3E/88, the same
// layout with room for 2,048 LUs) and the converters that read them into an
// OnlineTuningParam record or write the group of values that set_mode and
// def_mode choose.
#ifndef BRELMOX_FEATURES_ADMIN_ONLINETUNINGPARAMCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_ONLINETUNINGPARAMCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E3A;

class OnlineTuningParamConverter : public StructConverter {
  public:
    // Model type 4: the QV700 class; a QV600H: the QV600H class; any other
    // unit the QV600 class. Keeps the unit's LU count. The record stays the
    // caller's; the caller deletes the converter. MemoryAllocationError when
    // allocation fails.
    static OnlineTuningParamConverter *create(Unit *unit, OnlineTuningParam *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x3A; }
    int getLUN(int) override { return 0; }

    int getMaxLU() const { return maxLU; }

  protected:
    OnlineTuningParamConverter(OnlineTuningParam *record, int lus) : info(record), maxLU(lus) {}

    // The LU entries a loop over page may visit: the least of the unit's LU
    // count, the entries of the record and the entries the page carries.
    int luCount(const ModeParam3E3A &page) const;

    OnlineTuningParam *info;
    int maxLU;
};

// The QV600 family (3E/3A, ModeParam3E3AQV600 accessors).
class OnlineTuningParamConverterQV600 : public OnlineTuningParamConverter {
  public:
    OnlineTuningParamConverterQV600(OnlineTuningParam *record, int lus)
        : OnlineTuningParamConverter(record, lus) {}

    // Clears the record (index words 0); the sweep values, from revision
    // "x6x7/A" on the multi-stream values, and each LU's prefetch start.
    int paramToStruct(ParamPG **pages) override;
    // By set_mode and def_mode: 0/0 default mode 0 with the sweep values and
    // every LU's prefetch start; 0/1 and 0/3 the default mode only; 0/2 also
    // the default LU; 1/0 default mode 4 with the multi-stream values; 1/5 the
    // default mode only; any other pair 258, nothing sent.
    int structToParam(ParamPG **pages) override;

};

// QV600H: the same over page 3E/88.
class OnlineTuningParamConverterQV600H : public OnlineTuningParamConverterQV600 {
  public:
    OnlineTuningParamConverterQV600H(OnlineTuningParam *record, int lus)
        : OnlineTuningParamConverterQV600(record, lus) {}

    int getExtCode(int) override { return 0x88; }
};

// The QV700 family (3E/3A, ModeParam3E3AQV700 and its H and S classes).
class OnlineTuningParamConverterQV700 : public OnlineTuningParamConverter {
  public:
    OnlineTuningParamConverterQV700(OnlineTuningParam *record, int lus)
        : OnlineTuningParamConverter(record, lus) {}

    // Clears the record; index words 0xF and 0x3, the sweep values, and with
    // cache trace valid_index 0xF and the two trace modes.
    int paramToStruct(ParamPG **pages) override;
    // set_mode 0 only. def_mode 0: default mode 0, the sweep values and, with
    // cache trace, the two trace modes; def_mode 1: default mode 1 only;
    // anything else 258, nothing sent.
    int structToParam(ParamPG **pages) override;

  private:
    bool hasCacheTrace() const;
};

#endif
