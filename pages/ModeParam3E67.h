// Page 3E subpage 67: the 256 host-LUN entries of one host group, with the
// mapping mode. The controller, port and host group are chosen by the
// request's qualifiers. One class, ModeParam3E67QV700, serves every unit.
#ifndef BRELMOX_PAGES_MODEPARAM3E67_H
#define BRELMOX_PAGES_MODEPARAM3E67_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E67_FIELDS(X) X(mappingMode) X(luMapping)
BRELMOX_PAGE_FIELDS(ModeParam3E67Field, MODEPARAM3E67_FIELDS);
using ModeParam3E67Layout = PageLayout<ModeParam3E67Field>;

class ModeParam3E67 : public LayoutPage<ModeParam2, ModeParam3E67Layout> {
  public:
    // Always ModeParam3E67QV700 (the model is not looked at).
    static ModeParam3E67 *createModeParam3E67(Bytes *data, char *revision);

    int getMappingMode() const { return num(F::mappingMode); }
    int setMappingMode(int m) { return setNum(F::mappingMode, m & 1); }  // the byte is m & 1
    // LU behind host LUN h; 0xFFFF (none) reads -1; the setter stores the low 16 bits.
    int getLuMapping(int h) const { return num(F::luMapping, h); }
    int setLuMapping(int h, int lu) { return setNum(F::luMapping, lu, h); }

  protected:
    ModeParam3E67(Bytes *data, const char *revision, const ModeParam3E67Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E67QV700 : public ModeParam3E67 {
  public:
    ModeParam3E67QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs; the factory completes the page.
    static ModeParam3E67QV700 *createModeParam3E67QV700(Bytes *data, char *revision);
};

#endif
