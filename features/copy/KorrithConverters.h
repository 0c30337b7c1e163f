// Korrith remote copy of QV700 arrays: the synchronous pair list (page 3E/68),
// the asynchronous pair list with the consistency groups (3E/C0, 3E/C3) and
// the asynchronous options (3E/C1). Other subsystems build these converters
// on records of their own and run them with Unit::modeSense.
#ifndef BRELMOX_FEATURES_COPY_KORRITHCONVERTERS_H
#define BRELMOX_FEATURES_COPY_KORRITHCONVERTERS_H

#include "brelmox/remotecopy.h"
#include "core/param/StructConverter.h"

class Unit;

// The LUs a pair walk visits: the unit's LU count, at most the records'
// QV_KORRITH_LU_MAX entries.
int korrithLuLimit(int maxLU);

// ---- Synchronous pairs (3E/68), read only ----

class KorrithPairInformationConverter : public StructConverter {
  public:
    // Always a KorrithPairInformationConverterQV700 holding Unit::getMaxLU();
    // MemoryAllocationError when it cannot be allocated.
    static KorrithPairInformationConverter *create(Unit *unit, KorrithPairInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x68; }
    int getLUN(int) override { return 0; }
    int structToParam(ParamPG **) override { return 0xFFFE; }

    int getMaxLU() const { return maxLU; }

  protected:
    KorrithPairInformationConverter(KorrithPairInformation *info, int maxLU)
        : info(info), maxLU(maxLU) {}

    KorrithPairInformation *info;
    int maxLU;
};

class KorrithPairInformationConverterQV700 : public KorrithPairInformationConverter {
  public:
    KorrithPairInformationConverterQV700(KorrithPairInformation *info, int maxLU)
        : KorrithPairInformationConverter(info, maxLU) {}
    // The record cleared; one entry per LU below the LU limit whose pair
    // status is not 0, in LU order (support and valid index 63). The walk
    // ends where the page's records end.
    int paramToStruct(ParamPG **pages) override;
};

// ---- Asynchronous pairs (3E/C0) and consistency groups (3E/C3), read only ----

class KorrithAsyncPairInformationConverter : public StructConverter {
  public:
    // QV700 (device type 0), QV700H (1) or QV700S (2, 4) on a model-type-4
    // unit, bound to it and holding Unit::getMaxLU(); any other unit:
    // MemoryAllocationError.
    static KorrithAsyncPairInformationConverter *create(Unit *unit,
                                                        KorrithAsyncPairInformation *info);

    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i == 0 ? 0xC0 : 0xC3; }
    int getLUN(int) override { return 0; }
    // The record cleared; the pairs of 3E/C0 as the synchronous read, with
    // the member values their valid bits name; groups 0-15 on controllers
    // 0 and 1 from 3E/C3.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return 0xFFFE; }

    int getMaxLU() const { return maxLU; }

  protected:
    KorrithAsyncPairInformationConverter(KorrithAsyncPairInformation *info, int maxLU)
        : info(info), maxLU(maxLU) {}

    KorrithAsyncPairInformation *info;
    int maxLU;
};

// The three models read alike; the page factory picks the page size.
class KorrithAsyncPairInformationConverterQV700 : public KorrithAsyncPairInformationConverter {
  public:
    KorrithAsyncPairInformationConverterQV700(KorrithAsyncPairInformation *info, int maxLU)
        : KorrithAsyncPairInformationConverter(info, maxLU) {}
};

class KorrithAsyncPairInformationConverterQV700H
    : public KorrithAsyncPairInformationConverterQV700 {
  public:
    using KorrithAsyncPairInformationConverterQV700::KorrithAsyncPairInformationConverterQV700;
};

class KorrithAsyncPairInformationConverterQV700S
    : public KorrithAsyncPairInformationConverterQV700 {
  public:
    using KorrithAsyncPairInformationConverterQV700::KorrithAsyncPairInformationConverterQV700;
};

// ---- Asynchronous options (3E/C1) ----

class KorrithAsyncOptionConverter : public StructConverter {
  public:
    // A KorrithAsyncOptionConverterQV700 bound to a model-type-4 unit; mode
    // QV_KORRITH_OPTION_READ or QV_KORRITH_OPTION_WRITE. Any other unit:
    // MemoryAllocationError.
    static KorrithAsyncOptionConverter *create(Unit *unit, KorrithAsyncOption *info, unsigned mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0xC1; }
    int getLUN(int) override { return 0; }

    unsigned getMode() const { return mode; }

  protected:
    KorrithAsyncOptionConverter(KorrithAsyncOption *info, unsigned mode) : info(info), mode(mode) {}

    KorrithAsyncOption *info;
    unsigned mode;
};

class KorrithAsyncOptionConverterQV700 : public KorrithAsyncOptionConverter {
  public:
    KorrithAsyncOptionConverterQV700(KorrithAsyncOption *info, unsigned mode)
        : KorrithAsyncOptionConverter(info, mode) {}
    // The record cleared; support and valid index 1, the cycle time.
    int paramToStruct(ParamPG **pages) override;
    // The control flag; with flag 0 and bit 0 of set_index also the cycle
    // time. A field the page does not hold: 0x40000, nothing written.
    int structToParam(ParamPG **pages) override;
};

// The options of a set: 0, or 258 with its message for a control flag other
// than 0 and 1, and with flag 0 for a set_index other than exactly bit 0 or a
// cycle time (unsigned) outside 30-3600. Flag 1 checks nothing else.
int CheckArgument_KRSOption(Unit *unit, KorrithAsyncOption *info);

#endif
