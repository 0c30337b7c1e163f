// Page 3E subpage 04, the controller parameters (group 2, checksummed):
// controller flags, the host ports with their configuration byte, transfer
// rates, target-ID bitmap and target-ID/LUN mapping tables, the controller
// name, the LAN address settings, the per-port option words, the Ethernet
// address and the host-interface board kinds. Subpage 04 is controller 0,
// subpage 05 controller 1; 0A and 0B are the export copies. The dispatch
// builds all four through createModeParam3E04.
//
// Three classes, one per layout: ModeParam3E04 (every revision family other
// than 5 and 6; QV700 units get it too), ModeParam3E04RE500 and
// ModeParam3E04QV600. A model layout is the base layout with the lines of
// its own table replaced: an accessor the model does not redefine works on
// the base offsets, as a subclass inherits it.
//
// Offsets are body offsets (byte 0 is the page-code byte). Host port p's
// entry is 1,056 bytes from 24 + 1056p. IPv4 addresses are unsigned 32-bit
// numbers, the first octet most significant.
#ifndef BRELMOX_PAGES_MODEPARAM3E04_H
#define BRELMOX_PAGES_MODEPARAM3E04_H

#include "core/param/LayoutPage.h"

// processMode3: the byte the base layout keeps for getProcessMode(3).
// *Set fields are the masked forms the setters store through.
#define MODEPARAM3E04_FIELDS(X)                                                                    \
    X(fdBackup)                                                                                    \
    X(checkOnly) X(checkSumFlags) X(checkSumEnable) X(allCheck) X(hpSupportFlag) X(sumWord)        \
        X(config) X(processMode) X(processMode3) X(portConfig) X(portConfigSaveData)               \
            X(portConfigMode) X(portRate) X(tidBitmap) X(portOption) X(portOption2)                \
                X(portOption2Set) X(portOption3) X(lun) X(portTL) X(controllerNameFront)           \
                    X(controllerNameRear) X(lanIPAddress) X(subnetMask) X(defaultGateway)          \
                        X(multpPFSPCOptionCommon) X(multpPFSPCOptionSCSI) X(multpPFSPCOptionFibre) \
                            X(ethernetAddress) X(spcifBoard)
BRELMOX_PAGE_FIELDS(ModeParam3E04Field, MODEPARAM3E04_FIELDS);

struct ModeParam3E04Layout : PageLayout<ModeParam3E04Field> {
    int sumStart = 0;
    int sumLength = 0;
    // Board kinds in one byte: the high nibble for port 0, the low nibble for
    // every other port (RE500); else one nibble per port over two bytes.
    bool spcifBoardOneByte = false;
};

class ModeParam3E04 : public LayoutPage<ModeParam2, ModeParam3E04Layout> {
  public:
    // The base layout (VU350, ZI400, QV700 units).
    ModeParam3E04(Bytes *data, const char *revision);

    // Revision family '6': ModeParam3E04QV600; '5': ModeParam3E04RE500; any
    // other: ModeParam3E04. Never NULL; MemoryAllocationError when allocation
    // fails.
    static ModeParam3E04 *createModeParam3E04(Bytes *data, const char *revision);

    int initialize() override {
        ModeParam::initialize();
        return 0;
    }

    // ---- Checksum: bit 5 of byte 7, the word at getSumOffset ----
    int isCheckSum() const override { return num(F::checkSumFlags); }  // byte 7 >> 5
    void setCheckSumEnable(int on) override { setNum(F::checkSumEnable, on); }
    int getSumOffset() const override { return field(F::sumWord).offset; }
    int getSumStart() const override { return layout.sumStart; }
    int getSumLength() const override { return layout.sumLength; }

