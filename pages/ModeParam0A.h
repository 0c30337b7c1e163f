// Page 0A, the standard control mode page (group 1). The library reads and
// writes only its QErr bit.
#ifndef BRELMOX_PAGES_MODEPARAM0A_H
#define BRELMOX_PAGES_MODEPARAM0A_H

#include "core/param/LayoutPage.h"

#define MODEPARAM0A_FIELDS(X) X(qErr)
BRELMOX_PAGE_FIELDS(ModeParam0AField, MODEPARAM0A_FIELDS);
using ModeParam0ALayout = PageLayout<ModeParam0AField>;

class ModeParam0A : public LayoutPage<ModeParam, ModeParam0ALayout> {
  public:
    ModeParam0A(Bytes *data, const char *revision);
    // The same class for every model: new object, null_check, initialize.
    static ModeParam0A *createModeParam0A(Bytes *data, const char *revision);

    int getQErr() const { return num(F::qErr); }        // bit 1 of body[3]
    int setQErr(int v) { return setNum(F::qErr, v); }  // (v & 1) << 1, the other bits kept
};

#endif
