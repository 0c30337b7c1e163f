// The copy-pair coupling list: the pairs of the array's in-system volume
// copy from page 3E/21 (3E/31 in 128-LU mode) into CouplingInfo. The
// all-information read builds the same converter for its coupling record.
//
// Every form clears the whole record first, then:
// - one row per primary (base, Ex, QV600, and QV700 without expanded
//   pairs): for each LU i below the LU bound (at most 4,096) that is in a
//   pair (state non-zero) as its primary (attribute 0), with s the partner
//   its entry names: primary_stat and second_stat the states of i and s,
//   primary_lu i, second_lu s; the switch statuses of both on QV600 from
//   revision "x6x8" and always on QV700, else 0;
// - the grouped form (QV700 with expanded pairs): every secondary
//   (attribute 1) whose primary lies below the LU bound, grouped under its
//   primary in ascending primary order, within one primary by ascending MU
//   number (equal MU numbers in LU order), with both states, both switch
//   statuses and the MU number. A secondary whose primary lies outside the
//   LU bound is not listed.
// coupling_num is the number of rows filled.
#ifndef BRELMOX_FEATURES_VOLUMES_COUPLINGINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_COUPLINGINFORMATIONCONVERTER_H

#include "brelmox/unified.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;

// Models other than QV600 and QV700 in the normal LU mode: page 3E/21.
class CouplingInformationConverter : public VendorLuListConverter {
  public:
    // Generation 4: the QV700 class; 3: the QV600 class; otherwise 128-LU
    // mode: the Ex class, else this class. The LU bound is Unit::getMaxLU().
    // MemoryAllocationError when allocation fails.
    static CouplingInformationConverter *create(Unit *unit, CouplingInfo *info);

    explicit CouplingInformationConverter(CouplingInfo *info) : info(info) {}

    int getExtCode(int) override { return 0x21; }
    int paramToStruct(ParamPG **pages) override;
    // Read only: writes nothing.
    int structToParam(ParamPG **) override { return 0; }

  protected:
    CouplingInfo *info;
};

// 128-LU mode: page 3E/31.
class CouplingInformationConverterEx : public CouplingInformationConverter {
  public:
    using CouplingInformationConverter::CouplingInformationConverter;
    int getExtCode(int) override { return 0x31; }
    int paramToStruct(ParamPG **pages) override;
};

// QV600: the switch statuses from revision "x6x8".
class CouplingInformationConverterQV600 : public CouplingInformationConverter {
  public:
    using CouplingInformationConverter::CouplingInformationConverter;
    int paramToStruct(ParamPG **pages) override;
};

// QV700: the grouped form when the microprogram offers expanded pairs.
class CouplingInformationConverterQV700 : public CouplingInformationConverter {
  public:
    using CouplingInformationConverter::CouplingInformationConverter;
    int paramToStruct(ParamPG **pages) override;
};

#endif