    // ---- Flags of byte 7 ----
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }    // bit 7 of v
    int setCheckOnly(int v) { return setNum(F::checkOnly, v); }  // v & 1 into bit 6
    // v & 1 into bit 4 (RE500 and QV600 layouts; the base layout has no such
    // bit: -1, nothing written).
    int setAllCheck(int v) { return setNum(F::allCheck, v); }

    // ---- Controller bytes ----
    int getConfig() const { return num(F::config); }
    // Byte 8 + n; the base layout keeps n = 3 (DHCP) at byte 4280.
    int getProcessMode(int n) const;

    // ---- Host ports ----
    int getPortConfig(int p) const { return num(F::portConfig, p); }
    int getPortConfigSaveData(int p) const { return num(F::portConfigSaveData, p); }  // & 0x60
    int setPortConfigSaveData(int p, int v) { return setNum(F::portConfigSaveData, v, p); }
    int getPortConfigMode(int p) const { return num(F::portConfigMode, p); }  // & 0x10
    int setPortConfigMode(int p, int v) { return setNum(F::portConfigMode, v, p); }
    // Board kind k: kind 2 (and any unknown kind) entry byte 1, kind 1 byte 2,
    // kind 3 byte 3.
    int getPortRate(int p, int k) const { return num(F::portRate, p, rateIndex(k)); }
    int setPortRate(int p, int k, int v) { return setNum(F::portRate, v, p, rateIndex(k)); }
    // The body offset getPortRate and setPortRate use (-1 beyond any page).
    int getPortRateIndex(int p, int k) const { return field(F::portRate).at(p, rateIndex(k)); }
    int getTIDBitmap(int p) const { return num(F::tidBitmap, p); }
    int setTIDBitmap(int p, int v) { return setNum(F::tidBitmap, v, p); }
    int getPortOption(int p, int k) const { return num(F::portOption, p, k); }
    int getPortOption2(int p, int k) const { return num(F::portOption2, p, k); }
    int setPortOption2(int p, int k, int v) {
        return setNum(F::portOption2Set, v, p, k);
    }  // 0xBFFF
    int getPortOption3(int p) const { return num(F::portOption3, p); }
    int getLUN(int p, int t) const { return num(F::lun, p, t); }
    int setLUN(int p, int t, int v) { return setNum(F::lun, v, p, t); }
    int getPortTL(int p, int t, int l) const { return num(F::portTL, p, tlIndex(t, l)); }
    int setPortTL(int p, int t, int l, int v) { return setNum(F::portTL, v, p, tlIndex(t, l)); }

    // ---- Controller name and LAN ----
    int getControllerNameFront(char *buf) const { return text(F::controllerNameFront, buf); }
    int setControllerNameFront(const char *s) { return setText(F::controllerNameFront, s); }
    int getControllerNameRear(char *buf) const { return text(F::controllerNameRear, buf); }
    unsigned int getLanIPAddress() const { return unsignedOf(num(F::lanIPAddress)); }
    int setLanIPAddress(unsigned long v) { return setNum(F::lanIPAddress, low32(v)); }
    unsigned int getSubnetMask() const { return unsignedOf(num(F::subnetMask)); }
    int setSubnetMask(unsigned long v) { return setNum(F::subnetMask, low32(v)); }
    unsigned int getDefaultGateway() const { return unsignedOf(num(F::defaultGateway)); }
    int setDefaultGateway(unsigned long v) { return setNum(F::defaultGateway, low32(v)); }

    // ---- Multiple-port options: only the fibre bits are carried ----
    int getMultpPFSPCOptionCommon(int) const { return 0; }
    // Writes back what is there: 0, or -1 outside the page.
    int setMultpPFSPCOptionCommon(int p, int) { return keep(F::multpPFSPCOptionCommon, p); }
    int getMultpPFSPCOptionSCSI(int) const { return 0; }
    int setMultpPFSPCOptionSCSI(int p, int) { return keep(F::multpPFSPCOptionSCSI, p); }
    int getMultpPFSPCOptionFibre(int p) const { return num(F::multpPFSPCOptionFibre, p); }
    int setMultpPFSPCOptionFibre(int p, int v) { return setNum(F::multpPFSPCOptionFibre, v, p); }

    // ---- Ethernet address (read only) and board kinds ----
    // "XX:XX:XX:XX:XX:XX" into buf (18 bytes); -1 and "" on a page too short.
    int getEthernetAddress(char *buf) const { return macOf(F::ethernetAddress, buf); }
    int setEthernetAddress(const char *) { return 0; }
    // Board kind of port p (0 none, 1-3 a kind), one nibble; -1 outside the page.
    int getSPCIFBoard(int p) const;

  protected:
    ModeParam3E04(Bytes *data, const char *revision, const ModeParam3E04Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    static int rateIndex(int kind) { return kind == 1 ? 1 : (kind == 3 ? 2 : 0); }
    // LUN l under target ID t: 64t + l, out of int range -> an index outside any page.
    static int tlIndex(int t, int l);
    static unsigned int unsignedOf(int v) { return static_cast<unsigned int>(v); }
    static int low32(unsigned long v) { return static_cast<int>(static_cast<unsigned int>(v)); }
    int keep(F f, int i) const { return field(f).inside(bytes(), i) ? 0 : -1; }
};

class ModeParam3E04RE500 : public ModeParam3E04 {
  public:
    ModeParam3E04RE500(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3E04RE500 *createModeParam3E04RE500(Bytes *data, const char *revision);

    // 1 for revisions "x55A?c" with c after 'L' and for "x55?H?";
    // otherwise bit 0 of byte 7. 0 or 1.
    int getHPSupport() const;
};

class ModeParam3E04QV600 : public ModeParam3E04 {
  public:
    ModeParam3E04QV600(Bytes *data, const char *revision);
    static ModeParam3E04QV600 *createModeParam3E04QV600(Bytes *data, const char *revision);
};

#endif
