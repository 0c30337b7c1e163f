// The LUN-security table of every host port of a QV600-family array (page
// 3E/81): per port the switch, the host count, the check level and 128
// registered hosts with their world-wide names and LU bit maps, read into and
// written from a WWNInformation record.
//
//   class                            model                  ports        map bytes
//   WWNInformationConverterQV600     QV600, QV600S, QV600 AT 0 and 1      64
//   WWNInformationConverterQV600H    QV600H                  0 .. max - 1 256
//                                                            (writes only available ports)
#ifndef BRELMOX_FEATURES_HOST_WWNINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_WWNINFORMATIONCONVERTER_H

#include "brelmox/fibre.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;

class WWNInformationConverter : public StructConverter {
  public:
    // WWNInformationConverterQV600H on a QV600H, else
    // WWNInformationConverterQV600 (the model type is not examined); then
    // the unit's max LU, setUnit and setUnitCondition. The record and the
    // condition stay the caller's; the caller deletes the converter.
    static WWNInformationConverter *create(Unit *unit, WWNInformation *info,
                                           UnitCondition *condition);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x81; }
    int getLUN(int) override { return 0; }

    // The record cleared, then every port of the class read (all 128 hosts).
    int paramToStruct(ParamPG **pages) override;
    // Per written port: switch, host count (258 outside 0-128), check level,
    // then all 128 hosts whatever the count says: node name, port name
    // (258 for a non-hex digit), checkSecurityBitmap, bit map. The first
    // failure ends the write.
    int structToParam(ParamPG **pages) override;

    // Kept by the QV600H class only.
    virtual void setUnitCondition(UnitCondition *condition);
    // 258 when a bit-map byte from max LU / 8 to 63 is not zero, else 0.
    int checkSecurityBitmap(unsigned char *bitmap);

    void setMaxLU(int n) { maxLU = n; }

  protected:
    explicit WWNInformationConverter(WWNInformation *record) : info(record) {}

    // Ports of the class on a page of pagePorts ports per controller.
    virtual int portsOf(int pagePorts) const = 0;
    // Whether port (c, p) is written.
    virtual bool writes(int c, int p) const = 0;

    int maxLU = 0;
    WWNInformation *info;
    UnitCondition *condition = nullptr;
};

class WWNInformationConverterQV600 : public WWNInformationConverter {
  public:
    explicit WWNInformationConverterQV600(WWNInformation *record)
        : WWNInformationConverter(record) {}

  protected:
    int portsOf(int pagePorts) const override;
    bool writes(int, int) const override { return true; }
};

class WWNInformationConverterQV600H : public WWNInformationConverterQV600 {
  public:
    explicit WWNInformationConverterQV600H(WWNInformation *record)
        : WWNInformationConverterQV600(record) {}
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    int portsOf(int pagePorts) const override;
    bool writes(int c, int p) const override;
};

#endif
