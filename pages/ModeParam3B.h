// Page 3B, array-wide settings (group 1): prefetch (staging) parameters,
// drive error thresholds, the FD backup flag, the target-ID records of the
// older target-ID system, the controllers' LAN settings and the
// synchronisation control of the host ports.
//
// ModeParam3B reads VU350 to QV600 pages, ModeParam3BQV700 the QV700 page
// (thresholds and LAN block moved, DHCP, negotiation and maintenance IP
// mode of its own). Both are 240 bytes.
//
// Three numbers of the object place and gate the fields:
//   formatLevel  1, 2 or 3 from the revision text (constructor): level 1
//                pages have no LAN block, levels below 3 no LAN-connect and
//                DHCP bits;
//   lanOffset    body offset of the LAN block: 98 on VU350, 207 on ZI400 to
//                QV600, set by the factory; 0 on QV700, whose LAN fields lie
//                at fixed offsets;
//   targetOffset body offset of the target-ID records: 60 on VU350, 55 on
//                ZI400 to QV600, set by the factory; 0 on QV700.
// Indexes: port host port (0-3), set target-ID set (0 current, 1 reserved),
// tid target ID, board interface-board type (1-3).
#ifndef BRELMOX_PAGES_MODEPARAM3B_H
#define BRELMOX_PAGES_MODEPARAM3B_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3B_FIELDS(X) \
    X(staging0) X(staging1) X(staging5) X(next) X(headSize) X(mechanicalRecover) \
    X(mechanicalUnrecover) X(mediaRecover) X(mediaUnrecover) X(readWriteRecover) \
    X(readWriteUnrecover) X(driveRecover) X(driveUnrecover) X(hardwareRecover) \
    X(hardwareUnrecover) X(scsiRecover) X(scsiUnrecover) X(correctableError) \
    X(uncorrectableError) X(fdBackup) X(multiMode) X(tidBitmap) X(targetBitmap) X(ipAddress) \
    X(subNetmask) X(defaultGateway) X(ethernetAddress) X(lanConnect) X(dhcp) X(syncControlHigh) \
    X(syncControlLow) X(syncControlManualSet) X(mainteIPchangeMode) X(negotiation)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3BField, MODEPARAM3B_FIELDS);

struct ModeParam3BLayout : PageLayout<ModeParam3BField> {
    // The LAN accessors follow formatLevel (not on QV700 pages).
    bool lanGatedByFormatLevel = true;
};

class ModeParam3B : public LayoutPage<ModeParam, ModeParam3BLayout> {
  public:
    // formatLevel from revision; the FD backup flag at 79 on VU350, else 54.
    ModeParam3B(Bytes *data, const char *revision);
    // Generation 0: a ModeParam3B (null_check, initialize), lanOffset 98,
    // targetOffset 60; generations 1-3: the same with 207 and 55; generation
    // 4: createModeParam3BQV700; unknown: NULL.
    static ModeParam3B *createModeParam3B(Bytes *data, char *micro);

    int getFormatLevel() const { return formatLevel; }
    int getLanOffset() const { return lanOffset; }
    int getTargetOffset() const { return targetOffset; }
    // Offset of a target-ID record from targetOffset: 19 set on VU350 (the
    // port is not used), 38 port + 19 set otherwise.
    int getTargetIndex(int port, int set) const;

    // The 32-bit value at offset as dotted decimal text (buf holds 16), and
    // the text parsed and stored there: -1 for a text that is not four
    // decimal parts (nothing stored) or outside the body.
    int getAddress(int offset, char *buf) const;
    int setAddress(int offset, const char *text);

    // ---- Prefetch ----
    int getStaging0() const { return num(F::staging0); }
    int setStaging0(int v) { return setNum(F::staging0, v); }
    int getStaging1() const { return num(F::staging1); }
    int setStaging1(int v) { return setNum(F::staging1, v); }
    int getStaging5() const { return num(F::staging5); }
    int setStaging5(int v) { return setNum(F::staging5, v); }
    int getNext() const { return num(F::next); }
    int setNext(int v) { return setNum(F::next, v); }
    int getHeadSize() const { return num(F::headSize); }
    int setHeadSize(int v) { return setNum(F::headSize, v); }

