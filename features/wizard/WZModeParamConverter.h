// The wizard's mode parameters (WZModeParam), the page bits of the common
// page kept in place:
//
//   field            page item         VU350, ZI400   RE500          QV600
//   striping         byte 13 & 0x0F    read, written  read, written  read only
//   buzzer           byte 14 & 0x80    read, written  read, written  reads 0
//   lu_size_report   byte 11 & 0x01    read, written  read, written  read only
//   reset            byte 12 & 0x40    read, written  reads 0        reads 0
//   failures         byte 15 & 0x80    read, written  read, written  read, written
//
// The QV600 class clears the block before a read and returns 0x40000 when
// its write falls outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZMODEPARAMCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZMODEPARAMCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZModeParamConverter : public SingleStructConverter {
  public:
    WZModeParamConverter(WZModeParam *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), modeParam(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZModeParam *modeParam;
    int checkOnly;
};

class WZModeParamConverterRE500 : public SingleStructConverter {
  public:
    WZModeParamConverterRE500(WZModeParam *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), modeParam(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZModeParam *modeParam;
    int checkOnly;
};

class WZModeParamConverterQV600 : public StructConverter {
  public:
    explicit WZModeParamConverterQV600(WZModeParam *block) : modeParam(block) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    WZModeParam *modeParam;
};

#endif
