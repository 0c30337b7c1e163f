// Converters of the error thresholds (page 3B) and of the warning-information
// report mode (page 35). The thresholds are fourteen 16-bit words, at body
// offsets 26-53 before QV700 and 32-59 on QV700; the report mode is bits 3-0
// of page-35 byte 3, and a write keeps bits 7-4.
#ifndef BRELMOX_FEATURES_STATUS_THRESHOLDCONVERTER_H
#define BRELMOX_FEATURES_STATUS_THRESHOLDCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam3B;
class Unit;

// Models before QV700: page 3B, LUN 0. The read copies the fourteen values
// into the record (nothing is cleared first); the write copies the record's
// values into the page (the API function has checked them).
class ThresholdConverter : public SingleStructConverter {
  public:
    explicit ThresholdConverter(Threshold *threshold);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    // 0, or 0x40000 when the page is not a page 3B.
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    Threshold *threshold_;
};

// One page 3B (group 1, LUN 0) read or written for a Threshold record.
class ThresholdConverterEx : public StructConverter {
  public:
    // ThresholdConverterQV700::create; null_check on the result. The caller
    // deletes it.
    static ThresholdConverterEx *create(Unit *unit, Threshold *threshold);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3B; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

  protected:
    explicit ThresholdConverterEx(Threshold *threshold) : threshold_(threshold) {}
    Threshold *threshold_;
};

// QV700: the record is zeroed, then filled from the QV700 page 3B; the write
// copies it back the same way.
class ThresholdConverterQV700 : public ThresholdConverterEx {
  public:
    // A new converter (null when memory is exhausted).
    static ThresholdConverterQV700 *create(Unit *unit, Threshold *threshold);

    // 0, or 0x40000 when the page is not the QV700 page 3B.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    explicit ThresholdConverterQV700(Threshold *threshold) : ThresholdConverterEx(threshold) {}
};

// Page 35, LUN 0: report_mode from bits 3-0 of byte 3, and written there
// (only the low four bits of the caller's value count).
class WarningInfoConverter : public SingleStructConverter {
  public:
    explicit WarningInfoConverter(WarningInfo *info);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    // 0, or 0x40000 when the page is not a page 35.
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WarningInfo *info_;
};

// QV700: the same steps on the QV700 page 35.
class WarningInfoConverterQV700 : public WarningInfoConverter {
  public:
    explicit WarningInfoConverterQV700(WarningInfo *info) : WarningInfoConverter(info) {}
    // A new converter (null when memory is exhausted).
    static WarningInfoConverterQV700 *create(WarningInfo *info);
};

#endif
