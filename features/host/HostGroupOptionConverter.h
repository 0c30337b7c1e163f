// The options of every host group (or iSCSI target) of every port, read into
// or written from an HGOption record through page 3E/18, or page 3E/94 on a
// QV700 with the extended login function.
//
//   class                               ports walked        groups per port
//   HostGroupOptionConverterQV600       0-1                 128
//   HostGroupOptionConverterQV600H      0 to max port - 1   128
//   HostGroupOptionConverterQV700       0 to max port - 1   setMaxHG (<= 128)
//   HostGroupOptionConverterQV700H      as QV700            as QV700
//   HostGroupOptionConverterQV700Ex     0 to max port - 1   read: the page's count of the port;
//     (3E/94; controllers up to getMaxCTL)                  write: by port kind (<= 255)
//
// Controllers 0 and 1 are walked (QV700Ex: those of the unit), ports no
// further than the page's table. Writes skip the ports the unit condition
// does not show usable (QV600H, QV700 classes) and, on QV700, the port kinds
// restrained; a value refused anywhere fails the write, so nothing is sent.
// No security test is made; security and hg_tg_max_count are never written.
//
// Other subsystems build these converters directly: the names, modes (1 read,
// 2 write) and the restraint members are their contract.
#ifndef BRELMOX_FEATURES_HOST_HOSTGROUPOPTIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_HOSTGROUPOPTIONCONVERTER_H

#include "brelmox/host.h"
#include "brelmox/status.h"
#include "features/host/HGOptionAccess.h"

class Unit;

class HostGroupOptionConverter : public hostoption::OptionPageConverter {
  public:
    static constexpr int kModeRead = 1;
    static constexpr int kModeWrite = 2;

    // QV700: the QV700Ex class when the unit has the extended login function,
    // else QV700H or QV700 by variant; other models QV600H or QV600. Then
    // setUnit(unit) and setUnitCondition(condition); on QV700 also
    // setMaxPort(getMaxPort()) and setMaxHG(getMaxHGCount()). The caller
    // deletes the converter; MemoryAllocationError when allocation fails.
    static HostGroupOptionConverter *create(Unit *unit, HGOption *info, int mode,
                                            UnitCondition *condition);

    // Zeroes the record, sets the valid indexes (QV700 classes) and fills
    // every walked port and group.
    int paramToStruct(ParamPG **pages) override;
    // Writes every walked group of every port not skipped.
    int structToParam(ParamPG **pages) override;

    // The base keeps no condition; the QV600H and QV700 classes keep it.
    virtual void setUnitCondition(UnitCondition *condition);
    // QV700 classes: later writes leave fibre-channel (iSCSI) ports alone.
    virtual void restraintFibrePort() {}
    virtual void restraintiSCSIPort() {}

    void setMaxPort(int n) { portCount = n; }
    void setMaxHG(int n) { maxHG = n; }
    int getMode() const { return mode; }
    int getMaxHG() const { return maxHG; }

  protected:
    HostGroupOptionConverter(HGOption *record, int m) : info(record), mode(m) {}

    // Ports walked per controller, before the page's table bounds them.
    virtual int portsWalked() const { return 2; }
    // Whether port (c, p) is written.
    virtual bool writesPort(int c, int p) const;
    // Groups written on port (c, p), before the page bounds them.
    virtual int groupsWritten(int c, int p) const;
    virtual unsigned int writeMask() const;
    virtual bool withIdentifiers() const;
    // The valid indexes of the record (QV700 classes).
    virtual void fillIndexes() {}

    HGOption *info;
    int mode;
    UnitCondition *condition = nullptr;
    int maxHG = 128;

    // Writes every group of every walked port (ctls controllers) that
    // writesPort accepts, groupsWritten per port but no more than groupCap;
    // the first failing group's code.
    template <class Page>
    int writeAll(Page &page, int ctls, int groupCap, unsigned int mask, bool ids) const;

  private:
    int withRecord(ParamPG **pages) const;
};

class HostGroupOptionConverterQV600 : public HostGroupOptionConverter {
  public:
    HostGroupOptionConverterQV600(HGOption *record, int m) : HostGroupOptionConverter(record, m) {}
};

class HostGroupOptionConverterQV600H : public HostGroupOptionConverterQV600 {
  public:
    HostGroupOptionConverterQV600H(HGOption *record, int m)
        : HostGroupOptionConverterQV600(record, m) {}
    void setUnitCondition(UnitCondition *c) override { condition = c; }

  protected:
    int portsWalked() const override { return portCount; }
    bool writesPort(int c, int p) const override;
};

class HostGroupOptionConverterQV700 : public HostGroupOptionConverterQV600 {
  public:
    HostGroupOptionConverterQV700(HGOption *record, int m)
        : HostGroupOptionConverterQV600(record, m) {}
    // A new converter whose mask and revision flag follow
    // Unit::versionCompare("x712/Axx").
    static HostGroupOptionConverterQV700 *create(Unit *unit, HGOption *info, int mode);

    void setUnitCondition(UnitCondition *c) override { condition = c; }
    void restraintFibrePort() override { fibrePorts = false; }
    void restraintiSCSIPort() override { iSCSIPorts = false; }
    // support_index {0xF, {0, 0x1DF1074E}, 0x20000000}; valid_index the same
    // but option2[1] 0x0DF1074E, with 0x10000000 from "x712/Axx".
    void setValidIndex(HGOption *record) const;

    unsigned int getWriteMask() const { return mask; }
    bool writesFibrePorts() const { return fibrePorts; }
    bool writesiSCSIPorts() const { return iSCSIPorts; }

  protected:
    int portsWalked() const override { return portCount; }
    bool writesPort(int c, int p) const override;
    int groupsWritten(int c, int p) const override;
    unsigned int writeMask() const override { return mask; }
    bool withIdentifiers() const override { return true; }
    void fillIndexes() override { setValidIndex(info); }
    void setByRevision(Unit *unit);

    unsigned int mask = 0x0DFD9FCE;
    bool newRevision = false;
    bool fibrePorts = true;
    bool iSCSIPorts = true;
};

class HostGroupOptionConverterQV700H : public HostGroupOptionConverterQV700 {
  public:
    HostGroupOptionConverterQV700H(HGOption *record, int m)
        : HostGroupOptionConverterQV700(record, m) {}
    static HostGroupOptionConverterQV700H *create(Unit *unit, HGOption *info, int mode);
};

// Page 3E/94; serves device types 0, 1, 2 and 4 only (else 0xFFFE, the record
// left as it was).
class HostGroupOptionConverterQV700Ex : public HostGroupOptionConverterQV700 {
  public:
    HostGroupOptionConverterQV700Ex(HGOption *record, int m)
        : HostGroupOptionConverterQV700(record, m) {
        mask = 0x1DFD9FCE;
    }
    static HostGroupOptionConverterQV700Ex *create(Unit *unit, HGOption *info, int mode);

    int getExtCode(int) override { return 0x94; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  protected:
    // Fibre channel: the unit's host groups; other kinds: its iSCSI target slots.
    int groupsWritten(int c, int p) const override;
    // Controllers walked: the unit's, at most 2.
    int controllers() const;
};

#endif
