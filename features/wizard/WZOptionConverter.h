// The wizard's option bits (WZOption), the page bits kept in place:
//
//   field    VU350, ZI400 (WZOptionConverter)   RE500, QV600
//   common   byte 66 & 0xF8 (bits 2-0 kept)     byte 28 & 0xF8
//   scsi     byte 67 & 0xC0                     reads 0, not written
//   fibre    byte 67 & 0x08                     reads 0, not written
//
// The QV600 class has no check-only flag and returns 0x40000 when its write
// falls outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZOPTIONCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZOPTIONCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZOptionConverter : public SingleStructConverter {
  public:
    WZOptionConverter(WZOption *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), option(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZOption *option;
    int checkOnly;
};

class WZOptionConverterRE500 : public SingleStructConverter {
  public:
    WZOptionConverterRE500(WZOption *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), option(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZOption *option;
    int checkOnly;
};

class WZOptionConverterQV600 : public StructConverter {
  public:
    explicit WZOptionConverterQV600(WZOption *block) : option(block) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    WZOption *option;
};

#endif
