// Page 32 (group 1): a vendor page no feature converter asks for; the raw page
// functions read it. No field accessors: its bytes are reached through
// getBytes() and getBody().
#ifndef BRELMOX_PAGES_MODEPARAM32_H
#define BRELMOX_PAGES_MODEPARAM32_H

#include "core/param/LayoutPage.h"

class ModeParam32 : public LayoutPage<ModeParam, PageLayout<NoFields>> {
  public:
    ModeParam32(Bytes *data, const char *revision);
    // The same class for every model: new object, null_check, initialize.
    static ModeParam32 *createModeParam32(Bytes *data, const char *revision);
};

#endif
