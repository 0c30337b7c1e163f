// Page 3E subpage 29, the setup wizard's target IDs (group 2; arrays of the
// older generations in 128-LU mode), also made for subpages 2A, 2C and 2D:
// per port p (0, 1) a configuration byte, a bitmap of the target IDs in use,
// one LU per target ID t for multi-target mode and the mapping table of 16
// target IDs by 128 host LUNs l, plus the page's mode bits and a 16-bit
// checksum over bytes 8 to 4,543, stored at 4,544. One class for every model;
// page size 4,548.
//
// A port block (1,056 bytes from 24 + 1056p) holds the port's values and the
// mappings of host LUNs 0-63; those of host LUNs 64-127 of both ports follow
// from byte 2,168. A mapping byte holds the LU presented at (t, l), 255 for
// none.
//
// The checksum is stored by setSum before the page is written (which also
// sets bit 5 of byte 7); a received page is not verified.
#ifndef BRELMOX_PAGES_MODEPARAM3E29_H
#define BRELMOX_PAGES_MODEPARAM3E29_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E29_FIELDS(X) \
    X(checkSumFlag) X(checkOnly) X(config) X(portConfig) X(tidBitmap) X(lun) X(portTL)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E29Field, MODEPARAM3E29_FIELDS);
using ModeParam3E29Layout = PageLayout<ModeParam3E29Field>;

class ModeParam3E29 : public LayoutPage<ModeParam2, ModeParam3E29Layout> {
  public:
    ModeParam3E29(Bytes *data, const char *revision);
    // Always a ModeParam3E29 (new, null_check, initialize).
    static ModeParam3E29 *createModeParam3E29(Bytes *data, const char *revision);

    // Offset of the mapping byte of (p, t, l): 1056p + 64t + 56 + l for l
    // below 64, else 1024p + 64t + 2104 + l (computed in 64 bits; one that is
    // not an int becomes the end of the int range, outside any page).
    int getPortTLIndex(int p, int t, int l) const;
    int getPortTL(int p, int t, int l) const { return num(F::portTL, getPortTLIndex(p, t, l)); }
    int setPortTL(int p, int t, int l, int v) {
        return setNum(F::portTL, v, getPortTLIndex(p, t, l));
    }
    // The LU of target ID t in multi-target mode.
    int getLUN(int p, int t) const { return num(F::lun, p, t); }
    int setLUN(int p, int t, int v) { return setNum(F::lun, v, p, t); }
    // Bit t set: target ID t is in use on port p (16 bits).
    int getTIDBitmap(int p) const { return num(F::tidBitmap, p); }
    int setTIDBitmap(int p, int v) { return setNum(F::tidBitmap, v, p); }
    // Bit 7: multi-target or mapping mode on port p.
    int getPortConfig(int p) const { return num(F::portConfig, p); }
    // Bit 6: mapping mode.
    int getConfig() const { return num(F::config); }
    // Bit 6 of byte 7 takes bit 0 of v: the array is only to check the settings.
    int setCheckOnly(int v) { return setNum(F::checkOnly, v); }

    // Checksum: byte 7 shifted right by 5, not masked (not 0 when any of bits
    // 7-5 is set; -1 outside the body).
    int isCheckSum() const override { return num(F::checkSumFlag); }
    // Bit 5 of byte 7 takes bit 0 of on.
    void setCheckSumEnable(int on) override;
    int getSumOffset() const override { return 4544; }
    int getSumStart() const override { return 8; }
    int getSumLength() const override { return 4536; }
};

#endif
