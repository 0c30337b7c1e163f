// Page 39, the alert summary (group 1): one bit per kind of part telling
// whether a failure of that kind is present. ModeParam39 reads VU350 to
// QV600, ModeParam39QV700 reads QV700; the two differ only by their layout.
#ifndef BRELMOX_PAGES_MODEPARAM39_H
#define BRELMOX_PAGES_MODEPARAM39_H

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

// Where each flag lies, per layout; a flag a layout does not carry reads 0.
struct ModeParam39Layout {
    PageField cache = none(), sataSpareDrive = none(), sataDrive = none(), sEnc = none(),
              sfp = none(), nnc = none(), warning1 = none();
    PageField ctlBelowRE500 = none();  // controller flag byte on VU350 and ZI400 pages
    PageField ctl = none();            // controller flag byte on later pages
    PageField battery = none(), ps = none(), ac = none(), bk = none(), fan = none(), ups = none(),
              loop = none(), rvrfSrc = none();
    PageField drive = none(), spareDrive = none(), drive400 = none(), enclosure = none(),
              warning2 = none();
};

class ModeParam39 : public ModeParam {
  public:
    ModeParam39(Bytes *data, const char *revision);
    // QV700 revision: createModeParam39QV700; otherwise a ModeParam39 (new,
    // null_check, initialize).
    static ModeParam39 *createModeParam39(Bytes *data, const char *micro);

    int getSize() const override { return 16; }

    // Each flag is 0 or 1, or -1 when its byte lies outside the body. A flag
    // that a layout does not carry reads 0.
    int getCache() const { return flag(layout.cache); }
    int getSATASpareDrive() const { return flag(layout.sataSpareDrive); }
    int getSATADrive() const { return flag(layout.sataDrive); }
    int getSEnc() const { return flag(layout.sEnc); }
    int getSFP() const { return flag(layout.sfp); }
    int getNNC() const { return flag(layout.nnc); }
    int getWarning1() const { return flag(layout.warning1); }
    // Bit 7 of byte 2 on VU350 and ZI400 pages, else of byte 5 (QV700: byte 7).
    int getCTL() const;
    int getBattery() const { return flag(layout.battery); }
    int getPS() const { return flag(layout.ps); }
    int getAC() const { return flag(layout.ac); }
    int getBK() const { return flag(layout.bk); }
    int getFan() const { return flag(layout.fan); }
    int getUPS() const { return flag(layout.ups); }
    int getLoop() const { return flag(layout.loop); }
    int getRvrfSrc() const { return flag(layout.rvrfSrc); }
    int getDrive() const { return flag(layout.drive); }
    int getSpareDrive() const { return flag(layout.spareDrive); }
    int getDrive400() const { return flag(layout.drive400); }
    int getEnclosure() const { return flag(layout.enclosure); }
    int getWarning2() const { return flag(layout.warning2); }

  protected:
    ModeParam39(Bytes *data, const char *revision, const ModeParam39Layout &l)
        : ModeParam(data, revision), layout(l) {}

  private:
    int flag(const PageField &f) const;

    const ModeParam39Layout &layout;
};

class ModeParam39QV700 : public ModeParam39 {
  public:
    ModeParam39QV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam39QV700 *createModeParam39QV700(Bytes *data, const char *micro);
};

#endif
