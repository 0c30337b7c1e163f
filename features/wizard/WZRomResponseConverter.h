// The wizard's ROM response settings (WZRomResponse) of one controller: the
// ROM response mode (bit 4 of a port configuration byte) and per wizard port
// the save-data pointer bits 6-5.
//
// WZRomResponseConverter (VU350, ZI400): wizard ports with a page port
// (wz_port_convert of the device type); mode read from page port 2.
// WZRomResponseConverterRE500: page port = wizard port below the port count;
// mode read from page port 0. A write puts the one mode into every port
// walked.
#ifndef BRELMOX_FEATURES_WIZARD_WZROMRESPONSECONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZROMRESPONSECONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZRomResponseConverter : public StructConverter {
  public:
    WZRomResponseConverter(WZRomResponse *block, int ctl, int checkOnly)
        : romResponse(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZRomResponse *romResponse;
    int ctl;
    int checkOnly;
};

class WZRomResponseConverterRE500 : public StructConverter {
  public:
    WZRomResponseConverterRE500(WZRomResponse *block, int ctl, int checkOnly)
        : romResponse(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZRomResponse *romResponse;
    int ctl;
    int checkOnly;
};

#endif
