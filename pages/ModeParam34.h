// Page 34, a running drive reconstruction (group 1, read only): its status,
// progress and the drive being rebuilt.
//
// ModeParam34 (VU350, ZI400, RE500) packs the HDU and unit numbers of the
// drive into one byte; ModeParam34QV600 (QV600 and QV700, whose arrays send
// that layout) gives each its own byte.
#ifndef BRELMOX_PAGES_MODEPARAM34_H
#define BRELMOX_PAGES_MODEPARAM34_H

#include "core/param/LayoutPage.h"

#define MODEPARAM34_FIELDS(X) \
    X(reconstructStatusCode) X(reconstructProgressRatio) X(hduNumber) X(unitNumber)
BRELMOX_PAGE_FIELDS(ModeParam34Field, MODEPARAM34_FIELDS);
using ModeParam34Layout = PageLayout<ModeParam34Field>;

// Outside a short body a field reads -1 moved through its shift and mask
// (the unit number of the base layout reads 15).
class ModeParam34 : public LayoutPage<ModeParam, ModeParam34Layout> {
  public:
    ModeParam34(Bytes *data, const char *revision);
    // Generations 3 and 4: a ModeParam34QV600; any other: a ModeParam34.
    // Then null_check and initialize.
    static ModeParam34 *createModeParam34(Bytes *data, char *revision);

    int getReconstructStatusCode() const { return num(F::reconstructStatusCode); }
    int getReconstructProgressRatio() const { return num(F::reconstructProgressRatio); }
    int getHduNumber() const { return num(F::hduNumber); }
    int getUnitNumber() const { return num(F::unitNumber); }

  protected:
    ModeParam34(Bytes *data, const char *revision, const ModeParam34Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam34QV600 : public ModeParam34 {
  public:
    ModeParam34QV600(Bytes *data, const char *revision);
    // Bare creator: allocation only; the family factory completes it.
    static ModeParam34QV600 *createModeParam34QV600(Bytes *data, const char *revision);
};

#endif
