// Page 3E subpage 28, the running system's target IDs (group 2; arrays of the
// older generations in 128-LU mode): per port p (0, 1) two mapping tables r
// (0 the current one, 1 the reserve one) of 16 target IDs t by 128 host LUNs
// l, the mapping switch of each table, the controller mode and the FD-backup
// flag. One class for every model; page size 8,208; no checksum.
// A mapping byte holds the LU presented at (t, l), 255 for none.
#ifndef BRELMOX_PAGES_MODEPARAM3E28_H
#define BRELMOX_PAGES_MODEPARAM3E28_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E28_FIELDS(X) X(fdBackup) X(modeBits) X(luMappingInfo)
BRELMOX_PAGE_FIELDS(ModeParam3E28Field, MODEPARAM3E28_FIELDS);
using ModeParam3E28Layout = PageLayout<ModeParam3E28Field>;

class ModeParam3E28 : public LayoutPage<ModeParam2, ModeParam3E28Layout> {
  public:
    ModeParam3E28(Bytes *data, const char *revision);
    // Always a ModeParam3E28 (new, null_check, initialize).
    static ModeParam3E28 *createModeParam3E28(Bytes *data, const char *revision);

    // 4096p + 2048r + 128t + l, the mapping byte's offset less 8 (computed in
    // 64 bits; one that is not an int becomes the end of the int range, which
    // lies outside any page).
    int getLUMappingIndex(int p, int r, int t, int l) const;
    int getLUMappingInfo(int p, int r, int t, int l) const {
        return num(F::luMappingInfo, getLUMappingIndex(p, r, t, l));
    }
    int setLUMappingInfo(int p, int r, int t, int l, int v) {
        return setNum(F::luMappingInfo, v, getLUMappingIndex(p, r, t, l));
    }
    // The mapping bit of table r (byte 7 bit 1 for table 0, bit 0 for any
    // other): 0 or 1, -1 outside the body. Set: single target mode 64.
    int getLUMapping(int r) const { return bit(F::modeBits, mappingBit(r)); }
    // The table's bit takes bit 0 of v.
    int setLUMapping(int r, int v);
    // 1 sets bit 3 and leaves bit 2, 2 sets bit 2 and leaves bit 3, any other
    // value clears both.
    int setCtrlMode(int v);
    // Bit 7 of byte 6 takes bit 7 of v; bits 6-0 keep theirs.
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }

  private:
    static int mappingBit(int r) { return r == 0 ? 1 : 0; }
};

#endif
