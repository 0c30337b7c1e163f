// Page 38, fibre port information (group 2; one class for every model): per
// controller and host port the fibre-channel identity of the port, the
// firmware revisions of its fibre-channel chip, its topology, the LU-security
// table of the hosts registered at the port with their LU bitmaps, and the LU
// mapping tables of the older target-ID system with their mode bits.
//
// Indexes: ctl controller (0, 1); port host port (0-3); host registered host
// (0-63); set mapping set (0 current, 1 reserved); tid target ID (0-15); lun
// LUN (0-63). They are not checked: a field outside the body reads -1 ("" for
// a text) and is not written.
//
// Hex texts: a field of n bytes reads as 2n upper-case hex digits and a NUL;
// its setter takes exactly 2n hex digits of either case, else returns 258 and
// writes nothing. The FC-PH revision reads and takes "XX/XX".
#ifndef BRELMOX_PAGES_MODEPARAM38_H
#define BRELMOX_PAGES_MODEPARAM38_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM38_FIELDS(X) \
    X(fdBackup) X(luMappingReserved) X(luMappingCurrent) X(ctrlModeBits) X(luMappingInfo) \
    X(sfcBIURevision) X(sfcSequenceManagerRevision) X(sfcOperationalFirmwareRevision) \
    X(sfcEndec) X(sfcFCPH) X(sfcPOST) X(portName) X(portPort) X(portPortAddress) \
    X(securityAccessGuard) X(securityRegistedHostCount) X(securityNode) X(securityPort) \
    X(securityPortAddress) X(topologyInfo) X(securityBitmap)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam38Field, MODEPARAM38_FIELDS);
using ModeParam38Layout = PageLayout<ModeParam38Field>;

class ModeParam38 : public LayoutPage<ModeParam2, ModeParam38Layout> {
  public:
    ModeParam38(Bytes *data, const char *revision);
    // New object, null_check, initialize; the same class for every model.
    static ModeParam38 *createModeParam38(Bytes *data, char *micro);

    // 8200 on a ZI400 page whose revision has '0' as fourth character, 4112
    // on RE500, 32736 otherwise.
    int getSize() const override;

    // ---- Offsets ----
    // Firmware and identity blocks: 128 ctl + 32 port (from 8200 and 8456).
    static int getFirmwareIndex(int ctl, int port);
    static int getPortIndex(int ctl, int port);
    // Security entry: 5184 ctl + 1296 port + 20 host (from 8712).
    static int getSecurityIndex(int ctl, int port, int host);
    // Topology byte: 64 ctl + 16 port (from 19080).
    static int getTopologyIndex(int ctl, int port);
    // LU bitmap of a host, absolute: 19208 + 2048 ctl + 512 port + 8 host.
    static int getSecurityIndex2(int ctl, int port, int host);
    // LU mapping entry: 2048 port + 1024 set + 64 tid + lun (from 8).
    static int getLUMappingIndex(int port, int set, int tid, int lun);

    // ---- Firmware revisions of the port's fibre-channel chip ----
    int getSFCFirmwareBIURevision(int ctl, int port, char *buf) const {
        return hexOf(F::sfcBIURevision, buf, getFirmwareIndex(ctl, port));
    }
    int setSFCFirmwareBIURevision(int ctl, int port, const char *text) {
        return setHex(F::sfcBIURevision, text, getFirmwareIndex(ctl, port));
    }
    int getSFCFirmwareSequenceManagerRevision(int ctl, int port, char *buf) const {
        return hexOf(F::sfcSequenceManagerRevision, buf, getFirmwareIndex(ctl, port));
    }
    int setSFCFirmwareSequenceManagerRevision(int ctl, int port, const char *text) {
        return setHex(F::sfcSequenceManagerRevision, text, getFirmwareIndex(ctl, port));
    }
    int getSFCFirmwareOperationalFirmwareRevision(int ctl, int port, char *buf) const {
        return hexOf(F::sfcOperationalFirmwareRevision, buf, getFirmwareIndex(ctl, port));
    }
    int setSFCFirmwareOperationalFirmwareRevision(int ctl, int port, const char *text) {
        return setHex(F::sfcOperationalFirmwareRevision, text, getFirmwareIndex(ctl, port));
    }
    int getSFCFirmwareEndec(int ctl, int port, char *buf) const {
        return hexOf(F::sfcEndec, buf, getFirmwareIndex(ctl, port));
    }
    int setSFCFirmwareEndec(int ctl, int port, const char *text) {
        return setHex(F::sfcEndec, text, getFirmwareIndex(ctl, port));
    }
    // "XX/XX" from the two bytes at block offset 16 (buf holds 6).
    int getSFCFirmwareFCPH(int ctl, int port, char *buf) const;
    int setSFCFirmwareFCPH(int ctl, int port, const char *text);
    int getSFCFirmwarePOST(int ctl, int port, char *buf) const {
        return hexOf(F::sfcPOST, buf, getFirmwareIndex(ctl, port));
    }
    int setSFCFirmwarePOST(int ctl, int port, const char *text) {
        return setHex(F::sfcPOST, text, getFirmwareIndex(ctl, port));
    }

