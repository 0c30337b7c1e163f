// Page 3E subpage 2E, fibre information of 128-LU mode (group 2): per
// controller c (0-1) and port p (0-1) the port's names, addresses, speeds and
// topology, and its LUN security block with 128 host entries h. One class for
// every model.
//
// Areas (body offsets): four 32-byte port entries from 8 (64c + 32p), four
// security blocks of 5,136 bytes from 136 (16 bytes of port values, then 128
// host entries of 40 bytes), four 32-byte topology entries from 20,680, the
// product number at 20,808.
//
// Names, addresses and the product number are exchanged as upper-case hex
// text of two digits per byte: node and port names 16 digits (buffer of 17),
// addresses 6 (7), the product number 4 (5). A hex setter takes exactly that
// many digits (either case); any other text is 258 and nothing is written.
#ifndef BRELMOX_PAGES_MODEPARAM3E2E_H
#define BRELMOX_PAGES_MODEPARAM3E2E_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E2E_FIELDS(X)                                                                 \
    X(portNode)                                                                                 \
    X(portPort) X(portAddress1) X(portAddress2) X(allLUNSecurity) X(frameSize) X(interFace)     \
        X(setSpeed) X(referSpeed) X(accessGuard) X(registedHostCount) X(checkLevel) X(hostNode) \
            X(hostPort) X(hostPortAddress) X(hostBitmap) X(topology) X(topologyRef)             \
                X(productNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E2EField, MODEPARAM3E2E_FIELDS);
using ModeParam3E2ELayout = PageLayout<ModeParam3E2EField>;

class ModeParam3E2E : public LayoutPage<ModeParam2, ModeParam3E2ELayout> {
  public:
    ModeParam3E2E(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E2E *createModeParam3E2E(Bytes *data, const char *revision);

    // Offsets from the start of each area: 64c + 32p (port and topology
    // entries), 10272c + 5136p + 40h (host entries); -1 beyond any buffer.
    int getPortIndex(int c, int p) const;
    int getTopologyIndex(int c, int p) const;
    int getSecurityIndex(int c, int p, int h) const;

    // ---- Port entries ----
    int getPortName(int c, int p, char *buf) const { return hexOf(F::portNode, buf, c, p); }
    int setPortName(int c, int p, const char *t) { return setHex(F::portNode, t, c, p); }
    int getPortPort(int c, int p, char *buf) const { return hexOf(F::portPort, buf, c, p); }
    int setPortPort(int c, int p, const char *t) { return setHex(F::portPort, t, c, p); }
    int getPortPortAddress1(int c, int p, char *buf) const {
        return hexOf(F::portAddress1, buf, c, p);
    }
    int setPortPortAddress1(int c, int p, const char *t) {
        return setHex(F::portAddress1, t, c, p);
    }
    int getPortPortAddress2(int c, int p, char *buf) const {
        return hexOf(F::portAddress2, buf, c, p);
    }
    int setPortPortAddress2(int c, int p, const char *t) {
        return setHex(F::portAddress2, t, c, p);
    }
    int getSecurityAllLUNSecurity(int c, int p) const { return num(F::allLUNSecurity, c, p); }
    int getPortFrameSize(int c, int p) const { return num(F::frameSize, c, p); }
    int setPortFrameSize(int c, int p, int v) { return setNum(F::frameSize, v, c, p); }
    int getPortInterFace(int c, int p) const { return num(F::interFace, c, p); }
    int setPortInterFace(int c, int p) { return setNum(F::interFace, 0, c, p); }  // always 0
    int getPortSetSpeed(int c, int p) const { return num(F::setSpeed, c, p); }
    int setPortSetSpeed(int c, int p, int v) { return setNum(F::setSpeed, v, c, p); }
    int getPortReferSpeed(int c, int p) const { return num(F::referSpeed, c, p); }
    int setPortReferSpeed(int c, int p) { return setNum(F::referSpeed, 0, c, p); }  // always 0

    // ---- Security block: per-port values (no host index) ----
    int getSecurityAccessGuard(int c, int p) const { return num(F::accessGuard, c, p); }
    int setSecurityAccessGuard(int c, int p, int v) { return setNum(F::accessGuard, v, c, p); }
    int getSecurityRegistedHostCount(int c, int p) const { return num(F::registedHostCount, c, p); }
    int setSecurityRegistedHostCount(int c, int p, int v) {
        return setNum(F::registedHostCount, v, c, p);
    }
    int getSecurityCheckLevel(int c, int p) const { return num(F::checkLevel, c, p); }
    int setSecurityCheckLevel(int c, int p, int v) { return setNum(F::checkLevel, v, c, p); }

    // ---- Security block: host entries ----
    int getSecurityNode(int c, int p, int h, char *buf) const {
        return hexOf(F::hostNode, buf, portBlock(c, p), h);
    }
    int setSecurityNode(int c, int p, int h, const char *t) {
        return setHex(F::hostNode, t, portBlock(c, p), h);
    }
    int getSecurityPort(int c, int p, int h, char *buf) const {
        return hexOf(F::hostPort, buf, portBlock(c, p), h);
    }
    int setSecurityPort(int c, int p, int h, const char *t) {
        return setHex(F::hostPort, t, portBlock(c, p), h);
    }
    int getSecurityPortAddress(int c, int p, int h, char *buf) const {
        return hexOf(F::hostPortAddress, buf, portBlock(c, p), h);
    }
    int setSecurityPortAddress(int c, int p, int h, const char *t) {
        return setHex(F::hostPortAddress, t, portBlock(c, p), h);
    }
    // The 16 bitmap bytes (one bit per LU), copied raw: 0, or -1 with nothing
    // copied when the entry does not lie wholly in the body.
    int getSecurityBitmap(int c, int p, int h, unsigned char *dst) const {
        return blockOf(F::hostBitmap, dst, portBlock(c, p), h);
    }
    int setSecurityBitmap(int c, int p, int h, const unsigned char *src) {
        return setBlock(F::hostBitmap, src, portBlock(c, p), h);
    }

    // ---- Topology and product number ----
    int getTopologyInfo(int c, int p) const { return num(F::topology, c, p); }
    int setTopologyInfo(int c, int p, int v) { return setNum(F::topology, v, c, p); }
    int getTopologyRefInfo(int c, int p) const { return num(F::topologyRef, c, p); }
    int getProductNumber(char *buf) const { return hexOf(F::productNumber, buf); }
    int setProductNumber(const char *t) { return setHex(F::productNumber, t); }

  private:
    // The number of (c, p)'s security block, 2c + p, kept in int range.
    static int portBlock(int c, int p);
};

#endif
