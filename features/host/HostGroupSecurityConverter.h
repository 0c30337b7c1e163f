// The host-group security switch of every port: read into, or written from,
// an HGSecyrityInformation record by a read-modify-write of page 3E/81 (QV600
// family) or 3E/83 (QV700 family). A write also gives back the switches the
// array had before it. Ports from the unit's port count on (and beyond the
// page's ports per controller) are neither read nor written.
#ifndef BRELMOX_FEATURES_HOST_HOSTGROUPSECURITYCONVERTER_H
#define BRELMOX_FEATURES_HOST_HOSTGROUPSECURITYCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;

class HostGroupSecurityConverter : public StructConverter {
  public:
    static constexpr int kRead = 1;   // Unit::modeSense: settings filled
    static constexpr int kWrite = 2;  // Unit::modeSelect: settings written, previous filled

    // QV700 family: HostGroupSecurityConverterQV700H on a QV700H, else
    // HostGroupSecurityConverterQV700; every other model (and no unit)
    // HostGroupSecurityConverterQV600. The port count is the unit's. The
    // records stay the caller's; the caller deletes the converter.
    // MemoryAllocationError when allocation fails.
    static HostGroupSecurityConverter *create(Unit *unit, HGSecyrityInformation *settings,
                                              HGSecyrityInformation *previous, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getLUN(int) override { return 0; }

    // Read: the settings record zeroed, then the switch of every walked
    // (controller, port).
    int paramToStruct(ParamPG **pages) override;
    // Write, controller 0 then 1, port by port: the page's switch into the
    // previous record (when given), then the settings' switch into the page;
    // a failing setter ends the walk with its code (nothing is written).
    int structToParam(ParamPG **pages) override;

    void setMaxPort(int n) { portCount = n; }
    int getMode() const { return mode; }

  protected:
    HostGroupSecurityConverter(HGSecyrityInformation *settings, HGSecyrityInformation *previous,
                               int mode)
        : settings(settings), previous(previous), mode(mode) {}

    // The page's ports per controller (-1: not this class's page), and its
    // switch of (c, p) read and written.
    virtual int pagePorts(ParamPG *page) const = 0;
    virtual int getSwitch(ParamPG *page, int c, int p) const = 0;
    virtual int setSwitch(ParamPG *page, int c, int p, int value) const = 0;

    HGSecyrityInformation *settings;
    HGSecyrityInformation *previous;
    int mode;

  private:
    // Ports walked per controller on this page; -1 when the page is not one
    // of this class.
    int walkedPorts(ParamPG *page) const;
};

// Page 3E/81 (ModeParam3E81QV600 and QV600H): getHGSecurity / setHGSecurity.
class HostGroupSecurityConverterQV600 : public HostGroupSecurityConverter {
  public:
    HostGroupSecurityConverterQV600(HGSecyrityInformation *settings,
                                    HGSecyrityInformation *previous, int mode)
        : HostGroupSecurityConverter(settings, previous, mode) {}
    int getExtCode(int) override { return 0x81; }

  protected:
    int pagePorts(ParamPG *page) const override;
    int getSwitch(ParamPG *page, int c, int p) const override;
    int setSwitch(ParamPG *page, int c, int p, int value) const override;
};

// Page 3E/83 (ModeParam3E83QV700 and QV700H): getSecurityAccessGuard /
// setSecurityAccessGuard.
class HostGroupSecurityConverterQV700 : public HostGroupSecurityConverter {
  public:
    HostGroupSecurityConverterQV700(HGSecyrityInformation *settings,
                                    HGSecyrityInformation *previous, int mode)
        : HostGroupSecurityConverter(settings, previous, mode) {}
    int getExtCode(int) override { return 0x83; }

  protected:
    int pagePorts(ParamPG *page) const override;
    int getSwitch(ParamPG *page, int c, int p) const override;
    int setSwitch(ParamPG *page, int c, int p, int value) const override;
};

class HostGroupSecurityConverterQV700H : public HostGroupSecurityConverterQV700 {
  public:
    HostGroupSecurityConverterQV700H(HGSecyrityInformation *settings,
                                     HGSecyrityInformation *previous, int mode)
        : HostGroupSecurityConverterQV700(settings, previous, mode) {}
};

#endif
