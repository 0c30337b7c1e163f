// The wizard's port type, port modes and port options (WZPortType) of one
// controller.
//
// WZPortTypeConverter (VU350, ZI400): the port type is bit 7 of byte 272 of
// the common page (pages[0]), shared by both controllers; per wizard port
// with a page port (wz_port_convert of the device type) the fibre option
// bits 7-6 of byte 4299 + 4p and the port mode bit 6 of byte 4284 + p of the
// controller page (pages[1]). The common and SCSI options read 0 and a write
// leaves their bytes as they are.
//
// WZPortTypeConverterRE500: per port below the port count the port option
// word (block byte 8 of page port p) as port_option[p].common; a write
// changes only its bits 0xFE00E000. The common page is not touched.
#ifndef BRELMOX_FEATURES_WIZARD_WZPORTTYPECONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZPORTTYPECONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZPortTypeConverter : public StructConverter {
  public:
    WZPortTypeConverter(WZPortType *block, int ctl, int checkOnly)
        : portType(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i == 0 ? 3 : 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZPortType *portType;
    int ctl;
    int checkOnly;
};

class WZPortTypeConverterRE500 : public StructConverter {
  public:
    WZPortTypeConverterRE500(WZPortType *block, int ctl, int checkOnly)
        : portType(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i == 0 ? 3 : 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    int portsWalked() const;

    WZPortType *portType;
    int ctl;
    int checkOnly;
};

#endif
