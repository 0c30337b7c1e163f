// The performance collection switch: page 3E/41 holds one 16-bit word with a
// bit per collection kind (0x1 port, 0x2 LU, 0x4 cache, 0x8 processor, 0x10
// back end, 0x20 drive, 0x40 drive operation). The converter reads it into,
// and writes it from, the caller's value:
//
//   std::unique_ptr<PfmStatisConverter> c(PfmStatisConverter::create(unit, &cfg));
//   rc = unit->modeSense(c.get(), -1);   // or unit->modeSelect(c.get(), -1)
//
// A value wider than 16 bits is written as its low 16 bits.
#ifndef BRELMOX_FEATURES_STATISTICS_PFMSTATISCONVERTER_H
#define BRELMOX_FEATURES_STATISTICS_PFMSTATISCONVERTER_H

#include "core/param/StructConverter.h"

class Unit;

class PfmStatisConverter : public StructConverter {
  public:
    // PfmStatisConverterQV700 on a QV700 unit, else PfmStatisConverterQV600;
    // MemoryAllocationError when memory runs out.
    static PfmStatisConverter *create(Unit *unit, unsigned long *value);

    int getPGCount() override;        // 1
    int getPageCode(int i) override;  // 0x3E
    int getExtBit(int i) override;    // 1
    int getExtCode(int i) override;   // 0x41
    int getLUN(int i) override;       // 0
    // The value := the page's switch word; 0, 258 without a value, 0x40000
    // when no switch page came.
    int paramToStruct(ParamPG **pages) override;
    // The page's switch word := the value's low 16 bits; what the page's
    // store returns (0, or -1 outside the page), 258 without a value,
    // 0x40000 when no switch page came.
    int structToParam(ParamPG **pages) override;

  protected:
    explicit PfmStatisConverter(unsigned long *value) : value(value) {}

    unsigned long *value;  // the caller's
};

// Every model but the QV700 family: the word at page byte 4.
class PfmStatisConverterQV600 : public PfmStatisConverter {
  public:
    static PfmStatisConverterQV600 *create(unsigned long *value);

  private:
    using PfmStatisConverter::PfmStatisConverter;
};

// The QV700 family: the word at page byte 8.
class PfmStatisConverterQV700 : public PfmStatisConverter {
  public:
    static PfmStatisConverterQV700 *create(unsigned long *value);

  private:
    using PfmStatisConverter::PfmStatisConverter;
};

#endif
