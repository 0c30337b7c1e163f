// Page 3E subpage 83: fibre channel. On the QV600 family the port information
// (array port WWNs, N_Port addresses, interface, speeds, topology, frame size,
// product number) and per port up to 128 permitted hosts with WWNs, addresses
// and LU bitmaps; on QV700 per port the host-group security switch and up to
// 128 registered hosts with port WWN, nickname and host-group number.
//
// Port p of controller c is port index ports x c + p. ModeParam3E83QV600,
// ModeParam3E83QV600H, ModeParam3E83QV700 and ModeParam3E83QV700H differ only
// by their layout; an accessor of the other generation reads -1 (buffers
// untouched) and writes nothing. WWNs and addresses are upper-case hex text.
#ifndef BRELMOX_PAGES_MODEPARAM3E83_H
#define BRELMOX_PAGES_MODEPARAM3E83_H

#include "core/param/LayoutPage.h"
#include "pages/NestedIndex.h"

class Unit;

#define MODEPARAM3E83_FIELDS(X)                                                             \
    X(portName) X(portPort) X(portPortAddress1) X(portPortAddress2) X(portInterFace)        \
    X(portSetSpeed) X(portReferSpeed) X(securityAccessGuard) X(securityRegistedHostCount)   \
    X(securityCheckLevel) X(securityNode) X(securityPort) X(securityBitmap) X(topologyInfo) \
    X(topologyRefInfo) X(securityAllLUNSecurity) X(portFrameSize) X(securityPortAddress)    \
    X(productNumber) X(securityNick) X(securityHgValid) X(securityHgNo)
BRELMOX_PAGE_FIELDS(ModeParam3E83Field, MODEPARAM3E83_FIELDS);

struct ModeParam3E83Layout : PageLayout<ModeParam3E83Field> {
    int portsPerController = 2;
};

class ModeParam3E83 : public LayoutPage<ModeParam2, ModeParam3E83Layout> {
  public:
    // By the model type of the revision: 4 with the unit's device type 0, 2 or
    // 4 ModeParam3E83QV700, 1 ModeParam3E83QV700H, any other NULL (no page, no
    // exception); any other model type ModeParam3E83QV600H on a QV600H unit,
    // else ModeParam3E83QV600.
    static ModeParam3E83 *createModeParam3E83(Bytes *data, char *revision, Unit *unit);

    // The RE500-compatible table keeps two ports per controller on every layout.
    static constexpr int kCompatiblePorts = 2;
    // Ports per controller of the layout (2 or 4).
    int getPortsPerController() const { return layout.portsPerController; }

    // ---- QV600 family: port information (read-only unless a setter is given) ----
    int getPortName(int c, int p, char *buf) const { return hexOf(F::portName, buf, port(c, p)); }
    int getPortPort(int c, int p, char *buf) const { return hexOf(F::portPort, buf, port(c, p)); }
    int getPortPortAddress1(int c, int p, char *buf) const {
        return hexOf(F::portPortAddress1, buf, port(c, p));
    }
    int setPortPortAddress1(int c, int p, const char *text) {
        return setHex(F::portPortAddress1, text, port(c, p));
    }
    int getPortPortAddress2(int c, int p, char *buf) const {
        return hexOf(F::portPortAddress2, buf, port(c, p));
    }
    int getPortInterFace(int c, int p) const { return num(F::portInterFace, port(c, p)); }
    int getPortSetSpeed(int c, int p) const { return num(F::portSetSpeed, port(c, p)); }
    int setPortSetSpeed(int c, int p, int v) { return setNum(F::portSetSpeed, v, port(c, p)); }
    int getPortReferSpeed(int c, int p) const { return num(F::portReferSpeed, port(c, p)); }

    // ---- Hosts of a port (QV600 family and QV700) ----
    int getSecurityAccessGuard(int c, int p) const {
        return num(F::securityAccessGuard, port(c, p));
    }
    int setSecurityAccessGuard(int c, int p, int v) {
        return setNum(F::securityAccessGuard, v, port(c, p));
    }
    int getSecurityRegistedHostCount(int c, int p) const {
        return num(F::securityRegistedHostCount, port(c, p));
    }
    int setSecurityRegistedHostCount(int c, int p, int n) {
        return setNum(F::securityRegistedHostCount, n, port(c, p));
    }
    int getSecurityCheckLevel(int c, int p) const { return num(F::securityCheckLevel, port(c, p)); }
    int setSecurityCheckLevel(int c, int p, int v) {
        return setNum(F::securityCheckLevel, v, port(c, p));
    }
    int getSecurityNode(int c, int p, int e, char *buf) const {
        return hexOf(F::securityNode, buf, port(c, p), e);
    }
    int setSecurityNode(int c, int p, int e, const char *text) {
        return setHex(F::securityNode, text, port(c, p), e);
    }
    int getSecurityPort(int c, int p, int e, char *buf) const {
        return hexOf(F::securityPort, buf, port(c, p), e);
    }
    int setSecurityPort(int c, int p, int e, const char *text) {
        return setHex(F::securityPort, text, port(c, p), e);
    }
    // LU security bitmap of host e, raw: 64 bytes (QV600H: 256).
    int getSecurityBitmap(int c, int p, int e, unsigned char *buf) const {
        return blockOf(F::securityBitmap, buf, port(c, p), e);
    }
    int setSecurityBitmap(int c, int p, int e, const unsigned char *bytes) {
        return setBlock(F::securityBitmap, bytes, port(c, p), e);
    }

