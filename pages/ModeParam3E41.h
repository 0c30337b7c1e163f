// Page 3E subpage 41, the performance collection switch: one 16-bit word with
// a bit per collection kind (0x01 port, 0x02 LU, 0x04 cache, 0x08 processor,
// 0x10 back end, 0x20 drive, 0x40 drive operation), read and written whole.
// QV600 (and every model before QV700) keeps it at body offset 4, QV700 at 8.
#ifndef BRELMOX_PAGES_MODEPARAM3E41_H
#define BRELMOX_PAGES_MODEPARAM3E41_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E41_FIELDS(X) X(valid)
BRELMOX_PAGE_FIELDS(ModeParam3E41Field, MODEPARAM3E41_FIELDS);
using ModeParam3E41Layout = PageLayout<ModeParam3E41Field>;

class ModeParam3E41 : public LayoutPage<ModeParam2, ModeParam3E41Layout> {
  public:
    // A QV700 revision: ModeParam3E41QV700; any other: ModeParam3E41QV600.
    // null_check, then initialize.
    static ModeParam3E41 *createModeParam3E41(Bytes *data, const char *revision);

    int getValid() const { return num(F::valid); }
    // Stores the low 16 bits, high byte first: 0, or -1 outside the body.
    int setValid(int v) { return setNum(F::valid, v); }

  protected:
    ModeParam3E41(Bytes *data, const char *revision, const ModeParam3E41Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E41QV600 : public ModeParam3E41 {
  public:
    ModeParam3E41QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs (null on allocation failure).
    static ModeParam3E41QV600 *createModeParam3E41QV600(Bytes *data, const char *revision);
};

class ModeParam3E41QV700 : public ModeParam3E41 {
  public:
    ModeParam3E41QV700(Bytes *data, const char *revision);
    static ModeParam3E41QV700 *createModeParam3E41QV700(Bytes *data, const char *revision);
};

#endif
