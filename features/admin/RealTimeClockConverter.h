// The array's real-time clock in page 3E subpage 13: six BCD bytes (year of
// two digits, month 1-12, day, hour, minute, second) moved between the page
// and the caller's QVTime (tm_year, tm_mon 0-11, tm_mday, tm_hour, tm_min,
// tm_sec; the other three fields are never touched).
//
//   converter                       page layout     clock bytes  set-clock bit
//   WZRealTimeClockConverterRE500   RE500, QV600    8-13         byte 7 bit 7
//   WZRealTimeClockConverterQV700   QV700           16-21        byte 15 bit 7
//
// A read of the older layout takes a two-digit year up to 89 as 2000-2089
// (tm_year 100-189) and 90-99 as 1990-1999; a year byte above 99 ends it
// with 0xFFFE and the record unchanged. A QV700 read gives the two digits as
// they are (tm_year 0-99, no century). A write sends tm_year % 100.
#ifndef BRELMOX_FEATURES_ADMIN_REALTIMECLOCKCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_REALTIMECLOCKCONVERTER_H

#include "brelmox/unit.h"
#include "core/param/StructConverter.h"

// The result of a year byte above 99 on the older layout.
constexpr int kClockYearInvalid = 0xFFFE;

class WZRealTimeClockConverterRE500 : public SingleStructConverter {
  public:
    // checkOnly: 1 for reads, 0 for writes (page 3E/13 has no such field).
    WZRealTimeClockConverterRE500(QVTime *time, int checkOnly);

    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    QVTime *time;  // the caller's
    int checkOnly;
};

// The QV700 family's front: one page, 3E/13; the conversion is the subclass's.
class WZRealTimeClockConverterEx : public StructConverter {
  public:
    // A WZRealTimeClockConverterQV700; MemoryAllocationError when memory runs out.
    static WZRealTimeClockConverterEx *create(QVTime *time, int checkOnly);

    int getPGCount() override;        // 1
    int getPageCode(int i) override;  // 0x3E
    int getExtBit(int i) override;    // 1
    int getExtCode(int i) override;   // 0x13
    int getLUN(int i) override;       // 0

  protected:
    WZRealTimeClockConverterEx(QVTime *time, int checkOnly) : time(time), checkOnly(checkOnly) {}

    QVTime *time;  // the caller's
    int checkOnly;
};

class WZRealTimeClockConverterQV700 : public WZRealTimeClockConverterEx {
  public:
    static WZRealTimeClockConverterQV700 *create(QVTime *time, int checkOnly);

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    using WZRealTimeClockConverterEx::WZRealTimeClockConverterEx;
};

#endif