    // ---- QV600 family: topology, RE500-compatible table, product number ----
    int getTopologyInfo(int c, int p) const { return num(F::topologyInfo, port(c, p)); }
    int setTopologyInfo(int c, int p, int v) { return setNum(F::topologyInfo, v, port(c, p)); }
    int getTopologyRefInfo(int c, int p) const { return num(F::topologyRefInfo, port(c, p)); }
    int getSecurityAllLUNSecurity(int c, int p) const {
        return num(F::securityAllLUNSecurity, compatiblePort(c, p));
    }
    int getPortFrameSize(int c, int p) const { return num(F::portFrameSize, compatiblePort(c, p)); }
    int setPortFrameSize(int c, int p, int v) {
        return setNum(F::portFrameSize, v, compatiblePort(c, p));
    }
    int getSecurityPortAddress(int c, int p, int e, char *buf) const {
        return hexOf(F::securityPortAddress, buf, compatiblePort(c, p), e);
    }
    int setSecurityPortAddress(int c, int p, int e, const char *text) {
        return setHex(F::securityPortAddress, text, compatiblePort(c, p), e);
    }
    int getProductNumber(char *buf) const { return hexOf(F::productNumber, buf); }
    int setProductNumber(const char *text) { return setHex(F::productNumber, text); }

    // ---- QV700: registered hosts ----
    // Nickname of host e: 16 characters, buf of 17 bytes.
    int getSecurityNick(int c, int p, int e, char *buf) const {
        return text(F::securityNick, buf, port(c, p), e);
    }
    int setSecurityNick(int c, int p, int e, const char *name) {
        return setText(F::securityNick, name, port(c, p), e);
    }
    int getSecurityHgValid(int c, int p, int e) const {
        return num(F::securityHgValid, port(c, p), e);
    }
    int setSecurityHgValid(int c, int p, int e, int v) {
        return setNum(F::securityHgValid, v, port(c, p), e);
    }
    int getSecurityHgNo(int c, int p, int e) const { return num(F::securityHgNo, port(c, p), e); }
    int setSecurityHgNo(int c, int p, int e, int g) {
        return setNum(F::securityHgNo, g, port(c, p), e);
    }

  protected:
    ModeParam3E83(Bytes *data, const char *revision, const ModeParam3E83Layout &l)
        : LayoutPage(data, revision, l) {}

    int port(int c, int p) const { return nestedIndex(c, layout.portsPerController, p); }
    static int compatiblePort(int c, int p) { return nestedIndex(c, kCompatiblePorts, p); }
};

// The creators allocate, construct, null_check and initialise (complete creators).
class ModeParam3E83QV600 : public ModeParam3E83 {
  public:
    ModeParam3E83QV600(Bytes *data, const char *revision);
    static ModeParam3E83QV600 *createModeParam3E83QV600(Bytes *data, char *revision);

  protected:
    ModeParam3E83QV600(Bytes *data, const char *revision, const ModeParam3E83Layout &l)
        : ModeParam3E83(data, revision, l) {}
};

class ModeParam3E83QV600H : public ModeParam3E83QV600 {
  public:
    ModeParam3E83QV600H(Bytes *data, const char *revision);
    static ModeParam3E83QV600H *createModeParam3E83QV600H(Bytes *data, char *revision);
};

class ModeParam3E83QV700 : public ModeParam3E83 {
  public:
    ModeParam3E83QV700(Bytes *data, const char *revision);
    static ModeParam3E83QV700 *createModeParam3E83QV700(Bytes *data, char *revision);

  protected:
    ModeParam3E83QV700(Bytes *data, const char *revision, const ModeParam3E83Layout &l)
        : ModeParam3E83(data, revision, l) {}
};

class ModeParam3E83QV700H : public ModeParam3E83QV700 {
  public:
    ModeParam3E83QV700H(Bytes *data, const char *revision);
    static ModeParam3E83QV700H *createModeParam3E83QV700H(Bytes *data, char *revision);
};

#endif
