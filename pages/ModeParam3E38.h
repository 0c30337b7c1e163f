// Page 3E subpage 38, the format status list (group 2, read only): the
// progress of a format run as a whole, and per LU n an entry of 32 bytes from
// body offset 16. ModeParam3E38QV600 for every model; the QV600H page 3E/87
// builds on it.
#ifndef BRELMOX_PAGES_MODEPARAM3E38_H
#define BRELMOX_PAGES_MODEPARAM3E38_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E38_FIELDS(X) \
    X(formatMode) X(totalPercent) X(restTime) X(entry) X(formatStatus) X(formatPercent) X(ssb)
BRELMOX_PAGE_FIELDS(ModeParam3E38Field, MODEPARAM3E38_FIELDS);
using ModeParam3E38Layout = PageLayout<ModeParam3E38Field>;

class ModeParam3E38 : public LayoutPage<ModeParam2, ModeParam3E38Layout> {
  public:
    // Every model: a ModeParam3E38QV600, null_check, initialize.
    static ModeParam3E38 *createModeParam3E38(Bytes *data, const char *revision);

    // Offset of LU n's entry: 16 + 32n (-1 beyond any buffer).
    int getLocation(int n) const { return field(F::entry).at(n); }
    int getFomatMode() const { return num(F::formatMode); }
    int getTotalPercent() const { return num(F::totalPercent); }
    int getRestTime() const { return num(F::restTime); }
    // Whether LU n takes part in the run.
    int getEntry(int n) const { return num(F::entry, n); }
    int getFormatStatus(int n) const { return num(F::formatStatus, n); }
    int getFormatPercent(int n) const { return num(F::formatPercent, n); }
    // The 16 sense bytes of LU n into dst, byte by byte: a byte outside the
    // body becomes 0xFF. 0.
    int getSSB(int n, unsigned char *dst) const;

  protected:
    ModeParam3E38(Bytes *data, const char *revision, const ModeParam3E38Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E38QV600 : public ModeParam3E38 {
  public:
    ModeParam3E38QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E38QV600 *createModeParam3E38QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E38QV600(Bytes *data, const char *revision, const ModeParam3E38Layout &l)
        : ModeParam3E38(data, revision, l) {}
};

#endif
