// Page 3E subpage B3, one block of the audit log of a QV700 array (group 2,
// read only): the number of log bytes in the block, a last-block flag and up
// to 262,144 bytes of log text (NUL bytes in it are filler). The block number
// goes out with the request.
#ifndef BRELMOX_PAGES_MODEPARAM3EB3_H
#define BRELMOX_PAGES_MODEPARAM3EB3_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB3_FIELDS(X) X(dataLength) X(lastData) X(logData)
BRELMOX_PAGE_FIELDS(ModeParam3EB3Field, MODEPARAM3EB3_FIELDS);
using ModeParam3EB3Layout = PageLayout<ModeParam3EB3Field>;

class ModeParam3EB3 : public LayoutPage<ModeParam2, ModeParam3EB3Layout> {
  public:
    static constexpr int kLogDataSize = 262144;

    // A unit of model type 4: ModeParam3EB3QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3EB3 *createModeParam3EB3(Bytes *data, const char *revision, Unit *unit);

    // The 32-bit word as an int (0xFFFFFFFF reads -1; callers compare it as
    // an unsigned value).
    int getDataLength() const { return num(F::dataLength); }
    int getLastData() const { return num(F::lastData); }
    // Copies length raw bytes of the log text into buf: 0, or -1 (nothing
    // copied) for a negative length or one that passes the end of the body.
    int getLogData(char *buf, int length) const;

  protected:
    ModeParam3EB3(Bytes *data, const char *revision, const ModeParam3EB3Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB3QV700 : public ModeParam3EB3 {
  public:
    ModeParam3EB3QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB3QV700 *createModeParam3EB3QV700(Bytes *data, const char *revision);
};

#endif
