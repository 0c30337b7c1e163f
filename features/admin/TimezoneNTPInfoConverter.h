// Time zone and NTP servers of a QV700 array (page 3E/B0): the converter that
// reads the zone table and the time settings into a TimeZoneList and a
// TimeInfo record and writes the zone number, the daylight-saving switch and
// the NTP servers back, and the check of a write's servers.
#ifndef BRELMOX_FEATURES_ADMIN_TIMEZONENTPINFOCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_TIMEZONENTPINFOCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3EB0;

class TimezoneNTPInfoConverter : public StructConverter {
  public:
    // Model type 4: a TimezoneNTPInfoConverterQV700; any other model (or no
    // unit): MemoryAllocationError. Both records stay the caller's and must
    // be writable for a read, which fills both; the caller deletes the
    // converter.
    static TimezoneNTPInfoConverter *create(Unit *unit, TimeZoneList *list, TimeInfo *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0xB0; }
    int getLUN(int) override { return 0; }

  protected:
    TimezoneNTPInfoConverter(TimeZoneList *l, TimeInfo *i) : list(l), info(i) {}

    TimeZoneList *list;
    TimeInfo *info;
};

class TimezoneNTPInfoConverterQV700 : public TimezoneNTPInfoConverter {
  public:
    TimezoneNTPInfoConverterQV700(TimeZoneList *l, TimeInfo *i) : TimezoneNTPInfoConverter(l, i) {}

    // The zone table (a count above 100 reads as none; entries from the count
    // on are left alone), the zone number and daylight-saving switch, a copy
    // of the zone in use (cleared when the number is not below the count and
    // 100), and both server texts (at most 15 characters, NUL-padded). The
    // valid byte is not read: set_valid keeps what the caller passed.
    int paramToStruct(ParamPG **pages) override;
    // Zone number and switch (low bytes), the valid byte from both set_valid,
    // and the text of each server whose set_valid is not 0 (16 bytes,
    // NUL-padded); a server with set_valid 0 keeps its text. The first setter
    // that fails ends it with its code.
    int structToParam(ParamPG **pages) override;
};

// The checks of a time write, before anything is resolved or sent. Per
// server in turn, the first failure ending the loop: set_valid 1 with a text
// that is not dotted IPv4 (read within its 16 bytes; empty is accepted) or a
// set_valid other than 0 and 1 gives 258 with its message. Then, whatever the
// loop found, both servers set (set_valid 1) to the same non-empty text give
// 4167. Last, a zone number or daylight-saving switch outside 0-255 (one page
// byte each) gives 258. Every message goes to the API log.
int checkTimeInfoParam(TimeInfo *info);

#endif
