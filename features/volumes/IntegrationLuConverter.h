// Unified LUs: the unite/separate request of page 3E/22
// (IntegrationLuConverter and its QV600 and QV700 forms), the request check,
// and the readers of the unified-LU composition: the first form from 3E/23,
// 3E/32 (128-LU mode) or 3E/82 (QV600) into IntegrationLUInfo, the chained
// form from 3E/84 (QV600H, QV700) into IntegrationLUInfo2.
//
// The readers are also built by the all-information read and the statistics
// collection, which run Unit::modeSense themselves and rely on the filling
// rules written at paramToStruct.
#ifndef BRELMOX_FEATURES_VOLUMES_INTEGRATIONLUCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_INTEGRATIONLUCONVERTER_H

#include "brelmox/results.h"
#include "brelmox/unified.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;

// 0, or 258 for the first argument out of range, after checkLUN's range line
// with a line of its own: "Invalid Parameter(parent_lun = %d)", on QV700 a
// unite's "Invalid Parameter(child_count = %d)" (anything but 1) and
// "Invalid Parameter(child_lun = %d)". A separation (operation other than 1)
// checks the parent only. 258 for a null unit or request.
int chkParam_IntegrationLUSet(Unit *unit, IntegrationLUSet *set);

// ---- The request of page 3E/22 ----

// RE500 and older: one-byte fields (the page class picks the widths).
class IntegrationLuConverter : public VendorSubpageConverter {
  public:
    // Generation 4: IntegrationLuConverterQV700; 3: IntegrationLuConverterQV600;
    // any other: this class. MemoryAllocationError when allocation fails.
    static IntegrationLuConverter *create(Unit *unit, IntegrationLUSet *set);

    explicit IntegrationLuConverter(IntegrationLUSet *set) : set(set) {}

    int getExtCode(int) override { return 0x22; }
    // Write only: nothing to fill.
    int paramToStruct(ParamPG **) override { return 0; }
    // Unite/separate code and parent unchanged, the child from child_lun.
    int structToParam(ParamPG **pages) override;

  protected:
    IntegrationLUSet *set;
};

// QV600: 16-bit parent and child (the page's QV600 layout).
class IntegrationLuConverterQV600 : public IntegrationLuConverter {
  public:
    using IntegrationLuConverter::IntegrationLuConverter;
};

// QV700: the child from child_lu[j] for j below child_count (at most 127),
// and only for a unite; a separation writes no child.
class IntegrationLuConverterQV700 : public IntegrationLuConverter {
  public:
    using IntegrationLuConverter::IntegrationLuConverter;
    int structToParam(ParamPG **pages) override;
};

// ---- The first form: pages 3E/23, 3E/32, 3E/82 ----

// RE500 and older in the normal LU mode: page 3E/23, basic condition table.
//
// paramToStruct clears the whole record, then for each LU i below the LU
// bound (Unit::getMaxLU, at most 512): not unified: unite_info 0; a child:
// unite_info 2 and nothing else; a parent: unite_info 1, status from the
// condition, capacity the page's size, child_lu_count the member count less
// one (kept within 0..511), and child_lun the page's members in order with
// the parent's own number left out (at most 512 members are looked at).
class IntegrationLuInfoConverter : public VendorLuListConverter {
  public:
    // Generation 3: IntegrationLuInfoConverterQV600; otherwise 128-LU mode:
    // IntegrationLuInfoConverterEx, else this class. The LU bound is
    // Unit::getMaxLU(). MemoryAllocationError when allocation fails.
    static IntegrationLuInfoConverter *create(Unit *unit, IntegrationLUInfo *info);

    explicit IntegrationLuInfoConverter(IntegrationLUInfo *info) : info(info) {}

    int getExtCode(int) override { return 0x23; }
    int paramToStruct(ParamPG **pages) override;
    // Read only.
    int structToParam(ParamPG **) override { return QV_ERR_INTERNAL; }

  protected:
    IntegrationLUInfo *info;
};

// 128-LU mode: page 3E/32, basic condition table.
class IntegrationLuInfoConverterEx : public IntegrationLuInfoConverter {
  public:
    using IntegrationLuInfoConverter::IntegrationLuInfoConverter;
    int getExtCode(int) override { return 0x32; }
    int paramToStruct(ParamPG **pages) override;
};

// QV600: page 3E/82 (read in pieces), extended condition table.
class IntegrationLuInfoConverterQV600 : public IntegrationLuInfoConverter {
  public:
    using IntegrationLuInfoConverter::IntegrationLuInfoConverter;
    int getExtCode(int) override { return 0x82; }
    int paramToStruct(ParamPG **pages) override;
};

// ---- The chained form: page 3E/84 ----

// paramToStruct clears the whole record, then for each LU i below the LU
// bound (at most 4,096): not unified: unite_info 0 (next_lun stays 0); a
// child: unite_info 2 and next_lun (-1 at the end of the chain); a parent:
// unite_info 1, status from the extended condition table, capacity, the
// member count less one (kept within 0..4,095) and next_lun; on QV700 the
// parents are also listed in parent_lu, counted in parent_count.
class IntegrationLuInfoConverter2 : public VendorLuListConverter {
  public:
    // QV600H: IntegrationLuInfoConverter2QV600H; generation 4:
    // IntegrationLuInfoConverter2QV700; any other unit has no converter
    // (MemoryAllocationError). The LU bound is Unit::getMaxLU().
    static IntegrationLuInfoConverter2 *create(Unit *unit, IntegrationLUInfo2 *info);

    int getExtCode(int) override { return 0x84; }
    int paramToStruct(ParamPG **pages) override;
    // No write.
    int structToParam(ParamPG **) override { return -1; }

  protected:
    IntegrationLuInfoConverter2(IntegrationLUInfo2 *info, bool listParents)
        : info(info), listParents(listParents) {}

    IntegrationLUInfo2 *info;
    bool listParents;
};

// QV600H: no parent list; the size of the QV600H layout.
class IntegrationLuInfoConverter2QV600H : public IntegrationLuInfoConverter2 {
  public:
    explicit IntegrationLuInfoConverter2QV600H(IntegrationLUInfo2 *info)
        : IntegrationLuInfoConverter2(info, false) {}
};

// QV700 (every device type): parent_count and parent_lu; the size of the
// QV700 layouts.
class IntegrationLuInfoConverter2QV700 : public IntegrationLuInfoConverter2 {
  public:
    explicit IntegrationLuInfoConverter2QV700(IntegrationLUInfo2 *info)
        : IntegrationLuInfoConverter2(info, true) {}
};

#endif
