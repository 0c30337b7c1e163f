// The statistics read of the QV600 family: the dispatcher builds the fifteen
// category converters of controller 0 (QV600StatisticsConverters.h), runs
// them in a fixed order with Unit::diagnostic_retry on the current controller,
// deletes them, does the same for controller 1 and ends with the unified-LU
// step (3E/82 on QV600 and QV600AT, 3E/84 on QV600H). The first category that
// fails ends the read with its code: what was stored stays, the rest of the
// record stays as it was, the unified-LU step does not run.
//
//   std::unique_ptr<StatisticalInformationConverterEx> conv(
//       StatisticalInformationConverterEx::create(unit, info, request));
//   rc = conv->getStatisticalInformation();
//
// The dispatcher itself is never sent to the array.
#ifndef BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTEREX_H
#define BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTEREX_H

#include <functional>

#include "brelmox/statistics.h"
#include "core/param/DiagnosticConverter.h"

class Unit;
class UnifiedStatisConverter;

class StatisticalInformationConverterEx : public DiagnosticConverter {
  public:
    // QV600H (device type 1), QV600AT (device type 4) or QV600: a new
    // dispatcher the caller deletes. The unit and info stay the caller's.
    // MemoryAllocationError when it cannot be allocated.
    static StatisticalInformationConverterEx *create(Unit *unit, StatisticalInformation *info,
                                                     int request);

    DiagParam *getSendDiag() override;            // no page
    DiagParam *getSendDiag(int part) override;    // no page
    int paramToStruct(DiagParam *page) override;  // 0
    // Reads both controllers and the unified LUs; 0 or the first error.
    virtual int getStatisticalInformation() = 0;

  protected:
    StatisticalInformationConverterEx(Unit *unit, StatisticalInformation *info, int request);

    StatisticalInformation *info;  // the caller's
    int request;
    Unit *unit;  // the caller's
};

class StatisticalInformationConverterQV600 : public StatisticalInformationConverterEx {
  public:
    // Slots of the converter table; one controller uses the first 15.
    static constexpr int kSlots = 20;
    static constexpr int kCategories = 15;

    int getStatisticalInformation() override;

    // The category converters of controller (0 or 1) into slots 0 to 14,
    // each bound to that controller's copy of its member; 15.
    int createConverter(int controller, DiagnosticConverter **slots);
    // Unit::diagnostic_retry of slots 0 to count - 1 in order on the current
    // controller; the first result other than 0 at once, else 0.
    int ChainDiagnostic(int count, DiagnosticConverter **slots);
    // Deletes the non-null slots among the first count and clears them; 0.
    int freeConverter(int count, DiagnosticConverter **slots);

  protected:
    friend class StatisticalInformationConverterEx;
    using StatisticalInformationConverterEx::StatisticalInformationConverterEx;

    using Creator = std::function<int(int controller, DiagnosticConverter **slots)>;
    using UnifiedCreator = std::function<UnifiedStatisConverter *()>;
    // The read with the variant's category converters and unified-LU converter.
    int readWith(const Creator &createConverters, const UnifiedCreator &createUnified);
};

class StatisticalInformationConverterQV600H : public StatisticalInformationConverterQV600 {
  public:
    int getStatisticalInformation() override;
    int createConverter(int controller, DiagnosticConverter **slots);

  private:
    friend class StatisticalInformationConverterEx;
    using StatisticalInformationConverterQV600::StatisticalInformationConverterQV600;
};

class StatisticalInformationConverterQV600AT : public StatisticalInformationConverterQV600 {
  public:
    int getStatisticalInformation() override;
    int createConverter(int controller, DiagnosticConverter **slots);

  private:
    friend class StatisticalInformationConverterEx;
    using StatisticalInformationConverterQV600::StatisticalInformationConverterQV600;
};

#endif
