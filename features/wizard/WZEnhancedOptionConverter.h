// The wizard's enhanced option bits, first set (e_option) and second set
// (e_option2, RE500 and QV600), the page bits kept in place; a write changes
// only the bits under each mask:
//
//   e_option   VU350, ZI400          RE500, QV600
//   common     word at 60, 0xFF40    word at 30, 0xFF40 (QV600H and QV600AT
//                                    read 0xF740 and write common & 0xF740)
//   scsi       reads 0, the write changes nothing (byte 62 / 32 under mask 0)
//   fibre      byte 63, 0xC0         byte 33, 0xC0
//
//   e_option2  common word at 34, 0xFEF0; scsi reads 0, nothing written
//              (byte 36); fibre byte 37, 0x80
//
// The QV600 classes have no check-only flag and return 0x40000 at the first
// write that falls outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZENHANCEDOPTIONCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZENHANCEDOPTIONCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZEnhancedOptionConverter : public SingleStructConverter {
  public:
    WZEnhancedOptionConverter(WZEnhancedOption *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), eOption(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZEnhancedOption *eOption;
    int checkOnly;
};

class WZEnhancedOptionConverterRE500 : public SingleStructConverter {
  public:
    WZEnhancedOptionConverterRE500(WZEnhancedOption *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), eOption(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZEnhancedOption *eOption;
    int checkOnly;
};

class WZEnhancedOptionConverterQV600 : public StructConverter {
  public:
    explicit WZEnhancedOptionConverterQV600(WZEnhancedOption *block) : eOption(block) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    // 0xF740 on a QV600H or QV600AT, else 0xFF40.
    int commonMask() const;

    WZEnhancedOption *eOption;
};

class WZEnhancedOption2Converter : public SingleStructConverter {
  public:
    WZEnhancedOption2Converter(WZEnhancedOption *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), eOption2(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZEnhancedOption *eOption2;
    int checkOnly;
};

class WZEnhancedOption2ConverterQV600 : public StructConverter {
  public:
    explicit WZEnhancedOption2ConverterQV600(WZEnhancedOption *block) : eOption2(block) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    WZEnhancedOption *eOption2;
};

#endif
