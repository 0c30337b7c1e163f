// Page 3E subpage B1, the LAN of the NAS node controllers of a QV700 array
// (group 2, read and written): per NNC n (0-3) the settings in use (at
// 16 + 80n) and the settings to apply (at 56 + 80n): IPv4 address and subnet
// mask (32-bit, first octet most significant), MTU and negotiation mode, the
// link status, and a mask of the NNCs whose settings a write applies. No
// checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB1_H
#define BRELMOX_PAGES_MODEPARAM3EB1_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3EB1_FIELDS(X)                                                                  \
    X(valid) X(currentIPAddress) X(currentSubnet) X(currentMTU) X(currentNegotiation)            \
    X(currentStatus) X(settingIPAddress) X(settingSubnet) X(settingMTU) X(settingNegotiation)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3EB1Field, MODEPARAM3EB1_FIELDS);
using ModeParam3EB1Layout = PageLayout<ModeParam3EB1Field>;

class ModeParam3EB1 : public LayoutPage<ModeParam2, ModeParam3EB1Layout> {
  public:
    // A unit of model type 4 (any device type): ModeParam3EB1QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB1 *createModeParam3EB1(Bytes *data, const char *revision, Unit *unit);

    // Write-only: 0x80 NNC 0, 0x40 NNC 1, 0x20 NNC 2, 0x10 NNC 3.
    int setValid(int mask) { return setNum(F::valid, mask); }
    int getCurrentIPAddress(int n) const { return num(F::currentIPAddress, n); }
    int getCurrentSubnet(int n) const { return num(F::currentSubnet, n); }
    int getCurrentMTU(int n) const { return num(F::currentMTU, n); }
    int getCurrentNegotiation(int n) const { return num(F::currentNegotiation, n); }
    int getCurrentStatus(int n) const { return num(F::currentStatus, n); }
    int getSettingIPAddress(int n) const { return num(F::settingIPAddress, n); }
    int setSettingIPAddress(int n, unsigned long a) { return setWord(F::settingIPAddress, n, a); }
    int getSettingSubnet(int n) const { return num(F::settingSubnet, n); }
    int setSettingSubnet(int n, unsigned long m) { return setWord(F::settingSubnet, n, m); }
    int getSettingMTU(int n) const { return num(F::settingMTU, n); }
    int setSettingMTU(int n, int mtu) { return setNum(F::settingMTU, mtu, n); }
    int getSettingNegotiation(int n) const { return num(F::settingNegotiation, n); }
    int setSettingNegotiation(int n, int v) { return setNum(F::settingNegotiation, v, n); }
    // 80n + 16 and 80n + 56: the offsets of NNC n's two setting groups.
    static int getIndex(int n);
    static int getSettingIndex(int n);

  protected:
    ModeParam3EB1(Bytes *data, const char *revision, const ModeParam3EB1Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    int setWord(F f, int n, unsigned long v) {
        return setNum(f, static_cast<int>(static_cast<unsigned int>(v)), n);
    }
};

class ModeParam3EB1QV700 : public ModeParam3EB1 {
  public:
    ModeParam3EB1QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EB1QV700 *createModeParam3EB1QV700(Bytes *data, const char *revision);
};

#endif
