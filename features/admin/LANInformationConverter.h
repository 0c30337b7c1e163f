// The controllers' LAN settings: one controller's IPv4 settings, MAC
// address and model-specific LAN switches in page 3B (LANInformation), and
// both controllers' settings in page 3E/6A of a QV700 (LANInformationEx),
// with the checks a LAN write runs before anything is sent.
#ifndef BRELMOX_FEATURES_ADMIN_LANINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_LANINFORMATIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3B;
class ModeParam3E6A;

// The FD-backup flag word of a LAN converter: 0x80 for a non-zero mode.
int lanModeFlag(int mode);

// RE500: page 3B of the current controller. A read fills the address texts,
// the MAC address, dhcp (0 or 2) and lan_connect and leaves every other
// field as the caller passed it. A write sets the three addresses (258 for
// the first one the page refuses, nothing more written), then lan_connect
// (on only when 1), dhcp and the FD-backup flag of the mode, and returns 0.
class LANInformationConverter : public SingleStructConverter {
  public:
    // The record stays the caller's; mode non-zero sets the FD-backup flag
    // on a write.
    LANInformationConverter(LANInformation *record, int mode)
        : SingleStructConverter(0x3B, 0), info(record), flag(lanModeFlag(mode)) {}

    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

    int getFlag() const { return flag; }

  private:
    LANInformation *info;
    int flag;
};

// The QV600 family and QV700: page 3B (group 1, LUN 0) of the current
// controller.
class LANInformationConverterEx : public StructConverter {
  public:
    // Model type 3: LANInformationConverterQV600; 4:
    // LANInformationConverterQV700old; any other model has no converter
    // (MemoryAllocationError). The record stays the caller's; the caller
    // deletes the converter.
    static LANInformationConverterEx *create(Unit *unit, LANInformation *info, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3B; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

    int getFlag() const { return flag; }

  protected:
    LANInformationConverterEx(LANInformation *record, int mode)
        : info(record), flag(lanModeFlag(mode)) {}

    // The read every layout starts with: checks the record and the page,
    // clears the record and fills what both layouts hold.
    int readCommon(ParamPG **pages);

    LANInformation *info;
    int flag;  // kept for the family; only the RE500 page carries the flag
};

// QV600 family. A read clears the record and fills the address texts, the
// MAC address and dhcp (0 or 2). A write sets the three addresses (258 for
// the first one the page refuses) and then dhcp, whose result is the result.
class LANInformationConverterQV600 : public LANInformationConverterEx {
  public:
    LANInformationConverterQV600(LANInformation *record, int mode)
        : LANInformationConverterEx(record, mode) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// QV700 (page 3B in its QV700 layout). A read clears the record and fills
// the address texts, the MAC address, dhcp, mainte_ip_change_mode_new (with
// the newer change-mode function) and negotiation (with online link-mode
// change); mainte_ip_change_mode is never read. A write sets the three
// addresses and dhcp (the first failing setter's code ends it), then the
// change mode (mainte_ip_change_mode_new with the newer function, else
// mainte_ip_change_mode with the older one, else none) and, with online
// link-mode change, negotiation, whose result is the result.
class LANInformationConverterQV700old : public LANInformationConverterEx {
  public:
    LANInformationConverterQV700old(LANInformation *record, int mode)
        : LANInformationConverterEx(record, mode) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// Both controllers' LAN settings in page 3E/6A (group 2, LUN 0).
class LANInformationConverterEx2 : public StructConverter {
  public:
    // Always a LANInformationConverterQV700. The record stays the caller's;
    // the caller deletes the converter. MemoryAllocationError when
    // allocation fails.
    static LANInformationConverterEx2 *create(Unit *unit, LANInformationEx *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x6A; }
    int getLUN(int) override { return 0; }

  protected:
    explicit LANInformationConverterEx2(LANInformationEx *record) : info(record) {}

    LANInformationEx *info;
};

// QV700, controller 0 and, on a dual-controller unit, controller 1. A read
// clears the record and fills each controller's addresses, MAC address,
// dhcp (0 or 1), duplex_type and link_speed (page 0 automatic 0x80, 10
// Mbit/s 0, 100 Mbit/s 1); any other page speed is stored as it is, logged,
// and the read returns 0xFFFE after filling the rest. A write sets the
// addresses, dhcp, the transfer way and the speed (link_speed 1 100, 0 10,
// 0x80 0; any other value 258 with its API-log line); the first failure ends
// it with its code.
class LANInformationConverterQV700 : public LANInformationConverterEx2 {
  public:
    explicit LANInformationConverterQV700(LANInformationEx *record)
        : LANInformationConverterEx2(record) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    int controllers() const;
};

// The field checks of a LAN write, in this order, each failure with its
// API-log line: dhcp not 0 or 2 (258 "Invalid Parameter(dhcp = %d)"), then
// the address (1408), the subnet mask (1409) and the gateway (1410), each
// read within its 16 bytes. 0 when all pass.
int checkLanInfoParam_old(const LANInformation *info);
// The checks that depend on the microprogram's functions: with the newer
// change-mode function mainte_ip_change_mode_new, else with the older one
// mainte_ip_change_mode, must be 0 or 1; then, with online link-mode change,
// negotiation must be one of the five link modes. 258 with its API-log line,
// else 0. On RE500 and the QV600 family none of these functions exists.
int checkLanInfoParam_functionrevision(Unit *unit, const LANInformation *info);

#endif
