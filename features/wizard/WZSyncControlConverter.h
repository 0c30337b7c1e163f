// The wizard's synchronous transfer control (WZSyncControl) of one
// controller: per wizard port the interface-board type (from the page,
// never written) and the transfer-rate code (0 standard, 255 asynchronous,
// 50, 25, 18, 12, 11, 10). Bit 3 of a port configuration byte says a rate
// is set; each port has one rate byte per board type (types 2, 1, 3 at
// block bytes 1, 2, 3).
//
// WZSyncControlConverter (VU350, ZI400): wizard ports with a page port; the
// board type is the nibble of byte 4542 + p/2 (high for even p). On a write
// the rate bytes of the other board types keep their value, or get 12
// (types 1, 2) or 10 (type 3) when they hold 0.
// WZSyncControlConverterRE500: ports below the port count; the board type is
// the high nibble of byte 4542 for port 0, the low one otherwise. On a write
// the other rate bytes get the rate, 10 and 11 becoming 12 for types 1 and 2.
//
// A read of types 1 and 2 reports rates 10 and 11 as 12. A write skips
// ports without a board, clears bit 3 for rate 0 (rate bytes kept), and
// ends with 0x40000 at a board type above 3 (15 also for a board byte
// outside the page), the ports before it written.
#ifndef BRELMOX_FEATURES_WIZARD_WZSYNCCONTROLCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZSYNCCONTROLCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZSyncControlConverter : public StructConverter {
  public:
    WZSyncControlConverter(WZSyncControl *block, int ctl, int checkOnly)
        : syncControl(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZSyncControl *syncControl;
    int ctl;
    int checkOnly;
};

class WZSyncControlConverterRE500 : public StructConverter {
  public:
    WZSyncControlConverterRE500(WZSyncControl *block, int ctl, int checkOnly)
        : syncControl(block), ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 4 + ctl; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getController() const { return ctl; }

  private:
    WZSyncControl *syncControl;
    int ctl;
    int checkOnly;
};

#endif