    // ---- Error thresholds ----
    int getMechanicalRecover() const { return num(F::mechanicalRecover); }
    int setMechanicalRecover(int v) { return setNum(F::mechanicalRecover, v); }
    int getMechanicalUnrecover() const { return num(F::mechanicalUnrecover); }
    int setMechanicalUnrecover(int v) { return setNum(F::mechanicalUnrecover, v); }
    int getMediaRecover() const { return num(F::mediaRecover); }
    int setMediaRecover(int v) { return setNum(F::mediaRecover, v); }
    int getMediaUnrecover() const { return num(F::mediaUnrecover); }
    int setMediaUnrecover(int v) { return setNum(F::mediaUnrecover, v); }
    int getReadWriteRecover() const { return num(F::readWriteRecover); }
    int setReadWriteRecover(int v) { return setNum(F::readWriteRecover, v); }
    int getReadWriteUnrecover() const { return num(F::readWriteUnrecover); }
    int setReadWriteUnrecover(int v) { return setNum(F::readWriteUnrecover, v); }
    int getDriveRecover() const { return num(F::driveRecover); }
    int setDriveRecover(int v) { return setNum(F::driveRecover, v); }
    int getDriveUnrecover() const { return num(F::driveUnrecover); }
    int setDriveUnrecover(int v) { return setNum(F::driveUnrecover, v); }
    int getHardwareRecover() const { return num(F::hardwareRecover); }
    int setHardwareRecover(int v) { return setNum(F::hardwareRecover, v); }
    int getHardwareUnrecover() const { return num(F::hardwareUnrecover); }
    int setHardwareUnrecover(int v) { return setNum(F::hardwareUnrecover, v); }
    int getSCSIRecover() const { return num(F::scsiRecover); }
    int setSCSIRecover(int v) { return setNum(F::scsiRecover, v); }
    int getSCSIUnrecover() const { return num(F::scsiUnrecover); }
    int setSCSIUnrecover(int v) { return setNum(F::scsiUnrecover, v); }
    int getCorrectableError() const { return num(F::correctableError); }
    int setCorrectableError(int v) { return setNum(F::correctableError, v); }
    int getUncorrectableError() const { return num(F::uncorrectableError); }
    int setUncorrectableError(int v) { return setNum(F::uncorrectableError, v); }

    // Bit 7 of its byte takes bit 7 of v (0x80 sets the flag).
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }

    // ---- Target-ID records (at targetOffset + getTargetIndex) ----
    int getMultiMode(int port, int set) const { return num(F::multiMode, targetAt(port, set)); }
    int setMultiMode(int port, int set, int v) {
        return setNum(F::multiMode, v, targetAt(port, set));
    }
    int getTIDBitmap(int port, int set) const { return num(F::tidBitmap, targetAt(port, set)); }
    int setTIDBitmap(int port, int set, int v) {
        return setNum(F::tidBitmap, v, targetAt(port, set));
    }
    int getTargetBitmap(int port, int set, int tid) const {
        return num(F::targetBitmap, targetAt(port, set), tid);
    }
    int setTargetBitmap(int port, int set, int tid, int v) {
        return setNum(F::targetBitmap, v, targetAt(port, set), tid);
    }

    // ---- LAN (at lanOffset); on a level-1 page getIPAddress gives "" and
    // the other address accessors do nothing, each returning 0 ----
    int getIPAddress(char *buf) const;
    int setIPAddress(const char *text) { return lanSet(F::ipAddress, text); }
    int getSubNetmask(char *buf) const { return lanGet(F::subNetmask, buf); }
    int setSubNetmask(const char *text) { return lanSet(F::subNetmask, text); }
    int getDefaultGateway(char *buf) const { return lanGet(F::defaultGateway, buf); }
    int setDefaultGateway(const char *text) { return lanSet(F::defaultGateway, text); }
    // "XX:XX:XX:XX:XX:XX" (buf holds 18); level 1: 0, buf untouched.
    int getEthernetAddress(char *buf) const;
    // Level below 3: 1, and the setter does nothing (0). Else bit 0 of 225.
    int getLANConnect() const;
    int setLANConnect(int v);
    // Level below 3: 0, and the setter does nothing (0). Else bit 1 of its
    // byte in place (0 or 2); the setter stores bit 1 of v.
    int getDHCP() const;
    int setDHCP(int v);
    // QV700 only (0 on the other pages; their setters return -1).
    int getMainteIPchangeMode() const { return num(F::mainteIPchangeMode); }
    int setMainteIPchangeMode(int v) { return setNum(F::mainteIPchangeMode, v); }
    int getNegotiation() const { return num(F::negotiation); }
    int setNegotiation(int v) { return setNum(F::negotiation, v); }

    // ---- Host-port synchronisation ----
    // Interface-board type of the port: nibble of byte 226 + port / 2, even
    // port the high nibble.
    int getPortIFBoard(int port) const { return getSyncControl(port, 0); }
    // Sync control of the port for board type board: nibble of byte
    // 226 + 2 board + port / 2, even port the high nibble.
    int getSyncControl(int port, int board) const;
    int setSyncControl(int port, int board, int v);
    // Bit 7 - port of byte 234 (ports 0-7; another port reads and writes
    // nothing: -1).
    int getSyncControlManualSet(int port) const;
    int setSyncControlManualSet(int port, int v);

  protected:
    ModeParam3B(Bytes *data, const char *revision, const ModeParam3BLayout &l);

    int formatLevel = 0;
    int lanOffset = 0;
    int targetOffset = 0;

  private:
    int targetAt(int port, int set) const;
    int lanGet(F f, char *buf) const;
    int lanSet(F f, const char *text);
};

class ModeParam3BQV700 : public ModeParam3B {
  public:
    ModeParam3BQV700(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3BQV700 *createModeParam3BQV700(Bytes *data, char *micro);
};

#endif
