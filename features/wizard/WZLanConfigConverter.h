// The wizard's LAN settings (WZLanConfig) on one controller's page: LAN
// connection (bit 7 of byte 8), DHCP (bit 7 of the DHCP byte: 4280 on VU350
// and ZI400, 11 on RE500 and QV600), IP address, subnet mask and default
// gateway as dotted decimal texts, and the Ethernet address as
// "XX:XX:XX:XX:XX:XX" (read only).
//
//   class                        page                   addresses at
//   WZLanConfigConverter         3E/04 (VU350, ZI400)   4264, 4268, 4272
//   WZLanConfigConverterRE500    RE500 3E/04 or 3E/29   2152, 2156, 2160
//   WZLanConfigConverterQV600    QV600 3E/04            88, 92, 96
//
// A write parses each address text strictly (four decimal parts of 0-255,
// leading zeros accepted, nothing after the fourth): a fault gives 258 and
// the later fields are not written. The QV600 class writes no LAN
// connection and no check-only flag, writes DHCP first and returns 0x40000
// at the first write outside the page received.
#ifndef BRELMOX_FEATURES_WIZARD_WZLANCONFIGCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZLANCONFIGCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZLanConfigConverter : public StructConverter {
  public:
    WZLanConfigConverter(WZLanConfig *block, int ctl, int checkOnly)
        : lanConfig(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZLanConfig *lanConfig;
    int ctl;
    int checkOnly;
};

class WZLanConfigConverterRE500 : public StructConverter {
  public:
    WZLanConfigConverterRE500(WZLanConfig *block, int ctl, int checkOnly)
        : lanConfig(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZLanConfig *lanConfig;
    int ctl;
    int checkOnly;
};

class WZLanConfigConverterQV600 : public StructConverter {
  public:
    WZLanConfigConverterQV600(WZLanConfig *block, int ctl) : lanConfig(block), ctl(ctl) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZLanConfig *lanConfig;
    int ctl;
};

#endif
