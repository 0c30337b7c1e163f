// The LAN settings that the import of a "LAN parameter list." file changes on
// a QV700 array in one write of page 3E/76: the record the importer fills and
// the converters that read the array's current values into it and write the
// file's values back (after the TCP-connection check of QVUserLANPortParser
// when the array reports its connections).
//
// The importer's road:
//
//   std::unique_ptr<ConstituteOnLANInformationConverter> r(
//       ConstituteOnLANInformationConverter::create(unit, &lan, 1));
//   rc = unit->modeSense(r.get(), -1);               // the current values
//   ... the file's values into lan ...
//   std::unique_ptr<ConstituteOnLANInformationConverter> w(
//       ConstituteOnLANInformationConverter::create(unit, &lan, 2));
//   w->setLogoutInstruction(logout);
//   rc = unit->modeSelect(w.get(), -1);
#ifndef BRELMOX_FEATURES_ADMIN_CONSTITUTEONLANINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_CONSTITUTEONLANINFORMATIONCONVERTER_H

#include "core/param/StructConverter.h"
#include "features/admin/LanAddressField.h"

class Unit;
class ModeParam3E76;

// One controller's user LAN (56 bytes). Addresses are dotted texts, read
// within their 16 bytes. Link modes: 0 auto, 0x80 100 Mbit/s full duplex,
// 0xC0 100 Mbit/s half duplex, 0x90 10 Mbit/s full duplex, 0xD0 10 Mbit/s
// half duplex.
struct ConstituteOnLANInformationCtl {
    int dhcp_mode;                           // the array's DHCP mode (1 on)
    char current_ip[kLanAddressField];       // read: in use; write: to apply
    char current_subnet[kLanAddressField];   // as above
    char current_gateway[kLanAddressField];  // as above
    int trans_mode;                          // link mode to apply
};

// The importer's record (132 bytes).
struct ConstituteOnLANInformation {
    ConstituteOnLANInformationCtl ctl_lan[2];
    // Read: controller 0's maintenance address; write: the one to apply.
    char current_mainte_ip[kLanAddressField];
    // The maintenance-port IP automatic change mode (1 on); not read.
    int auto_change_mode;
};

class ConstituteOnLANInformationConverter : public StructConverter {
  public:
    static constexpr int kModeRead = 1;
    static constexpr int kModeWrite = 2;

    // QV700 only: ConstituteOnLANInformationConverterQV700_tcp for a write
    // (mode 2) when the array reports its TCP connections
    // (revCheck_TCPPortInfo), else ConstituteOnLANInformationConverterQV700;
    // any other model (or no unit) makes none: MemoryAllocationError. The
    // converter is bound to the unit; the record stays the caller's; the
    // caller deletes the converter.
    static ConstituteOnLANInformationConverter *create(Unit *unit, ConstituteOnLANInformation *info,
                                                       int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x76; }
    int getLUN(int) override { return 0; }
    // 1 on the MODE SELECT when the logout-instruction word is 1, else 0.
    int getProper_6(int i, unsigned int m) override;

    // The logout instruction sent with the write (0 at construction).
    void setLogoutInstruction(unsigned int value) { logout = value; }
    unsigned int getLogoutInstruction() const { return logout; }

  protected:
    explicit ConstituteOnLANInformationConverter(ConstituteOnLANInformation *record)
        : info(record) {}

    ConstituteOnLANInformation *info;
    unsigned int logout = 0;
};

class ConstituteOnLANInformationConverterQV700 : public ConstituteOnLANInformationConverter {
  public:
    explicit ConstituteOnLANInformationConverterQV700(ConstituteOnLANInformation *record)
        : ConstituteOnLANInformationConverter(record) {}

    // The record cleared; per controller below Unit::getMaxCTL the DHCP
    // mode, the current address, mask and gateway and, with the link-mode
    // gate, the link mode to apply; controller 0's maintenance address.
    int paramToStruct(ParamPG **pages) override;
    // Per controller: the addresses when the page's DHCP mode is 0, the link
    // mode with its gate; the change mode; with change mode 0 the maintenance
    // address. 1408, 1409, 1410 for a text that is no address; 258 for a link
    // mode or change mode a byte cannot hold.
    int structToParam(ParamPG **pages) override;

  protected:
    int writeQV700(ModeParam3E76 *page);
};

class ConstituteOnLANInformationConverterQV700_tcp
    : public ConstituteOnLANInformationConverterQV700 {
  public:
    explicit ConstituteOnLANInformationConverterQV700_tcp(ConstituteOnLANInformation *record)
        : ConstituteOnLANInformationConverterQV700(record) {}

    // Pages 3E/76 and 3E/77 are read; only 3E/76 is written.
    int getPGCount() override { return 2; }
    int getExtCode(int i) override;
    int getPGCount_Select() override { return 1; }

    // A write-only converter: 0xFFFE.
    int paramToStruct(ParamPG **pages) override;
    // The port check (QVUserLANPortParser) first; the QV700 write only when
    // it passes, else its code (nothing is sent).
    int structToParam(ParamPG **pages) override;
};

#endif
