// Unified-LU statistics: the last step of a statistics read fills the record's
// unified copies h_command_unite and com_status_unite from the per-LU copies,
// counting a unified LU as one LU: the parent's entry holds the sum of its
// members, every child's entry is zero, every other LU's entry equals its
// plain entry. One mode sense of the model's unified-LU page (3E subpage)
// tells the membership.
//
//   page  class                           members of a parent
//   3E/23 UnifiedStatisConverter          child list   (RE500 and earlier)
//   3E/32 UnifiedStatisConverterEx        child list   (the same in 128-LU mode)
//   3E/82 UnifiedStatisConverterQV600     child list   (QV600, QV600AT)
//   3E/84 UnifiedStatisConverterQV600H    next-LU chain from the parent (QV600H)
//   3E/84 UnifiedStatisConverterQV700, ...QV700H, ...QV700S   next-LU chain
//
//   rc = runUnifiedStatistics(unit, UnifiedStatisConverterQV600::create(unit, info));
//
// The walks stay inside the record and the page: the LU count is the unit's
// getMaxLU, at most 4,096; a listed member at or above it is skipped; a chain
// ends at 0xFFFF, at a member at or above the LU count, or after k members
// (k, the parent's count, at most the LU count). LUs the page does not reach
// read as not unified. Counters are summed modulo 2^32, as the array counts.
// Every create() throws MemoryAllocationError when memory runs out; the record
// stays the caller's.
#ifndef BRELMOX_FEATURES_STATISTICS_UNIFIEDSTATISCONVERTER_H
#define BRELMOX_FEATURES_STATISTICS_UNIFIEDSTATISCONVERTER_H

#include "brelmox/results.h"
#include "brelmox/statistics.h"
#include "core/param/StructConverter.h"

class Unit;
namespace unifiedlu {
class Membership;
}

// The check condition of an array that has no unified-LU page (5/95/36): the
// statistics read counts it as success.
constexpr int kUnifiedPageNotSupported = QV_CHECK_CONDITION(0x05, 0x95, 0x36);

class UnifiedStatisConverter : public StructConverter {
  public:
    // Models before the QV600 family: a UnifiedStatisConverterEx in 128-LU
    // mode (Unit::is128LUMode), else a UnifiedStatisConverter.
    static UnifiedStatisConverter *create(Unit *unit, StatisticalInformation *info);

    int getPGCount() override;        // 1
    int getPageCode(int i) override;  // 0x3E
    int getExtBit(int i) override;    // 1
    int getExtCode(int i) override;   // 0x23
    int getLUN(int i) override;       // 0
    // Fills both unified copies from page 3E/23; 0, or 0x40000 when no page
    // came.
    int paramToStruct(ParamPG **pages) override;
    // -1: the converter only reads.
    int structToParam(ParamPG **pages) override;

    int getLUCount() const { return luCount; }

  protected:
    UnifiedStatisConverter(StatisticalInformation *info, int luCount);

    // The unit's LU count bounded by the record's 4,096 LUs (0 without a unit).
    static int luCountOf(const Unit *unit);

    // Fills both unified copies as the page's membership tells; 0.
    int fill(const unifiedlu::Membership &membership);

    StatisticalInformation *info;  // the caller's
    int luCount;
};

// Page 3E/32, 128-LU mode.
class UnifiedStatisConverterEx : public UnifiedStatisConverter {
  public:
    int getExtCode(int i) override;  // 0x32
    int paramToStruct(ParamPG **pages) override;

  private:
    friend class UnifiedStatisConverter;
    using UnifiedStatisConverter::UnifiedStatisConverter;
};

// Page 3E/82: QV600 and QV600AT.
class UnifiedStatisConverterQV600 : public UnifiedStatisConverter {
  public:
    static UnifiedStatisConverterQV600 *create(Unit *unit, StatisticalInformation *info);
    int getExtCode(int i) override;  // 0x82
    int paramToStruct(ParamPG **pages) override;

  protected:
    using UnifiedStatisConverter::UnifiedStatisConverter;
};

// Page 3E/84 of QV600H: the next-LU chain.
class UnifiedStatisConverterQV600H : public UnifiedStatisConverterQV600 {
  public:
    static UnifiedStatisConverterQV600H *create(Unit *unit, StatisticalInformation *info);
    int getExtCode(int i) override;  // 0x84
    int paramToStruct(ParamPG **pages) override;

  private:
    using UnifiedStatisConverterQV600::UnifiedStatisConverterQV600;
};

// Page 3E/84 of the QV700 family (the page class of the unit's device type):
// the next-LU chain, as on QV600H.
class UnifiedStatisConverterQV700 : public UnifiedStatisConverter {
  public:
    static UnifiedStatisConverterQV700 *create(Unit *unit, StatisticalInformation *info);
    int getExtCode(int i) override;  // 0x84
    int paramToStruct(ParamPG **pages) override;

  protected:
    using UnifiedStatisConverter::UnifiedStatisConverter;
};

class UnifiedStatisConverterQV700H : public UnifiedStatisConverterQV700 {
  public:
    static UnifiedStatisConverterQV700H *create(Unit *unit, StatisticalInformation *info);

  private:
    using UnifiedStatisConverterQV700::UnifiedStatisConverterQV700;
};

class UnifiedStatisConverterQV700S : public UnifiedStatisConverterQV700 {
  public:
    static UnifiedStatisConverterQV700S *create(Unit *unit, StatisticalInformation *info);

  private:
    using UnifiedStatisConverterQV700::UnifiedStatisConverterQV700;
};

// The unified-LU step of a statistics read: Unit::modeSense(conv, -1) on the
// current controller, conv deleted afterwards (also when it throws). The
// result, with kUnifiedPageNotSupported turned into 0.
int runUnifiedStatistics(Unit *unit, UnifiedStatisConverter *conv);

#endif
