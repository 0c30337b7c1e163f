// The logical-unit list converters (page 3E/16, 3E/2F in 128-LU mode, 3E/86
// on QV600H) and the fillers that read one LU from pages 31 and 37 and
// prepare pages 31, 37 and 3A for the LU operations.
//
// A list read fills QV_LU_MAX records indexed by LU number: an undefined LU
// is all zero with status 1. The walk stops at the smallest of the entry
// count, the entries the page holds and QV_LU_MAX.
#ifndef BRELMOX_FEATURES_VOLUMES_LOGICALUNITCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_LOGICALUNITCONVERTER_H

#include "brelmox/volumes.h"
#include "core/param/StructConverter.h"

class ModeParam3A;
class ModeParam3E16;
class ModeParam31;
class ModeParam37;
class Unit;

// The common part of the list converters (one page 3E of the subpage given,
// LUN 0) and the fillers of the LU operations.
class LogicalUnitConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return subpage; }
    int getLUN(int) override { return 0; }

    int getLuCount() const { return luCount; }

    // One LU from its pages: RAID group, staging, capacity and controllers
    // from page 31, hostblock its block length, status page 37's data
    // condition, lu_valid 1 unless that condition is 1. Other fields are
    // left as they are. 258 for a missing page or record.
    static int createLogicalUnit(ModeParam31 *p31, ModeParam37 *p37, LogicalUnit *lu);
    // Page 31 for defining the LU: LU set, no controller change, extension
    // or delete; the initialise bit when the revision is below "0509" and
    // the LU is 0; the default controller (non-zero made 1, in the record
    // too), RAID group, capacity, staging and block length.
    static int setModeParam31(ModeParam31 *p31, LogicalUnit *lu, const char *revision);
    // LU set and extension: capacity and block length.
    static int setLUExtensionParam(ModeParam31 *p31, LogicalUnit *lu);
    // Controller change: default controller (non-zero made 1), block
    // allocation and staging 0, block length.
    static int setLUCTLChangeParam(ModeParam31 *p31, LogicalUnit *lu);
    // Staging change: block allocation 0, staging, block length.
    static int setLUStagingParam(ModeParam31 *p31, LogicalUnit *lu);
    // LU set and delete. The LU is the page's own (its LUN); lun is unused.
    static int setLURemoveParam(ModeParam31 *p31, int lun);
    // Data condition = condition & 0x0F.
    static int setModeParam37(ModeParam37 *p37, int condition);
    // Initialise-all, and every RAID-group entry's set flag 1 when its width
    // is non-zero, else 0.
    static int setLUAllDeleteParam(ModeParam3A *p3a);

  protected:
    LogicalUnitConverter(LogicalUnit *list, int luCount, int subpage)
        : list(list), luCount(luCount), subpage(subpage) {}

    // Step 1 of a read: every record zero with status 1.
    void clearList();
    // Step 2 for table position i: false when the position's condition is
    // 1 (nothing filled), else the common fields of record i filled. Page
    // is any LU table page (3E/16 or 3E/2F).
    template <class Page>
    bool fillCommon(const Page &page, int i);
    // The walk bound: count, within the page's entries and QV_LU_MAX.
    static int walked(int count, int pageEntries);

    LogicalUnit *list;
    int luCount;
    int subpage;
};

// RE500 (page 3E/16, 64 entries of 128 bytes).
class LogicalUnitConverterRE500 : public LogicalUnitConverter {
  public:
    // Generation 2: LogicalUnitConverterRE500Ex in 128-LU mode, else this
    // class; LU count Unit::getMaxLU(). MemoryAllocationError when
    // allocation fails.
    static LogicalUnitConverterRE500 *create(Unit *unit, LogicalUnit *list);

    LogicalUnitConverterRE500(LogicalUnit *list, int luCount)
        : LogicalUnitConverter(list, luCount, 0x16) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return -1; }
};

// RE500 in 128-LU mode (page 3E/2F, 128 entries).
class LogicalUnitConverterRE500Ex : public LogicalUnitConverterRE500 {
  public:
    LogicalUnitConverterRE500Ex(LogicalUnit *list, int luCount)
        : LogicalUnitConverterRE500(list, luCount) {
        subpage = 0x2F;
    }

    int paramToStruct(ParamPG **pages) override;
};

// QV600 (page 3E/16, 512 entries of 32 bytes).
class LogicalUnitConverterQV600 : public LogicalUnitConverter {
  public:
    // LogicalUnitConverterQV600H on a QV600H, else this class.
    static LogicalUnitConverterQV600 *create(Unit *unit, LogicalUnit *list);

    LogicalUnitConverterQV600(LogicalUnit *list, int luCount)
        : LogicalUnitConverter(list, luCount, 0x16) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return -1; }
};

// QV600H (page 3E/86, 2,048 entries in the QV600 layout).
class LogicalUnitConverterQV600H : public LogicalUnitConverterQV600 {
  public:
    static LogicalUnitConverterQV600H *create(Unit *unit, LogicalUnit *list);

    LogicalUnitConverterQV600H(LogicalUnit *list, int luCount)
        : LogicalUnitConverterQV600(list, luCount) {
        subpage = 0x86;
    }
};

// QV700 (page 3E/16 of the model's variant).
class LogicalUnitConverterQV700 : public LogicalUnitConverter {
  public:
    static LogicalUnitConverterQV700 *create(Unit *unit, LogicalUnit *list);

    LogicalUnitConverterQV700(LogicalUnit *list, int luCount)
        : LogicalUnitConverter(list, luCount, 0x16) {}

    // As the common read, plus the unit type (LU type 1: 2, 0: 1, any other
    // stops the read with 0x80000), cache partitions, stripe and use type.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return 0xFFFE; }

    // Page 31 for creating the LU: LU set, no controller change or delete;
    // default controller, RAID group, stripe, capacity, staging, block
    // length, cache partition, the pair cache partition where the unit
    // places it and the record has one, preceding LU (befor_lun), following
    // LU (afterLun) and use type.
    static int setModeParam31(Unit *unit, ModeParam31 *p31, LogicalUnit *lu, const char *revision,
                              unsigned int afterLun);
    // LU set and delete; lun is unused (the page's LUN names the LU).
    static int setLUDeleteParam(ModeParam31 *p31, int lun);
};

#endif
