// The statistics read of the QV700 family: the dispatcher walks its list of
// fifteen categories for controller 0, then for controller 1, reading each
// (category, controller) page 3E/61 through the current controller with the
// variant's category converter (QV700StatisticsConverters.h), and ends with
// the unified-LU step over page 3E/84. The first page that fails ends the
// read with its code: the sections stored before it stay, the rest of the
// record stays as it was, the unified-LU step does not run. The step's "page
// not supported" (0x1059536) counts as success.
//
//   std::unique_ptr<StatisticalInformationConverterEx2> conv(
//       StatisticalInformationConverterEx2::create(unit, info, request));
//   rc = conv->getStatisticalInformation();
//
// The request value is kept but sent to no array. The dispatcher describes
// page 3E/61 like its converters, but is itself never handed to a mode sense.
#ifndef BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTEREX2_H
#define BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTEREX2_H

#include "brelmox/statistics.h"
#include "core/param/StructConverter.h"

class Unit;
class UnifiedStatisConverter;

class StatisticalInformationConverterEx2 : public StructConverter {
  public:
    // By the unit's device type: 0 StatisticalInformationConverterQV700, 1
    // ...QV700H, 2 or 4 ...QV700S. Any other device type (or no unit) makes no
    // object: MemoryAllocationError, as when memory runs out. The caller
    // deletes the dispatcher; the unit and info stay the caller's.
    static StatisticalInformationConverterEx2 *create(Unit *unit, StatisticalInformation *info,
                                                      int request);

    int getPGCount() override;                    // 1
    int getPageCode(int i) override;              // 0x3E
    int getExtBit(int i) override;                // 1
    int getExtCode(int i) override;               // 0x61
    int getLUN(int i) override;                   // 0
    int structToParam(ParamPG **pages) override;  // -1
    // Reads both controllers and the unified LUs; 0 or the first error.
    virtual int getStatisticalInformation() = 0;

    int getRequest() const { return request; }

  protected:
    StatisticalInformationConverterEx2(Unit *unit, StatisticalInformation *info, int request);

    StatisticalInformation *info;  // the caller's
    int request;
};

class StatisticalInformationConverterQV700 : public StatisticalInformationConverterEx2 {
  public:
    // The categories read, in order (the static list ends with 0xFF).
    static constexpr int kCategories = 15;
    static constexpr int kListEnd = 0xFF;

    static StatisticalInformationConverterQV700 *create(Unit *unit, StatisticalInformation *info,
                                                        int request);

    int paramToStruct(ParamPG **pages) override;  // -1: never given a page
    int getStatisticalInformation() override;
    // *out: a new converter of category for controller ctl (0 or 1), bound to
    // that controller's section(s) of the record; null for a category the
    // list does not hold. 0.
    virtual int createConverter(int ctl, int category, StructConverter **out);
    // Copies the static list into the category table up to its 0xFF; the
    // number copied (15).
    int setupPageCode();
    // Entry i of the category table (after setupPageCode), -1 outside it.
    int getPageCodeEntry(int i) const;

  protected:
    using StatisticalInformationConverterEx2::StatisticalInformationConverterEx2;

    // The read with the variant's unified-LU converter.
    template <class MakeUnified>
    int readWith(MakeUnified makeUnified);

    int pageCode[kCategories] = {};  // the category table
};

class StatisticalInformationConverterQV700H : public StatisticalInformationConverterQV700 {
  public:
    static StatisticalInformationConverterQV700H *create(Unit *unit, StatisticalInformation *info,
                                                         int request);
    int getStatisticalInformation() override;
    int createConverter(int ctl, int category, StructConverter **out) override;

  private:
    using StatisticalInformationConverterQV700::StatisticalInformationConverterQV700;
};

// QV700S and QV700XS.
class StatisticalInformationConverterQV700S : public StatisticalInformationConverterQV700 {
  public:
    static StatisticalInformationConverterQV700S *create(Unit *unit, StatisticalInformation *info,
                                                         int request);
    int getStatisticalInformation() override;
    int createConverter(int ctl, int category, StructConverter **out) override;

  private:
    using StatisticalInformationConverterQV700::StatisticalInformationConverterQV700;
};

#endif