    // ---- Port identity ----
    int getPortName(int ctl, int port, char *buf) const {
        return hexOf(F::portName, buf, getPortIndex(ctl, port));
    }
    int setPortName(int ctl, int port, const char *text) {
        return setHex(F::portName, text, getPortIndex(ctl, port));
    }
    int getPortPort(int ctl, int port, char *buf) const {
        return hexOf(F::portPort, buf, getPortIndex(ctl, port));
    }
    int setPortPort(int ctl, int port, const char *text) {
        return setHex(F::portPort, text, getPortIndex(ctl, port));
    }
    int getPortPortAddress(int ctl, int port, char *buf) const {
        return hexOf(F::portPortAddress, buf, getPortIndex(ctl, port));
    }
    int setPortPortAddress(int ctl, int port, const char *text) {
        return setHex(F::portPortAddress, text, getPortIndex(ctl, port));
    }

    // ---- LU security ----
    int getSecurityAccessGuard(int ctl, int port) const {
        return num(F::securityAccessGuard, getSecurityIndex(ctl, port, 0));
    }
    int setSecurityAccessGuard(int ctl, int port, int v) {
        return setNum(F::securityAccessGuard, v, getSecurityIndex(ctl, port, 0));
    }
    int getSecurityRegistedHostCount(int ctl, int port) const {
        return num(F::securityRegistedHostCount, getSecurityIndex(ctl, port, 0));
    }
    int setSecurityRegistedHostCount(int ctl, int port, int v) {
        return setNum(F::securityRegistedHostCount, v, getSecurityIndex(ctl, port, 0));
    }
    int getSecurityNode(int ctl, int port, int host, char *buf) const {
        return hexOf(F::securityNode, buf, getSecurityIndex(ctl, port, host));
    }
    int setSecurityNode(int ctl, int port, int host, const char *text) {
        return setHex(F::securityNode, text, getSecurityIndex(ctl, port, host));
    }
    int getSecurityPort(int ctl, int port, int host, char *buf) const {
        return hexOf(F::securityPort, buf, getSecurityIndex(ctl, port, host));
    }
    int setSecurityPort(int ctl, int port, int host, const char *text) {
        return setHex(F::securityPort, text, getSecurityIndex(ctl, port, host));
    }
    int getSecurityPortAddress(int ctl, int port, int host, char *buf) const {
        return hexOf(F::securityPortAddress, buf, getSecurityIndex(ctl, port, host));
    }
    int setSecurityPortAddress(int ctl, int port, int host, const char *text) {
        return setHex(F::securityPortAddress, text, getSecurityIndex(ctl, port, host));
    }
    // The host's 64-bit LU bitmap, 8 raw bytes.
    int getSecurityBitmap(int ctl, int port, int host, unsigned char *out) const {
        return blockOf(F::securityBitmap, out, bitmapIndex(ctl, port, host));
    }
    int setSecurityBitmap(int ctl, int port, int host, const unsigned char *in) {
        return setBlock(F::securityBitmap, in, bitmapIndex(ctl, port, host));
    }

    // ---- Topology ----
    int getTopologyInfo(int ctl, int port) const {
        return num(F::topologyInfo, getTopologyIndex(ctl, port));
    }
    int setTopologyInfo(int ctl, int port, int v) {
        return setNum(F::topologyInfo, v, getTopologyIndex(ctl, port));
    }

    // ---- Target-ID mapping ----
    int getLUMappingInfo(int port, int set, int tid, int lun) const {
        return num(F::luMappingInfo, getLUMappingIndex(port, set, tid, lun));
    }
    int setLUMappingInfo(int port, int set, int tid, int lun, int v) {
        return setNum(F::luMappingInfo, v, getLUMappingIndex(port, set, tid, lun));
    }
    // Mapping mode of a set: bit 0 of byte 4 for set 1 (any set but 0), bit 1
    // for set 0; the setter stores bit 0 of v there.
    int getLUMapping(int set) const {
        return num(set != 0 ? F::luMappingReserved : F::luMappingCurrent);
    }
    int setLUMapping(int set, int v) {
        return setNum(set != 0 ? F::luMappingReserved : F::luMappingCurrent, v);
    }
    // Mode 1 sets bit 3 of byte 4, mode 2 bit 2 (each keeping the other);
    // any other mode clears both. The other bits are kept.
    int setCtrlMode(int mode);
    // Bit 7 of byte 3 takes bit 7 of v (0x80 sets the FD backup flag).
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }

  private:
    // getSecurityIndex2 without its base 19208.
    static int bitmapIndex(int ctl, int port, int host);
};

#endif
