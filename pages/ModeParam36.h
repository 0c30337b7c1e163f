// Page 36, the drive-restoration settings (group 1). ModeParam36 reads ZI400,
// RE500 and QV600 pages; ModeParam36QV700 the longer QV700 page, which adds
// the ASPAM and DCBR bits. VU350 arrays have no such page.
#ifndef BRELMOX_PAGES_MODEPARAM36_H
#define BRELMOX_PAGES_MODEPARAM36_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM36_FIELDS(X) \
    X(acbinh) X(adrcinh) X(dynaspae) X(aspam) X(dcbr) X(drcMode) X(recoveryUnitBlocks) X(intervalTime)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam36Field, MODEPARAM36_FIELDS);
using ModeParam36Layout = PageLayout<ModeParam36Field>;

// Outside a short body a field reads -1 moved through its shift and mask
// (getACBINH 0x80); a setter there writes nothing and returns -1. The
// in-place setters take their bits already in position: setACBINH bit 7 of
// v, setADRCINH bit 6, setDYNASPAE bits 5-4.
class ModeParam36 : public LayoutPage<ModeParam, ModeParam36Layout> {
  public:
    ModeParam36(Bytes *data, const char *revision);
    // Generations 1-3: a ModeParam36 (null_check, initialize); generation 4:
    // createModeParam36QV700; generation 0 or unknown: NULL, nothing allocated.
    static ModeParam36 *createModeParam36(Bytes *data, char *revision);

    int getACBINH() const { return num(F::acbinh); }
    int setACBINH(int v) { return setNum(F::acbinh, v); }
    int setADRCINH(int v) { return setNum(F::adrcinh, v); }
    int getDYNASPAE() const { return num(F::dynaspae); }
    int setDYNASPAE(int v) { return setNum(F::dynaspae, v); }
    // QV700 pages: byte 2 bit 3 (ASPAM) and bit 2 (DCBR), shifted to bit 0.
    // The other pages have neither: 0, and the setters write nothing (-1).
    int getASPAM() const { return num(F::aspam); }
    int setASPAM(int v) { return setNum(F::aspam, v); }
    int getDCBR() const { return num(F::dcbr); }
    int setDCBR(int v) { return setNum(F::dcbr, v); }
    int getDRCMode() const { return num(F::drcMode); }
    int setDRCMode(int v) { return setNum(F::drcMode, v); }
    int getRecoveryUnitBlocks() const { return num(F::recoveryUnitBlocks); }
    int setRecoveryUnitBlocks(int v) { return setNum(F::recoveryUnitBlocks, v); }
    int getIntervalTime() const { return num(F::intervalTime); }
    int setIntervalTime(int v) { return setNum(F::intervalTime, v); }

  protected:
    ModeParam36(Bytes *data, const char *revision, const ModeParam36Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam36QV700 : public ModeParam36 {
  public:
    ModeParam36QV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam36QV700 *createModeParam36QV700(Bytes *data, char *revision);
};

#endif
