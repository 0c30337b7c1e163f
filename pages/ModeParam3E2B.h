// Page 3E subpage 2B, LU format status of 128-LU mode (group 2, read only):
// 128 entries of 20 bytes from body offset 8, one per LU: format status,
// format percent and the sense bytes the format ended with. One class for
// every model.
#ifndef BRELMOX_PAGES_MODEPARAM3E2B_H
#define BRELMOX_PAGES_MODEPARAM3E2B_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E2B_FIELDS(X) X(formatStatus) X(formatPercent) X(ssb)
BRELMOX_PAGE_FIELDS(ModeParam3E2BField, MODEPARAM3E2B_FIELDS);
using ModeParam3E2BLayout = PageLayout<ModeParam3E2BField>;

class ModeParam3E2B : public LayoutPage<ModeParam2, ModeParam3E2BLayout> {
  public:
    ModeParam3E2B(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E2B *createModeParam3E2B(Bytes *data, const char *revision);

    // Offset of LU n's entry from the first entry: 20n (-1 beyond any buffer).
    int getLocation(int n) const;
    int getFormatStatus(int n) const { return num(F::formatStatus, n); }
    int getFormatPercent(int n) const { return num(F::formatPercent, n); }
    // The 16 sense bytes of LU n into dst, byte by byte: a byte outside the
    // body becomes 0xFF. 0.
    int getSSB(int n, unsigned char *dst) const;
};

#endif
