// Page 0A, the standard control mode page (group 1). The library reads and
// writes only its QErr bit.
#ifndef BRELMOX_PAGES_MODEPARAM0A_H
#define BRELMOX_PAGES_MODEPARAM0A_H

#include "core/param/ModeParam.h"

class ModeParam0A : public ModeParam {
  public:
    ModeParam0A(Bytes *data, const char *revision) : ModeParam(data, revision) {}
    // The same class for every model: new object, null_check, initialize.
    static ModeParam0A *createModeParam0A(Bytes *data, const char *revision);

    int getSize() const override { return 8; }
    int getQErr() const;  // bit 1 of body[3]
    int setQErr(int v);   // (v & 1) << 1, the other bits kept; Bytes result
};

#endif
