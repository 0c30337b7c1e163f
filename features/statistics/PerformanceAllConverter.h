// Performance-all collection: one mode sense of one controller fills one
// PerformanceAll record from the performance pages of page 3E.
//
//   class                            chosen for                        pages
//   PerformanceAllConverterQV600     QV600 device 0/2 below "x6xA"     3E/42 3E/43 3E/44
//   PerformanceAllConverterQV600Ex   QV600 device 0/2 from "x6xA"      3E/8A 3E/43 3E/44
//   PerformanceAllConverterQV600H    QV600 device 1                    3E/8A 3E/43 3E/44
//   PerformanceAllConverterQV700     QV700 device 0                    3E/42 3E/43 3E/44 3E/C2
//   PerformanceAllConverterQV700H    QV700 device 1                    as QV700
//   PerformanceAllConverterQV700S    QV700 device 2 or 4               as QV700
//
// Below "x6x7/A" only the first two pages are read; 3E/C2 only when the array
// has the asynchronous remote-copy mode (revCheck_KRS). A selection mask with
// neither the LU nor the RAID-group bit reads 3E/42 in its short form (the
// port section).
//
//   std::unique_ptr<PerformanceAllConverter> c(
//       PerformanceAllConverter::create(unit, ctl, mask, record));
//   rc = unit->modeSense(c.get(), ctl);
//
// The status words: support (what the model and revision deliver),
// get_status (what the pages report collected, plus the bits derived from
// them), valid = mask & support & get_status; each part whose bit is in valid
// is filled, each filled element with its own support = valid word. Loops
// stay within the unit's limits and the record's arrays. Values are copied
// as the page accessors give them: one outside the received page stores -1.
// Every create() throws MemoryAllocationError when memory runs out or no
// class serves the unit.
#ifndef BRELMOX_FEATURES_STATISTICS_PERFORMANCEALLCONVERTER_H
#define BRELMOX_FEATURES_STATISTICS_PERFORMANCEALLCONVERTER_H

#include "brelmox/performance.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E8AQV600;
class ModeParam3E8AQV600H;
class ModeParam3E42QV700;
class ModeParam3E42QV700H;
class ModeParam3E42QV700S;

class PerformanceAllConverter : public StructConverter {
  public:
    // The class for the unit's model and device type (the QV600 revision
    // test is that of controller `controller`), bound to the unit, with the
    // unit's LU count (at most 4,096).
    static PerformanceAllConverter *create(Unit *unit, int controller, unsigned int mask,
                                           PerformanceAll *record);

    // 2 below "x6x7/A"; else 4 when revCheck_KRS passes (QV700 only), else 3.
    int getPGCount() override;
    int getPageCode(int i) override;  // 0x3E
    int getExtBit(int i) override;    // 1
    // 0x42, 0x43, 0x44, 0xC2 by page index.
    int getExtCode(int i) override;
    int getLUN(int i) override;  // 0
    // 1 for page 0 when the mask has neither the LU nor the RAID-group bit
    // (the short read of 3E/42), else 0.
    int setLength(int i) override;
    // -1: the converter only reads.
    int structToParam(ParamPG **pages) override;

    unsigned int getMask() const { return mask; }
    int getLUCount() const { return luCount; }

  protected:
    PerformanceAllConverter(unsigned int mask, PerformanceAll *record);

    // True when the converter's revision is at or above pattern.
    bool revisionFrom(const char *pattern) const;
    // True when the array has the asynchronous remote-copy mode (QV700).
    bool hasKRS() const;

    unsigned int mask;       // the caller's selection, widened by paramToStruct
    PerformanceAll *record;  // the caller's
    int luCount;
};

// QV600 and QV600S below "x6xA": page 3E/42.
class PerformanceAllConverterQV600 : public PerformanceAllConverter {
  public:
    static PerformanceAllConverterQV600 *create(Unit *unit, unsigned int mask,
                                                PerformanceAll *record);
    int paramToStruct(ParamPG **pages) override;

  protected:
    using PerformanceAllConverter::PerformanceAllConverter;
};

// QV600 and QV600S from "x6xA": page 3E/8A in place of 3E/42.
class PerformanceAllConverterQV600Ex : public PerformanceAllConverter {
  public:
    static PerformanceAllConverterQV600Ex *create(Unit *unit, unsigned int mask,
                                                  PerformanceAll *record);
    int getExtCode(int i) override;  // 0x8A, 0x43, 0x44
    int paramToStruct(ParamPG **pages) override;

  protected:
    using PerformanceAllConverter::PerformanceAllConverter;
};

// QV600H: page 3E/8A, four ports, 90 RAID groups, 8 back ends, 30 drive units.
class PerformanceAllConverterQV600H : public PerformanceAllConverter {
  public:
    static PerformanceAllConverterQV600H *create(Unit *unit, unsigned int mask,
                                                 PerformanceAll *record);
    int getExtCode(int i) override;  // 0x8A, 0x43, 0x44
    int paramToStruct(ParamPG **pages) override;

  protected:
    using PerformanceAllConverter::PerformanceAllConverter;
};

// The QV700 family: the unit's limits bound the loops.
class PerformanceAllConverterQV700 : public PerformanceAllConverter {
  public:
    static PerformanceAllConverterQV700 *create(Unit *unit, unsigned int mask,
                                                PerformanceAll *record);
    int paramToStruct(ParamPG **pages) override;

    struct Limits {
        int raidGroups = 0;
        int driveUnits = 0;
        int drivesPerUnit = 0;
        int paths = 0;
        int loops = 0;
        int cachePartitions = 0;
    };
    const Limits &getLimits() const { return limits; }

  protected:
    using PerformanceAllConverter::PerformanceAllConverter;
    // Stores the unit's limits (as the unit reports them).
    void storeLimits(const Unit *unit);
    // conv (not null) with the unit's limits stored: the tail of each create().
    template <class C>
    static C *withLimits(C *conv, const Unit *unit) {
        conv->storeLimits(unit);
        return conv;
    }

    Limits limits;
};

class PerformanceAllConverterQV700H : public PerformanceAllConverterQV700 {
  public:
    static PerformanceAllConverterQV700H *create(Unit *unit, unsigned int mask,
                                                 PerformanceAll *record);

  private:
    using PerformanceAllConverterQV700::PerformanceAllConverterQV700;
};

class PerformanceAllConverterQV700S : public PerformanceAllConverterQV700 {
  public:
    static PerformanceAllConverterQV700S *create(Unit *unit, unsigned int mask,
                                                 PerformanceAll *record);

  private:
    using PerformanceAllConverterQV700::PerformanceAllConverterQV700;
};

// One command kind (0-5: read hit, write hit, read miss, write miss, read
// job, write job) of LU lu into out. The 3E/8A forms fill the count and the
// two times (valid = support = 7); the 3E/42 forms of the QV700 family also
// the four delay counts (127).
void getLuExCommandInfo(const ModeParam3E8AQV600 &page, int lu, int kind, LuEx_CommandInfo *out);
void getLuExCommandInfo(const ModeParam3E8AQV600H &page, int lu, int kind, LuEx_CommandInfo *out);
void getLuExCommandInfo(const ModeParam3E42QV700 &page, int lu, int kind, LuEx_CommandInfo *out);
void getLuExCommandInfo(const ModeParam3E42QV700H &page, int lu, int kind, LuEx_CommandInfo *out);
void getLuExCommandInfo(const ModeParam3E42QV700S &page, int lu, int kind, LuEx_CommandInfo *out);

#endif
