// Page 3E subpage 76, the LAN configuration of a QV700 array (group 2, read
// and written): per controller the current and requested IPv4 address,
// subnet mask and gateway (where page 3E/75 has them), the current and
// requested link speed and duplex (codes as on 3E/75), the maintenance-port
// address per controller, the maintenance-port address to set and the
// maintenance-port IP change mode (at 10 here, 100 on 3E/75). Addresses are
// 32-bit numbers, first octet most significant. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E76_H
#define BRELMOX_PAGES_MODEPARAM3E76_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E76_FIELDS(X)                                                                  \
    X(dhcpMode) X(mainteIPchangeMode) X(currentIPAaddress) X(currentSubnet) X(currentGateway)    \
    X(currentTransMode) X(currentMainteIPAaddress) X(setIPAaddress) X(setSubnet) X(setGateway)   \
    X(setTransMode) X(setMainteIPAaddress)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E76Field, MODEPARAM3E76_FIELDS);
using ModeParam3E76Layout = PageLayout<ModeParam3E76Field>;

class ModeParam3E76 : public LayoutPage<ModeParam2, ModeParam3E76Layout> {
  public:
    // A unit of model type 4: ModeParam3E76QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3E76 *createModeParam3E76(Bytes *data, const char *revision, Unit *unit);

    // Controller c (0 or 1). 32-bit setters store the low 32 bits.
    int getDHCPMode(int c) const { return num(F::dhcpMode, c); }
    int setMainteIPchangeMode(int v) { return setNum(F::mainteIPchangeMode, v); }  // write-only
    int getCurrentIPAaddress(int c) const { return num(F::currentIPAaddress, c); }
    int getCurrentSubnet(int c) const { return num(F::currentSubnet, c); }
    int getCurrentGateway(int c) const { return num(F::currentGateway, c); }
    int getCurrentTransMode(int c) const { return num(F::currentTransMode, c); }
    int getCurrentMainteIPAaddress(int c) const { return num(F::currentMainteIPAaddress, c); }
    // Write-only requested addresses.
    int setSetIPAaddress(int c, unsigned long addr) { return setWord(F::setIPAaddress, c, addr); }
    int setSetSubnet(int c, unsigned long addr) { return setWord(F::setSubnet, c, addr); }
    int setSetGateway(int c, unsigned long addr) { return setWord(F::setGateway, c, addr); }
    int getSetTransMode(int c) const { return num(F::setTransMode, c); }
    int setSetTransMode(int c, int v) { return setNum(F::setTransMode, v, c); }
    int setSetMainteIPAaddress(unsigned long addr) {
        return setWord(F::setMainteIPAaddress, 0, addr);
    }
    // 12c: the offset of controller c's addresses.
    static int getIndex(int c);

  protected:
    ModeParam3E76(Bytes *data, const char *revision, const ModeParam3E76Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    int setWord(F f, int c, unsigned long v) {
        return setNum(f, static_cast<int>(static_cast<unsigned int>(v)), c);
    }
};

class ModeParam3E76QV700 : public ModeParam3E76 {
  public:
    ModeParam3E76QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E76QV700 *createModeParam3E76QV700(Bytes *data, const char *revision);
};

#endif
