// The wizard's INQUIRY information (WZInquiry): command queuing, ANSI
// version, cache mode, vendor, product, ROM and RAM revision texts, web title
// and link separation.
//
//   field            VU350, ZI400           RE500                    QV600
//   command_que      byte 14 & 0x08         the same                 the same
//   ansi_version     byte 8 & 0x20 of the   below "0503" as ZI400;   reads 0
//                    controller pages       from it bit 3 of byte
//                                           12, reported as 0x20
//   cache_mode       byte 11 & 0x0C         the same                 reads 0
//   vendor           8 from 72              8 from 40                8 from 40
//   product          16 from 104 (fibre     16 from 72 (fibre mode)  16 from 72
//                    mode) or 88            or 56
//   rom_micro        2 from 56              2 from 24                2 from 24
//   ram_micro        2 from 58              2 from 26                2 from 26
//   web_title        reads empty            32 from 232, written     32 from 232
//                                           from "0503" on
//   link_separation  reads 0                byte 12 & 0x04, written  reads 0
//                                           from "0503" on
//
// The controller-0 page is read; the controller-1 page is written only when
// the dual flag is 1. A text to be written holding a control character gives
// 258 before anything is written. The QV600 class clears the block before a
// read and returns 0x40000 at the first write outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZINQUIRYCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZINQUIRYCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZInquiryConverter : public StructConverter {
  public:
    WZInquiryConverter(WZInquiry *block, int dual, int checkOnly)
        : inquiry(block), dual(dual), checkOnly(checkOnly) {}

    int getPGCount() override { return dual == 1 ? 3 : 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i + 3; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    WZInquiry *inquiry;
    int dual;
    int checkOnly;
};

class WZInquiryConverterRE500 : public StructConverter {
  public:
    WZInquiryConverterRE500(WZInquiry *block, int dual, int checkOnly)
        : inquiry(block), dual(dual), checkOnly(checkOnly) {}

    int getPGCount() override { return dual == 1 ? 3 : 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i + 3; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    // From revision "0503" on: ANSI version in the common page, web title
    // and link separation written.
    bool from0503() const;

    WZInquiry *inquiry;
    int dual;
    int checkOnly;
};

class WZInquiryConverterQV600 : public StructConverter {
  public:
    explicit WZInquiryConverterQV600(WZInquiry *block) : inquiry(block) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    WZInquiry *inquiry;
};

#endif
