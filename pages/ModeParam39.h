// Page 39, the alert summary (group 1): one bit per kind of part telling
// whether a failure of that kind is present. ModeParam39 reads VU350 to
// QV600, ModeParam39QV700 reads QV700; the two differ only by their layout.
#ifndef BRELMOX_PAGES_MODEPARAM39_H
#define BRELMOX_PAGES_MODEPARAM39_H

#include "core/param/LayoutPage.h"

// ctlBelowRE500: the controller flag byte on VU350 and ZI400 pages; ctl: on
// later pages.
#define MODEPARAM39_FIELDS(X)                                                                  \
    X(cache) X(sataSpareDrive) X(sataDrive) X(sEnc) X(sfp) X(nnc) X(warning1) X(ctlBelowRE500) \
    X(ctl) X(battery) X(ps) X(ac) X(bk) X(fan) X(ups) X(loop) X(rvrfSrc) X(drive)             \
    X(spareDrive) X(drive400) X(enclosure) X(warning2)
BRELMOX_PAGE_FIELDS(ModeParam39Field, MODEPARAM39_FIELDS);
using ModeParam39Layout = PageLayout<ModeParam39Field>;

class ModeParam39 : public LayoutPage<ModeParam, ModeParam39Layout> {
  public:
    ModeParam39(Bytes *data, const char *revision);
    // QV700 revision: createModeParam39QV700; otherwise a ModeParam39 (new,
    // null_check, initialize).
    static ModeParam39 *createModeParam39(Bytes *data, const char *micro);

    // Each flag is 0 or 1, or -1 when its byte lies outside the body. A flag
    // that a layout does not carry reads 0.
    int getCache() const { return num(F::cache); }
    int getSATASpareDrive() const { return num(F::sataSpareDrive); }
    int getSATADrive() const { return num(F::sataDrive); }
    int getSEnc() const { return num(F::sEnc); }
    int getSFP() const { return num(F::sfp); }
    int getNNC() const { return num(F::nnc); }
    int getWarning1() const { return num(F::warning1); }
    // Bit 7 of byte 2 on VU350 and ZI400 pages, else of byte 5 (QV700: byte 7).
    int getCTL() const;
    int getBattery() const { return num(F::battery); }
    int getPS() const { return num(F::ps); }
    int getAC() const { return num(F::ac); }
    int getBK() const { return num(F::bk); }
    int getFan() const { return num(F::fan); }
    int getUPS() const { return num(F::ups); }
    int getLoop() const { return num(F::loop); }
    int getRvrfSrc() const { return num(F::rvrfSrc); }
    int getDrive() const { return num(F::drive); }
    int getSpareDrive() const { return num(F::spareDrive); }
    int getDrive400() const { return num(F::drive400); }
    int getEnclosure() const { return num(F::enclosure); }
    int getWarning2() const { return num(F::warning2); }

  protected:
    ModeParam39(Bytes *data, const char *revision, const ModeParam39Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam39QV700 : public ModeParam39 {
  public:
    ModeParam39QV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam39QV700 *createModeParam39QV700(Bytes *data, const char *micro);
};

#endif
