// Quick format: the two options (priority mode, format mode), the list of LUs
// to quick-format and their progress. Options and the LU list are written
// into the request page 3E/46 as read from the array; options and progress
// are read from the status page 3E/47.
//
// Modes: 1 read the options, 2 set them, 3 register LUs, 4 read the status
// list. Each mode binds its own record; the other two stay null.
#ifndef BRELMOX_FEATURES_VOLUMES_QUICKFORMATCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_QUICKFORMATCONVERTER_H

#include "brelmox/maintenance.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;
class ModeParam3E46;
class ModeParam3E47;

class QuickFormatConverter : public VendorLuListConverter {
  public:
    static constexpr int kGetOption = 1;
    static constexpr int kSetOption = 2;
    static constexpr int kEntryLu = 3;
    static constexpr int kReferLu = 4;

    // The converter of the unit's model: QuickFormatConverterQV600 for model
    // type 3, QuickFormatConverterQV700 for 4; any other model (or a failed
    // allocation) throws MemoryAllocationError. The LU-list forms keep
    // Unit::getMaxLU() as their LU count. The caller deletes the converter.
    static QuickFormatConverter *createGetOption(Unit *unit, QuickFormatOption *option);
    static QuickFormatConverter *createSetOption(Unit *unit, QuickFormatOption *option);
    static QuickFormatConverter *createEntryLu(Unit *unit, QuickFormatList *list);
    static QuickFormatConverter *createReferLu(Unit *unit, QuickFormatStatusList *list);

    // 0x47 for modes 1 and 4, 0x46 for modes 2 and 3, else 0.
    int getExtCode(int) override;
    // Mode 1: the options; mode 4: the status list; else 0xFFFE.
    int paramToStruct(ParamPG **pages) override;
    // Mode 2: the options; mode 3: the LU list; else 0xFFFE.
    int structToParam(ParamPG **pages) override;

    int getMode() const { return mode; }

  protected:
    QuickFormatConverter(int mode, QuickFormatOption *option, QuickFormatList *list,
                         QuickFormatStatusList *statusList)
        : mode(mode), option(option), list(list), statusList(statusList) {}

    // Whether the array takes the format mode (the model's rule).
    virtual bool formatModeSupported() const = 0;
    // Whether a set writes the format mode the caller asks for: QV600 tests
    // its revision again, QV700 relies on the API's check.
    virtual bool formatModeSettable() const { return true; }
    // The model's page class of the request and status pages, or null.
    virtual ModeParam3E46 *requestPage(ParamPG *page) const = 0;
    virtual ModeParam3E47 *statusPage(ParamPG *page) const = 0;

    // Mode 1: valid_index (bit 0 always, bit 1 by the format-mode rule), the
    // priority mode and, where supported, the format mode.
    int getQuickFormatOption(ModeParam3E47 &page);
    // Mode 4: the modes and, per LU below the LU count, status, entry and
    // (by status) percent and waiting number.
    int getQuickFormatStatusList(ModeParam3E47 &page);
    // Mode 2: the options change_index names, then the request byte (1
    // priority, 4 format mode, 5 both).
    int setQuickFormatOption(ModeParam3E46 &page);
    // Mode 3: request byte 2, then lu[n] into the entry of every LU n below
    // the LU count.
    int entryQuickFormatList(ModeParam3E46 &page);

    int mode;
    QuickFormatOption *option;
    QuickFormatList *list;
    QuickFormatStatusList *statusList;
};

class QuickFormatConverterQV600 : public QuickFormatConverter {
  public:
    // New converters (null_check'ed); unit is kept for the revision tests.
    static QuickFormatConverterQV600 *createOption(Unit *unit, int mode, QuickFormatOption *option);
    static QuickFormatConverterQV600 *createEntryLu(int mode, QuickFormatList *list);
    static QuickFormatConverterQV600 *createReferLu(Unit *unit, int mode,
                                                    QuickFormatStatusList *list);

  protected:
    QuickFormatConverterQV600(Unit *unit, int mode, QuickFormatOption *option,
                              QuickFormatList *list, QuickFormatStatusList *statusList)
        : QuickFormatConverter(mode, option, list, statusList), qfUnit(unit) {}
    // Microprogram "x6xA/R" or later on the kept unit.
    bool formatModeSupported() const override;
    bool formatModeSettable() const override;
    ModeParam3E46 *requestPage(ParamPG *page) const override;
    ModeParam3E47 *statusPage(ParamPG *page) const override;

    Unit *qfUnit;
};

class QuickFormatConverterQV700 : public QuickFormatConverter {
  public:
    static QuickFormatConverterQV700 *createOption(int mode, QuickFormatOption *option);
    static QuickFormatConverterQV700 *createEntryLu(int mode, QuickFormatList *list);
    static QuickFormatConverterQV700 *createReferLu(int mode, QuickFormatStatusList *list);

  protected:
    QuickFormatConverterQV700(int mode, QuickFormatOption *option, QuickFormatList *list,
                              QuickFormatStatusList *statusList)
        : QuickFormatConverter(mode, option, list, statusList) {}
    // Bit 0x08 of byte 0 of the function-revision bitmap of the bound unit.
    bool formatModeSupported() const override;
    ModeParam3E46 *requestPage(ParamPG *page) const override;
    ModeParam3E47 *statusPage(ParamPG *page) const override;
};

#endif
