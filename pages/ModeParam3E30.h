// Page 3E subpage 30, pinned data of 128-LU mode (group 2, read only): 128
// entries of 8 bytes from body offset 16, one per LU. One class for every
// model.
#ifndef BRELMOX_PAGES_MODEPARAM3E30_H
#define BRELMOX_PAGES_MODEPARAM3E30_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E30_FIELDS(X) X(luDefinedStatus) X(pinInfo)
BRELMOX_PAGE_FIELDS(ModeParam3E30Field, MODEPARAM3E30_FIELDS);
using ModeParam3E30Layout = PageLayout<ModeParam3E30Field>;

class ModeParam3E30 : public LayoutPage<ModeParam2, ModeParam3E30Layout> {
  public:
    ModeParam3E30(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E30 *createModeParam3E30(Bytes *data, const char *revision);

    // Offset of LU n's entry from the first entry: 8n (-1 beyond any buffer).
    int getLocation(int n) const;
    // 0: not defined; 2: head of a unified LU; 3: member of a unified LU.
    int getLuDefinedStatus(int n) const { return num(F::luDefinedStatus, n); }
    int getPinInfo(int n) const { return num(F::pinInfo, n); }
};

#endif
