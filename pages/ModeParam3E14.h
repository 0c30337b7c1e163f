// Page 3E subpage 14, the fibre-channel host ports of both controllers
// (group 2): per port its world-wide node and port names, port addresses,
// frame size, interface board, speeds and topology and, on the older models,
// the LUN-security tables (up to 128 permitted hosts per port) and a product
// number. Names and addresses are raw bytes on the page and hex text in the
// accessors. No checksum.
//
// ModeParam3E14 (every model type but 3 and 4; 16,717 bytes): port index
// P = 64c + 32p, security block S = 8224c + 4112p of 4,112 bytes (a 16-byte
// head, then 128 host entries of 32 bytes at S + 32h). ModeParam3E14QV600
// (264 bytes) is that layout on a shorter page. ModeParam3E14QV700 (device
// types 0, 2, 4; 264 bytes) adds the supported speeds and moves the topology
// bytes to 136 + P; ModeParam3E14QV700H (device type 1; 520 bytes) has four
// ports per controller, P = 128c + 32p, and the topology bytes at 264 + P.
// A model layout is the base layout with the lines of its own table replaced;
// on the H layout every port field moves by 128 per controller.
//
// c is the controller (0 or 1), p the port, h the permitted host. Hex getters
// write two upper-case digits per byte and a NUL (17, 7 or 5 bytes of
// buffer); hex setters take exactly two digits per byte (else 258, nothing
// written).
#ifndef BRELMOX_PAGES_MODEPARAM3E14_H
#define BRELMOX_PAGES_MODEPARAM3E14_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E14_FIELDS(X)                                                                    \
    X(portName)                                                                                    \
    X(portPort) X(portPortAddress1) X(portPortAddress2) X(securityAllLUNSecurity) X(portFrameSize) \
        X(supportSpeed) X(portInterFace) X(portSetSpeed) X(portReferSpeed) X(securityAccessGuard)  \
            X(securityRegistedHostCount) X(securityCheckLevel) X(securityNode) X(securityPort)     \
                X(securityPortAddress) X(securityBitmap) X(topologyInfo) X(topologyRefInfo)        \
                    X(productNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E14Field, MODEPARAM3E14_FIELDS);

struct ModeParam3E14Layout : PageLayout<ModeParam3E14Field> {
    int controllerStep = 64;  // bytes from one controller's ports to the next's
};

class ModeParam3E14 : public LayoutPage<ModeParam2, ModeParam3E14Layout> {
  public:
    static constexpr int kPortStep = 32;
    static constexpr int kSecurityBlock = 4112;
    static constexpr int kHostEntry = 32;
    static constexpr int kSecurityBitmapSize = 8;

    ModeParam3E14(Bytes *data, const char *revision);

    // Model type 4: device type 0, 2 or 4 ModeParam3E14QV700, 1
    // ModeParam3E14QV700H, any other no class (MemoryAllocationError, the data
    // stays with the caller); model type 3: ModeParam3E14QV600; any other:
    // ModeParam3E14. No unit counts as device type 0.
    static ModeParam3E14 *createModeParam3E14(Bytes *data, const char *revision, Unit *unit);

    // ---- Ports ----
    int getPortName(int c, int p, char *buf) const { return hexOf(F::portName, buf, c, p); }
    int setPortName(int c, int p, const char *s) { return setHex(F::portName, s, c, p); }
    int getPortPort(int c, int p, char *buf) const { return hexOf(F::portPort, buf, c, p); }
    int setPortPort(int c, int p, const char *s) { return setHex(F::portPort, s, c, p); }
    int getPortPortAddress1(int c, int p, char *buf) const {
        return hexOf(F::portPortAddress1, buf, c, p);
    }
    int setPortPortAddress1(int c, int p, const char *s) {
        return setHex(F::portPortAddress1, s, c, p);
    }
    int getPortPortAddress2(int c, int p, char *buf) const {
        return hexOf(F::portPortAddress2, buf, c, p);
    }
    int setPortPortAddress2(int c, int p, const char *s) {
        return setHex(F::portPortAddress2, s, c, p);
    }
    int getSecurityAllLUNSecurity(int c, int p) const {
        return num(F::securityAllLUNSecurity, c, p);
    }
    int getPortFrameSize(int c, int p) const { return num(F::portFrameSize, c, p); }
    int setPortFrameSize(int c, int p, int v) { return setNum(F::portFrameSize, v, c, p); }
    int getSupportSpeed(int c, int p) const { return num(F::supportSpeed, c, p); }  // QV700
    int getPortInterFace(int c, int p) const { return num(F::portInterFace, c, p); }
    int setPortInterFace(int c, int p) { return setNum(F::portInterFace, 0, c, p); }  // writes 0
    int getPortSetSpeed(int c, int p) const { return num(F::portSetSpeed, c, p); }
    int setPortSetSpeed(int c, int p, int v) { return setNum(F::portSetSpeed, v, c, p); }
    int getPortReferSpeed(int c, int p) const { return num(F::portReferSpeed, c, p); }
    int setPortReferSpeed(int c, int p) { return setNum(F::portReferSpeed, 0, c, p); }  // 0

