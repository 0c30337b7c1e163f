// The wizard's dual-controller and system configuration block (WZDualConfig):
// startup attribute, data share, spare disks, host-connection mode, serial
// number, default controller per port, port connection modes (RE500),
// shutdown delay and the second-HP-mode flag.
//
//   class                        pages                                 check-only
//   WZDualConfigConverter        common (VU350, ZI400)                 yes
//   WZDualConfigConverterRE500   common, controller 0, controller 1*   yes
//   WZDualConfigConverterQV600   common                                no
//   (* when the dual flag is 1)
//
// Every read clears the block first and gives id_taking_over 1; add_bat_unit
// is never converted. A write gives 258 for a default controller other than
// 0 or 1; a page of another class than the model's gives 0x40000 and is not
// touched.
#ifndef BRELMOX_FEATURES_WIZARD_WZDUALCONFIGCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZDUALCONFIGCONVERTER_H

#include "brelmox/status.h"
#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZDualConfigConverter : public StructConverter {
  public:
    WZDualConfigConverter(WZDualConfig *block, int checkOnly)
        : dualConfig(block), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 3; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    // From revision "0409" on the default controllers are checked and
    // written (258 for an entry other than 0 or 1); below, neither.
    int structToParam(ParamPG **pages) override;

    // The port_d_ctl entry of page port p (0-3): device type 3 has none for
    // ports 0 and 1 and p - 2 for 2 and 3; other device types port_convert(p).
    int portRConvert(int p) const;

  private:
    WZDualConfig *dualConfig;
    int checkOnly;
};

class WZDualConfigConverterRE500 : public StructConverter {
  public:
    WZDualConfigConverterRE500(WZDualConfig *block, int checkOnly, int dual)
        : dualConfig(block), checkOnly(checkOnly), dual(dual) {}

    int getPGCount() override { return 3; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override { return i + 3; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    int controllers() const { return dual == 1 ? 2 : 1; }
    int portsWalked() const;

    WZDualConfig *dualConfig;
    int checkOnly;
    int dual;
};

class WZDualConfigConverterQV600 : public StructConverter {
  public:
    // mode is not consulted; the condition record tells mounted ports.
    WZDualConfigConverterQV600(WZDualConfig *block, int mode, UnitCondition *condition)
        : dualConfig(block), mode(mode), condition(condition) {}

    int getPGCount() override { return 0; }
    int getPageCode(int) override { return 0; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    // The default controllers of the ports isAvailablePort reports usable
    // are checked before byte 17 or 18 is written (258).
    int structToParam(ParamPG **pages) override;

    int getMode() const { return mode; }

  private:
    int portsWalked() const;

    WZDualConfig *dualConfig;
    int mode;
    UnitCondition *condition;
};

#endif
