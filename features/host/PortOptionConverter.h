// The port options of an array (page 3E/18): per port the reset/LIP mode word
// and, on QV600 arrays, the port-common-option word, read into or written from
// a PortOption record.
//
//   class                       ports walked        common option     valid indexes
//   PortOptionConverterQV600    0-1                 from "0651/M"     0
//   PortOptionConverterQV600H   0 to max port - 1   always            0
//   PortOptionConverterQV700    0 to max port - 1   never             0xE000 and 0
//   PortOptionConverterQV700H   as QV700            never             as QV700
//
// Controllers 0 and 1 are walked, ports no further than the page's table. A
// write replaces the LIP word by lip_mode AND 0xE000 and the common word by
// port_common_opt AND 0x80000000; it skips the ports the unit condition does
// not show usable (QV600H, QV700 classes) and, on QV700, the port kinds
// restrained.
//
// PortOptionFileConverterQV600 / QV700 carry the port options and the
// host-group options of the configuration files through one read or write
// of page 3E/18.
#ifndef BRELMOX_FEATURES_HOST_PORTOPTIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_PORTOPTIONCONVERTER_H

#include "brelmox/host.h"
#include "brelmox/status.h"
#include "features/host/HGOptionAccess.h"

class Unit;
class ModeParam3E18QV600;

class PortOptionConverter : public hostoption::OptionPageConverter {
  public:
    // QV700: PortOptionConverterQV700H or QV700 by variant; other models
    // QV600H or QV600. Then setUnit(unit) and setUnitCondition(condition). The
    // caller deletes the converter; MemoryAllocationError when allocation fails.
    static PortOptionConverter *create(Unit *unit, PortOption *info, UnitCondition *condition);

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    // The base and QV600 classes keep no condition; QV600H and QV700 keep it.
    virtual void setUnitCondition(UnitCondition *condition);
    // QV700 classes: later writes leave fibre-channel (iSCSI) ports alone.
    virtual void restraintFibrePort() {}
    virtual void restraintiSCSIPort() {}

  protected:
    explicit PortOptionConverter(PortOption *record) : info(record) {}

    virtual int portsWalked() const { return 2; }
    virtual bool withCommonOption() const = 0;
    virtual bool writesPort(int, int) const { return true; }
    virtual void fillIndexes() {}

    PortOption *info;
    UnitCondition *condition = nullptr;
};

class PortOptionConverterQV600 : public PortOptionConverter {
  public:
    explicit PortOptionConverterQV600(PortOption *record) : PortOptionConverter(record) {}

  protected:
    // From revision "0651/M" (the revision taken at setUnit).
    bool withCommonOption() const override;
};

class PortOptionConverterQV600H : public PortOptionConverterQV600 {
  public:
    explicit PortOptionConverterQV600H(PortOption *record) : PortOptionConverterQV600(record) {}
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    int portsWalked() const override { return portCount; }
    bool withCommonOption() const override { return true; }
    bool writesPort(int c, int p) const override;
};

class PortOptionConverterQV700 : public PortOptionConverterQV600 {
  public:
    explicit PortOptionConverterQV700(PortOption *record) : PortOptionConverterQV600(record) {}
    void setUnitCondition(UnitCondition *c) override { condition = c; }
    void restraintFibrePort() override { fibrePorts = false; }
    void restraintiSCSIPort() override { iSCSIPorts = false; }
    // Both indexes {lip_mode 0xE000, port_common_opt 0}.
    void setValidIndex(PortOption *record) const;

    bool writesFibrePorts() const { return fibrePorts; }
    bool writesiSCSIPorts() const { return iSCSIPorts; }

  protected:
    int portsWalked() const override { return portCount; }
    bool withCommonOption() const override { return false; }
    bool writesPort(int c, int p) const override;
    void fillIndexes() override { setValidIndex(info); }

    bool fibrePorts = true;
    bool iSCSIPorts = true;
};

class PortOptionConverterQV700H : public PortOptionConverterQV700 {
  public:
    explicit PortOptionConverterQV700H(PortOption *record) : PortOptionConverterQV700(record) {}
};

// One read or write of page 3E/18 for the port options and the host-group
// options of the configuration files: the port-option part, then the
// host-group-option part on the same page object.
class PortOptionFileConverterQV600 : public hostoption::OptionPageConverter {
  public:
    // Model type 4: PortOptionFileConverterQV700::create; otherwise a new
    // PortOptionFileConverterQV600. Then setUnitCondition(condition). mode
    // (1 read, 2 write) goes to the host-group-option part.
    static PortOptionFileConverterQV600 *create(Unit *unit, PortOption *portOption,
                                                HGOption *hgOption, int mode,
                                                UnitCondition *condition);

    // The two parts' reads; the second only when the first gave 0. 0xFFFE
    // when the unit keeps its host-group options in page 3E/94, which this
    // converter does not read.
    int paramToStruct(ParamPG **pages) override;
    // The two parts' writes, likewise.
    int structToParam(ParamPG **pages) override;

    void setUnitCondition(UnitCondition *c) { condition = c; }
    // parts[0] the port-option converter, parts[1] the host-group-option
    // converter of the unit; returns 2.
    int createConverter(StructConverter **parts);
    // Deletes the first n parts present and clears their slots; 0.
    int freeConverter(int n, StructConverter **parts);

    int getMode() const { return mode; }

  protected:
    PortOptionFileConverterQV600(PortOption *portOption, HGOption *hgOption, int m)
        : mode(m), portInfo(portOption), hgInfo(hgOption) {}

    // Called on the two parts before they write (the QV700 restraints).
    virtual void restrain(StructConverter *, StructConverter *) {}

    int mode;
    PortOption *portInfo;
    HGOption *hgInfo;
    UnitCondition *condition = nullptr;

  private:
    int runParts(ParamPG **pages, bool write);
};

class PortOptionFileConverterQV700 : public PortOptionFileConverterQV600 {
  public:
    static PortOptionFileConverterQV700 *create(Unit *unit, PortOption *portOption,
                                                HGOption *hgOption, int mode,
                                                UnitCondition *condition);

    void restraintFibrePort_PortOption() { portFibre = false; }
    void restraintiSCSIPort_PortOption() { portiSCSI = false; }
    void restraintFibrePort_HostGroupOption() { hgFibre = false; }
    void restraintiSCSIPort_HostGroupOption() { hgiSCSI = false; }

  protected:
    PortOptionFileConverterQV700(PortOption *portOption, HGOption *hgOption, int m)
        : PortOptionFileConverterQV600(portOption, hgOption, m) {}

    void restrain(StructConverter *portPart, StructConverter *hgPart) override;

    bool portFibre = true;
    bool portiSCSI = true;
    bool hgFibre = true;
    bool hgiSCSI = true;
};

#endif
