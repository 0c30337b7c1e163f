// Page 3E subpage 13, the array's real-time clock (group 2): year, month,
// day, hour, minute and second, each one byte of two packed BCD digits.
// ModeParam3E13 is itself the layout of ZI400, RE500 and QV600;
// ModeParam3E13QV700 moves the clock eight bytes on. The page carries no
// checksum (the ModeParam2 defaults).
//
// The clock features set bit 7 of the clock-set byte (body offset 7, QV700
// 15) through ModeParam2::setBit in every page they send to set the clock.
#ifndef BRELMOX_PAGES_MODEPARAM3E13_H
#define BRELMOX_PAGES_MODEPARAM3E13_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E13_FIELDS(X) X(clockSet) X(year) X(month) X(day) X(hour) X(minute) X(second)
BRELMOX_PAGE_FIELDS(ModeParam3E13Field, MODEPARAM3E13_FIELDS);
using ModeParam3E13Layout = PageLayout<ModeParam3E13Field>;

class ModeParam3E13 : public LayoutPage<ModeParam2, ModeParam3E13Layout> {
  public:
    ModeParam3E13(Bytes *data, const char *revision);
    // ZI400, RE500, QV600: a ModeParam3E13 (null_check, initialize); QV700:
    // createModeParam3E13QV700; VU350 and an unreadable revision: NULL,
    // nothing allocated, the data left with the caller.
    static ModeParam3E13 *createModeParam3E13(Bytes *data, const char *revision);

    // BCD getters: high nibble x 10 + low nibble, the nibbles unchecked (0x1A
    // reads 20); -1 outside the body.
    int getRTCYear() const { return num(F::year); }
    int getRTCMonth() const { return num(F::month); }
    int getRTCDay() const { return num(F::day); }
    int getRTCHour() const { return num(F::hour); }
    int getRTCMinute() const { return num(F::minute); }
    int getRTCSecond() const { return num(F::second); }
    // BCD setters: 0-99 stored as two digits; any other value is refused
    // with 258 and nothing is written; -1 outside the body.
    int setRTCYear(int v) { return setNum(F::year, v); }
    int setRTCMonth(int v) { return setNum(F::month, v); }
    int setRTCDay(int v) { return setNum(F::day, v); }
    int setRTCHour(int v) { return setNum(F::hour, v); }
    int setRTCMinute(int v) { return setNum(F::minute, v); }
    int setRTCSecond(int v) { return setNum(F::second, v); }

    // The page has no check-only flag: nothing changes. 0.
    int setCheckOnly(int) { return 0; }

    // (v / 10) x 16 + (v mod 10), division truncating toward zero.
    static int intToBcd(int v);
    // (b shifted right arithmetically by 4) x 10 + (b AND 0x0F).
    static int bcdToInt(int b);

  protected:
    ModeParam3E13(Bytes *data, const char *revision, const ModeParam3E13Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E13QV700 : public ModeParam3E13 {
  public:
    ModeParam3E13QV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3E13QV700 *createModeParam3E13QV700(Bytes *data, const char *revision);
};

#endif
