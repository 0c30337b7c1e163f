// The mapping guard of every LU: one flag per LU in page 3E/52.
//
// The walks cover the LUs of the unit (create sets the count from
// Unit::getMaxLU()), of the page's bitmap and of the record (4,096), whichever
// is fewest: an array that reports more LUs than its page holds cannot move a
// flag outside the bitmap.
#ifndef BRELMOX_FEATURES_HOST_MAPPINGGUARDCONVERTER_H
#define BRELMOX_FEATURES_HOST_MAPPINGGUARDCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class MappingGuardConverter : public SingleStructConverter {
  public:
    // QV type above 3: device type 0 MappingGuardConverterQV700, 1
    // MappingGuardConverterQV700H, 2 and 4 MappingGuardConverterQV700S, any
    // other none (MemoryAllocationError); QV type 3 or lower
    // MappingGuardConverterQV600. Then the LU count := Unit::getMaxLU().
    static MappingGuardConverter *create(Unit *unit, MappingGuardList *info);

    void setLuCount(int n) { luCount_ = n; }

    // Every byte of the record 0, then the flag of each walked LU (0 or 1).
    int paramToStruct(ModeParam *page) override;
    // The flag bit of each walked LU := its record byte; the other bits as
    // reported. A flag set for an LU of the unit beyond the page's bitmap: 258
    // "Invalid Parameter : LUN = %d lumap_guard = %d", nothing written.
    int structToParam(ModeParam *page) override;

  protected:
    explicit MappingGuardConverter(MappingGuardList *info)
        : SingleStructConverter(0x3E, 1, 0x52, 0), info_(info) {}

    MappingGuardList *info_;
    int luCount_ = 0;
};

class MappingGuardConverterQV600 : public MappingGuardConverter {
  public:
    // Bare creators: allocate and construct.
    static MappingGuardConverterQV600 *create(MappingGuardList *info);

  protected:
    explicit MappingGuardConverterQV600(MappingGuardList *info) : MappingGuardConverter(info) {}
};

class MappingGuardConverterQV700 : public MappingGuardConverterQV600 {
  public:
    static MappingGuardConverterQV700 *create(MappingGuardList *info);

  protected:
    explicit MappingGuardConverterQV700(MappingGuardList *info)
        : MappingGuardConverterQV600(info) {}
};

class MappingGuardConverterQV700H : public MappingGuardConverterQV700 {
  public:
    static MappingGuardConverterQV700H *create(MappingGuardList *info);

  protected:
    explicit MappingGuardConverterQV700H(MappingGuardList *info)
        : MappingGuardConverterQV700(info) {}
};

class MappingGuardConverterQV700S : public MappingGuardConverterQV700 {
  public:
    static MappingGuardConverterQV700S *create(MappingGuardList *info);

  protected:
    explicit MappingGuardConverterQV700S(MappingGuardList *info)
        : MappingGuardConverterQV700(info) {}
};

#endif
