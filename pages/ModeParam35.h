// Page 35 (group 1): the online-verify settings, the drive-response diagnosis
// settings and the warning-information mode. ModeParam35 reads ZI400, RE500
// and QV600 pages, ModeParam35QV700 the longer QV700 page of the same layout;
// VU350 arrays have no such page.
#ifndef BRELMOX_PAGES_MODEPARAM35_H
#define BRELMOX_PAGES_MODEPARAM35_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM35_FIELDS(X) \
    X(skipVerify) X(warningInfoMode) X(ov) X(idlingTime) X(valid) X(mode) X(diagsata) \
    X(threshold) X(autodiagThreshold)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam35Field, MODEPARAM35_FIELDS);
using ModeParam35Layout = PageLayout<ModeParam35Field>;

// Outside a short body a field reads -1 moved through its shift and mask
// (getOV 0x80, getMode 7); a setter there writes nothing and returns -1.
class ModeParam35 : public LayoutPage<ModeParam, ModeParam35Layout> {
  public:
    ModeParam35(Bytes *data, const char *revision);
    // Generations 1-3: a ModeParam35 (null_check, initialize); generation 4:
    // createModeParam35QV700; generation 0 or unknown: NULL, nothing allocated.
    static ModeParam35 *createModeParam35(Bytes *data, char *revision);

    // Byte 3: skip verify (bit 4), warning-information mode (bits 3-0).
    int getSkipVerify() const { return num(F::skipVerify); }
    int setSkipVerify(int v) { return setNum(F::skipVerify, v); }
    int getWarningInfoMode() const { return num(F::warningInfoMode); }
    int setWarningInfoMode(int v) { return setNum(F::warningInfoMode, v); }
    // Byte 5: online verify in place (0x80 or 0), idling time (bits 6-0).
    int getOV() const { return num(F::ov); }
    int setOV(int v) { return setNum(F::ov, v); }
    int getIdlingTime() const { return num(F::idlingTime); }
    int setIdlingTime(int v) { return setNum(F::idlingTime, v); }
    // Byte 6: valid (bit 7), diagnosis mode (6-4), SATA diagnosis (3),
    // threshold in place (2-0).
    int setValid() { return setNum(F::valid, 1); }
    int getMode() const { return num(F::mode); }
    int setMode(int v) { return setNum(F::mode, v); }
    int getDiagsata() const { return num(F::diagsata); }
    int setDiagsata(int v) { return setNum(F::diagsata, v); }
    int getThreshold() const { return num(F::threshold); }
    int setThreshold(int v) { return setNum(F::threshold, v); }
    int getAutodiagThreshold() const { return num(F::autodiagThreshold); }
    int setAutodiagThreshold(int v) { return setNum(F::autodiagThreshold, v); }

  protected:
    ModeParam35(Bytes *data, const char *revision, const ModeParam35Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam35QV700 : public ModeParam35 {
  public:
    ModeParam35QV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam35QV700 *createModeParam35QV700(Bytes *data, char *revision);
};

#endif
