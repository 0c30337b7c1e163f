// The staging settings of page 3B (every model): the converters that read
// them into a PrefetchInformation record and write them back, and the check
// that refuses a value the page cannot hold before anything is sent.
#ifndef BRELMOX_FEATURES_ADMIN_PREFETCHINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_PREFETCHINFORMATIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

// The models before QV700: page 3B (group 1, LUN 0). A read fills the five
// fields without clearing the record first.
class PrefetchInformationConverter : public SingleStructConverter {
  public:
    // The record stays the caller's.
    explicit PrefetchInformationConverter(PrefetchInformation *record);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    // The three staging amounts (low 16 bits), next staging and head size
    // (low bytes); the first setter that fails ends it with its code.
    int structToParam(ModeParam *page) override;

  private:
    PrefetchInformation *info;
};

// QV700: page 3B in its QV700 layout (page code 0x3B, no subpage, LUN 0).
class PrefetchInformationConverterEx : public StructConverter {
  public:
    // Always a PrefetchInformationConverterQV700 (the callers ensure the
    // model). The caller deletes it. MemoryAllocationError when allocation
    // fails.
    static PrefetchInformationConverterEx *create(Unit *unit, PrefetchInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3B; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

  protected:
    explicit PrefetchInformationConverterEx(PrefetchInformation *record) : info(record) {}

    PrefetchInformation *info;
};

class PrefetchInformationConverterQV700 : public PrefetchInformationConverterEx {
  public:
    explicit PrefetchInformationConverterQV700(PrefetchInformation *record)
        : PrefetchInformationConverterEx(record) {}

    // Clears the 20-byte record, then the five fields.
    int paramToStruct(ParamPG **pages) override;
    // As PrefetchInformationConverter writes them.
    int structToParam(ParamPG **pages) override;
};

// 258 (API log) when a staging amount is outside 0-65535 or the next
// staging or head size outside 0-255; else 0.
int checkPrefetchInformation(const PrefetchInformation *info);

#endif
