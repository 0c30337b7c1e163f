// Page 3E subpage B0, the clock settings of a QV700 array (group 2): two NTP
// server slots with their set flags, the selected time zone and whether
// daylight saving is in use, and the array's list of up to 100 time zones
// (place name and whether the zone knows daylight saving). No checksum.
//
// NTP server n has a 256-byte slot at 16 + 256n of which the first 16 bytes
// are used: the address as dotted text, NUL-padded. The NTP accessors move
// those 16 raw bytes between the page and the caller's 16-byte buffer with no
// text handling. Time zone z is a 168-byte record at 544 + 168z.
#ifndef BRELMOX_PAGES_MODEPARAM3EB0_H
#define BRELMOX_PAGES_MODEPARAM3EB0_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3EB0_FIELDS(X)                                                                  \
    X(valid) X(ntpServer) X(tzEntryNo) X(dstSettingValid) X(tzCount) X(dstValid) X(tzPlaceName)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3EB0Field, MODEPARAM3EB0_FIELDS);
using ModeParam3EB0Layout = PageLayout<ModeParam3EB0Field>;

class ModeParam3EB0 : public LayoutPage<ModeParam2, ModeParam3EB0Layout> {
  public:
    static constexpr int kNTPServerSize = 16;
    static constexpr int kPlaceNameSize = 127;  // 126 characters and a NUL
    static constexpr int kMaxTimeZones = 100;

    // A unit of model type 4: ModeParam3EB0QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3EB0 *createModeParam3EB0(Bytes *data, const char *revision, Unit *unit);

    // Write-only set flags of the two servers: the byte becomes the low 8 bits
    // of first x 128 + second x 64.
    int setValid(int first, int second);
    // 16 raw bytes of server n (0 or 1): 0, or -1 outside the body.
    int getNTPServer(int n, char *buf) const { return blockOf(F::ntpServer, buf, n); }
    int setNTPServer(int n, const char *buf) { return setBlock(F::ntpServer, buf, n); }
    int getTzEntryNo() const { return num(F::tzEntryNo); }
    int setTzEntryNo(int n) { return setNum(F::tzEntryNo, n); }
    int getDSTSettingValid() const { return num(F::dstSettingValid); }
    int setDSTSettingValid(int v) { return setNum(F::dstSettingValid, v); }
    int getTzCount() const { return num(F::tzCount); }
    // Time zone z knows daylight saving: the byte 0x10 reads 0, any other 1;
    // -1 outside the body.
    int getDSTValid(int z) const;
    // At most 126 characters and a NUL (buf holds 127 bytes).
    int getTzPlaceName(int z, char *buf) const { return text(F::tzPlaceName, buf, z); }
    // Body offset of time-zone record z less 544: 168z.
    static int getTzIndex(int z);

  protected:
    ModeParam3EB0(Bytes *data, const char *revision, const ModeParam3EB0Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB0QV700 : public ModeParam3EB0 {
  public:
    ModeParam3EB0QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB0QV700 *createModeParam3EB0QV700(Bytes *data, const char *revision);
};

#endif
