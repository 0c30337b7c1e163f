// Page 3D (group 2): made into an object so that the dispatch can return it;
// no accessor interprets its contents (its bytes are reached through
// getBytes() and getBody()).
#ifndef BRELMOX_PAGES_MODEPARAM3D_H
#define BRELMOX_PAGES_MODEPARAM3D_H

#include "core/param/LayoutPage.h"

class ModeParam3D : public LayoutPage<ModeParam2, PageLayout<NoFields>> {
  public:
    ModeParam3D(Bytes *data, const char *revision);
    // The same class for every model: new, null_check, initialize.
    static ModeParam3D *createModeParam3D(Bytes *data, char *micro);
};

#endif
