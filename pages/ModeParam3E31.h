// Page 3E subpage 31, pair coupling of 128-LU mode (group 2, read only): 128
// entries of 16 bytes from body offset 8, one per LU. One class for every
// model.
#ifndef BRELMOX_PAGES_MODEPARAM3E31_H
#define BRELMOX_PAGES_MODEPARAM3E31_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E31_FIELDS(X) X(pairInformation) X(pairAttribute) X(pairLU)
BRELMOX_PAGE_FIELDS(ModeParam3E31Field, MODEPARAM3E31_FIELDS);
using ModeParam3E31Layout = PageLayout<ModeParam3E31Field>;

class ModeParam3E31 : public LayoutPage<ModeParam2, ModeParam3E31Layout> {
  public:
    ModeParam3E31(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E31 *createModeParam3E31(Bytes *data, const char *revision);

    // Offset of LU n's entry from the first entry: 16n (-1 beyond any buffer).
    int getLocation(int n) const;
    // 0: the LU is in no pair; otherwise the pair state.
    int getPairInformation(int n) const { return num(F::pairInformation, n); }
    // 0: the LU is the primary of its pair.
    int getPairAttribute(int n) const { return num(F::pairAttribute, n); }
    int getPairLU(int n) const { return num(F::pairLU, n); }
};

#endif
