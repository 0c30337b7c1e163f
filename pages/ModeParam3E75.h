// Page 3E subpage 75, the user LAN settings per controller (group 2, read and
// written): current and requested IPv4 address, subnet mask and gateway as
// 32-bit numbers (first octet most significant), the result of the last
// setting, and on QV700 the DHCP mode, the current and requested link speed
// and duplex, the maintenance-port IP automatic change mode and the last LAN
// set mode. Controller c's addresses lie at 16 + 12c (current) and 64 + 12c
// (requested). No checksum.
//
// Link speed and duplex codes: 0 automatic, 0x80 100 Mbit/s full, 0xC0
// 100 Mbit/s half, 0x90 10 Mbit/s full, 0xD0 10 Mbit/s half.
//
// ModeParam3E75QV600 (QV600) and ModeParam3E75QV700 (QV700, derived from it)
// share the address fields; the QV700 fields read -1 (and are not written) on
// the QV600 layout.
#ifndef BRELMOX_PAGES_MODEPARAM3E75_H
#define BRELMOX_PAGES_MODEPARAM3E75_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E75_FIELDS(X)                                                                  \
    X(currentIPAaddress) X(currentSubnet) X(currentGateway) X(setIPAaddress) X(setSubnet)        \
    X(setGateway) X(settingResult) X(dhcpMode) X(transMode) X(setTransMode)                      \
    X(mainteIPchangeMode) X(lastSetMode)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E75Field, MODEPARAM3E75_FIELDS);
using ModeParam3E75Layout = PageLayout<ModeParam3E75Field>;

class ModeParam3E75 : public LayoutPage<ModeParam2, ModeParam3E75Layout> {
  public:
    // Model type 3 (the unit's): ModeParam3E75QV600; model type 4:
    // ModeParam3E75QV700; any other (or no unit): MemoryAllocationError, the
    // data left with the caller. The device type is not looked at.
    static ModeParam3E75 *createModeParam3E75(Bytes *data, const char *revision, Unit *unit);

    // Controller c (0 or 1); 32-bit values, setters store the low 32 bits.
    int getCurrentIPAaddress(int c) const { return num(F::currentIPAaddress, c); }
    int getCurrentSubnet(int c) const { return num(F::currentSubnet, c); }
    int getCurrentGateway(int c) const { return num(F::currentGateway, c); }
    int getSetIPAaddress(int c) const { return num(F::setIPAaddress, c); }
    int setSetIPAaddress(int c, unsigned long addr) { return setWord(F::setIPAaddress, c, addr); }
    int getSetSubnet(int c) const { return num(F::setSubnet, c); }
    int setSetSubnet(int c, unsigned long addr) { return setWord(F::setSubnet, c, addr); }
    int getSetGateway(int c) const { return num(F::setGateway, c); }
    int setSetGateway(int c, unsigned long addr) { return setWord(F::setGateway, c, addr); }
    int getSettingResult(int c) const { return num(F::settingResult, c); }

    // ---- QV700 ----
    int getDHCPMode(int c) const { return num(F::dhcpMode, c); }
    int getTransMode(int c) const { return num(F::transMode, c); }
    int getSetTransMode(int c) const { return num(F::setTransMode, c); }
    int setSetTransMode(int c, int v) { return setNum(F::setTransMode, v, c); }
    int getMainteIPchangeMode() const { return num(F::mainteIPchangeMode); }
    int setMainteIPchangeMode(int v) { return setNum(F::mainteIPchangeMode, v); }
    int getLastSetMode() const { return num(F::lastSetMode); }

    // 12c: the offset of controller c's addresses.
    static int getIndex(int c);

  protected:
    ModeParam3E75(Bytes *data, const char *revision, const ModeParam3E75Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    int setWord(F f, int c, unsigned long v) {
        return setNum(f, static_cast<int>(static_cast<unsigned int>(v)), c);
    }
};

class ModeParam3E75QV600 : public ModeParam3E75 {
  public:
    ModeParam3E75QV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E75QV600 *createModeParam3E75QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E75QV600(Bytes *data, const char *revision, const ModeParam3E75Layout &l)
        : ModeParam3E75(data, revision, l) {}
};

class ModeParam3E75QV700 : public ModeParam3E75QV600 {
  public:
    ModeParam3E75QV700(Bytes *data, const char *revision);
    static ModeParam3E75QV700 *createModeParam3E75QV700(Bytes *data, const char *revision);
};

#endif
