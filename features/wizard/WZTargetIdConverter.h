// The wizard's target-ID configuration (WZTargetId, the TargetId layout) of
// one controller, through the target-ID converter and the wizard parser of
// the model's controller page:
//
//   class                        page                   parser                        LUs
//   WZTargetIdConverter          3E/04 (VU350, ZI400)   TargetIdParserWizard          64
//   WZTargetIdConverterRE500     RE500 3E/04            TargetIdParserWizardRE500     64
//   WZTargetIdConverterRE500Ex   3E/29 (128-LU mode)    TargetIdParserWizardRE500Ex   128
//
// The parser lives for one conversion. A read returns 0 whatever the
// page-to-record step gave; a write sets the page's check-only bit and
// returns the record-to-page step's result (258 for multi-target mode in
// fibre mode, an LU at or above the class's count, ...).
#ifndef BRELMOX_FEATURES_WIZARD_WZTARGETIDCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZTARGETIDCONVERTER_H

#include "brelmox/wizard.h"
#include "features/host/TargetIdConverter.h"

class WZTargetIdConverter : public TargetIdConverter {
  public:
    WZTargetIdConverter(WZTargetId *block, int ctl, int checkOnly);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    int ctl;
    int checkOnly;
};

class WZTargetIdConverterRE500 : public TargetIdConverter {
  public:
    WZTargetIdConverterRE500(WZTargetId *block, int ctl, int checkOnly);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    int ctl;
    int checkOnly;
};

class WZTargetIdConverterRE500Ex : public TargetIdConverter {
  public:
    WZTargetIdConverterRE500Ex(WZTargetId *block, int ctl, int checkOnly);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x29 + ctl; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    int ctl;
    int checkOnly;
};

#endif
