// Page 3E subpage 57, the enclosure firmware auto-download mode (group 2,
// read and written): one byte. One class for every model. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E57_H
#define BRELMOX_PAGES_MODEPARAM3E57_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E57_FIELDS(X) X(autoDownloadMode)
BRELMOX_PAGE_FIELDS(ModeParam3E57Field, MODEPARAM3E57_FIELDS);
using ModeParam3E57Layout = PageLayout<ModeParam3E57Field>;

class ModeParam3E57 : public LayoutPage<ModeParam2, ModeParam3E57Layout> {
  public:
    // Every unit (none included): ModeParam3E57QV600, initialised.
    static ModeParam3E57 *createModeParam3E57(Bytes *data, const char *revision, Unit *unit);

    int getAutoDownloadMode() const { return num(F::autoDownloadMode); }
    int setAutoDownloadMode(int v) { return setNum(F::autoDownloadMode, v); }  // low 8 bits

  protected:
    ModeParam3E57(Bytes *data, const char *revision, const ModeParam3E57Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E57QV600 : public ModeParam3E57 {
  public:
    ModeParam3E57QV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E57QV600 *createModeParam3E57QV600(Bytes *data, const char *revision);
};

#endif