    // ---- LUN security (base layout) ----
    int getSecurityAccessGuard(int c, int p) const {
        return num(F::securityAccessGuard, securityOf(c, p));
    }
    int setSecurityAccessGuard(int c, int p, int v) {
        return setNum(F::securityAccessGuard, v, securityOf(c, p));
    }
    int getSecurityRegistedHostCount(int c, int p) const {
        return num(F::securityRegistedHostCount, securityOf(c, p));
    }
    int setSecurityRegistedHostCount(int c, int p, int v) {
        return setNum(F::securityRegistedHostCount, v, securityOf(c, p));
    }
    int getSecurityCheckLevel(int c, int p) const {
        return num(F::securityCheckLevel, securityOf(c, p));
    }
    int setSecurityCheckLevel(int c, int p, int v) {
        return setNum(F::securityCheckLevel, v, securityOf(c, p));
    }
    int getSecurityNode(int c, int p, int h, char *buf) const {
        return hexOf(F::securityNode, buf, securityOf(c, p), h);
    }
    int setSecurityNode(int c, int p, int h, const char *s) {
        return setHex(F::securityNode, s, securityOf(c, p), h);
    }
    int getSecurityPort(int c, int p, int h, char *buf) const {
        return hexOf(F::securityPort, buf, securityOf(c, p), h);
    }
    int setSecurityPort(int c, int p, int h, const char *s) {
        return setHex(F::securityPort, s, securityOf(c, p), h);
    }
    int getSecurityPortAddress(int c, int p, int h, char *buf) const {
        return hexOf(F::securityPortAddress, buf, securityOf(c, p), h);
    }
    int setSecurityPortAddress(int c, int p, int h, const char *s) {
        return setHex(F::securityPortAddress, s, securityOf(c, p), h);
    }
    // 8 raw bytes; 0 whether or not they lie in the page (nothing copied then).
    int getSecurityBitmap(int c, int p, int h, unsigned char *out) const;
    int setSecurityBitmap(int c, int p, int h, const unsigned char *in);

    // ---- Topology and product number ----
    int getTopologyInfo(int c, int p) const { return num(F::topologyInfo, c, p); }
    int setTopologyInfo(int c, int p, int v) { return setNum(F::topologyInfo, v, c, p); }
    int getTopologyRefInfo(int c, int p) const { return num(F::topologyRefInfo, c, p); }
    int getProductNumber(char *buf) const { return hexOf(F::productNumber, buf); }
    int setProductNumber(const char *s) { return setHex(F::productNumber, s); }

    // ---- Offsets relative to the fields (kept in int range) ----
    int getPortIndex(int c, int p) const;  // 64c + 32p (H: 128c + 32p)
    int getTopologyIndex(int c, int p) const { return getPortIndex(c, p); }
    static int getSecurityIndex(int c, int p, int h);  // 8224c + 4112p + 32h

  protected:
    ModeParam3E14(Bytes *data, const char *revision, const ModeParam3E14Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    // The security block of (c, p), 2c + p, as one index (out of int range:
    // an index outside any page).
    static int securityOf(int c, int p);
};

class ModeParam3E14QV600 : public ModeParam3E14 {
  public:
    ModeParam3E14QV600(Bytes *data, const char *revision);
    // Bare creator: new only; the family factory completes the page.
    static ModeParam3E14QV600 *createModeParam3E14QV600(Bytes *data, const char *revision);
};

class ModeParam3E14QV700 : public ModeParam3E14 {
  public:
    ModeParam3E14QV700(Bytes *data, const char *revision);
    static ModeParam3E14QV700 *createModeParam3E14QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E14QV700(Bytes *data, const char *revision, const ModeParam3E14Layout &l)
        : ModeParam3E14(data, revision, l) {}
};

class ModeParam3E14QV700H : public ModeParam3E14QV700 {
  public:
    ModeParam3E14QV700H(Bytes *data, const char *revision);
    static ModeParam3E14QV700H *createModeParam3E14QV700H(Bytes *data, const char *revision);
};

#endif
