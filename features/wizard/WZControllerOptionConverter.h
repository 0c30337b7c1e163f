// The wizard's controller options (WZControllerOption) on one controller's
// page: the controller-name mode (bit 0 of byte 10), the name's front and
// rear parts, the error-output bits (0x08 of byte 8, 0x10 of byte 10) and
// the write-and-verify bit (0x20 of byte 9).
//
//   class                               page                 name   check-only
//   WZControllerOptionConverter         3E/04 (VU350, ZI400) 4248   yes
//   WZControllerOptionConverterRE500    RE500 3E/04 or 3E/29 2136   yes
//   WZControllerOptionConverterQV600    QV600 3E/04          none   no
//
// The rear name is never written; a front name holding a control character
// gives 258 before anything is written. The QV600 class reads no name and no
// name mode, reads and writes no error-output bits on a QV600H or QV600AT,
// and returns 0x40000 at the first write outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZCONTROLLEROPTIONCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZCONTROLLEROPTIONCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZControllerOptionConverter : public StructConverter {
  public:
    // Controller 1 for 1, 0 for any other value.
    WZControllerOptionConverter(WZControllerOption *block, int ctl, int checkOnly)
        : ctlOption(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZControllerOption *ctlOption;
    int ctl;
    int checkOnly;
};

class WZControllerOptionConverterRE500 : public StructConverter {
  public:
    WZControllerOptionConverterRE500(WZControllerOption *block, int ctl, int checkOnly)
        : ctlOption(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZControllerOption *ctlOption;
    int ctl;
    int checkOnly;
};

class WZControllerOptionConverterQV600 : public StructConverter {
  public:
    // The controller number is kept as given.
    WZControllerOptionConverterQV600(WZControllerOption *block, int ctl)
        : ctlOption(block), ctl(ctl) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    // QV600H and QV600AT carry no error-output bits.
    bool withErrorOutput() const;

    WZControllerOption *ctlOption;
    int ctl;
};

#endif
