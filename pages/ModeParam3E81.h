// Page 3E subpage 81 (QV600 family): WWN security. Per port the LUN-security
// and host-group-security switches, the security check level and up to 128
// registered hosts, each with node and port WWN, LU security bitmap, nickname
// (8 or 16 characters by revision), host flag and host-group number.
//
// Port p of controller c is port index ports x c + p; each port has a
// 16-byte header and 128 entries. ModeParam3E81QV600 (two ports per
// controller, 128-byte entries, 512-LU bitmaps) and ModeParam3E81QV600H (four
// ports, 320-byte entries, 2,048-LU bitmaps) differ only by their layout.
// WWNs are given and taken as upper-case hex text (16 digits and a NUL).
#ifndef BRELMOX_PAGES_MODEPARAM3E81_H
#define BRELMOX_PAGES_MODEPARAM3E81_H

#include "core/param/LayoutPage.h"
#include "pages/NestedIndex.h"

class Unit;

// wwName1 / wwName2: the nickname's characters 1-8 and 9-16; the second half
// lies in the first bytes of the next entry's stride.
#define MODEPARAM3E81_FIELDS(X)                                                              \
    X(lunSecurity) X(permissionCount) X(securityChkLv) X(hgSecurity) X(nodeName) X(portName) \
    X(securityBitmap) X(wwName1) X(hostFlag) X(hgNumber) X(wwName2)
BRELMOX_PAGE_FIELDS(ModeParam3E81Field, MODEPARAM3E81_FIELDS);

struct ModeParam3E81Layout : PageLayout<ModeParam3E81Field> {
    int portsPerController = 2;
};

class ModeParam3E81 : public LayoutPage<ModeParam2, ModeParam3E81Layout> {
  public:
    // ModeParam3E81QV600H when the unit is a QV600H, else ModeParam3E81QV600,
    // for any model type.
    static ModeParam3E81 *createModeParam3E81(Bytes *data, char *revision, Unit *unit);

    static constexpr int kNameHalf = 8;
    static constexpr int kNameLength = 16;  // getWWName's buffer holds 17

    int getLUNSecurity(int c, int p) const { return num(F::lunSecurity, port(c, p)); }
    int setLUNSecurity(int c, int p, int v) { return setNum(F::lunSecurity, v, port(c, p)); }
    int getPermissionCount(int c, int p) const { return num(F::permissionCount, port(c, p)); }
    int setPermissionCount(int c, int p, int n) {
        return setNum(F::permissionCount, n, port(c, p));
    }
    int getSecurityChkLv(int c, int p) const { return num(F::securityChkLv, port(c, p)); }
    int setSecurityChkLv(int c, int p, int v) { return setNum(F::securityChkLv, v, port(c, p)); }
    int getHGSecurity(int c, int p) const { return num(F::hgSecurity, port(c, p)); }
    int setHGSecurity(int c, int p, int v) { return setNum(F::hgSecurity, v, port(c, p)); }

    // WWNs of host e: 16 hex digits into buf (17 bytes); a setter's text must
    // be exactly 16 hex digits (either case), else 258 and nothing is stored.
    int getNodeName(int c, int p, int e, char *buf) const {
        return hexOf(F::nodeName, buf, port(c, p), e);
    }
    int setNodeName(int c, int p, int e, const char *text) {
        return setHex(F::nodeName, text, port(c, p), e);
    }
    int getPortName(int c, int p, int e, char *buf) const {
        return hexOf(F::portName, buf, port(c, p), e);
    }
    int setPortName(int c, int p, int e, const char *text) {
        return setHex(F::portName, text, port(c, p), e);
    }
    // LU security bitmap of host e, raw: 64 bytes (QV600H: 256).
    int getSecurityBitmap(int c, int p, int e, unsigned char *buf) const {
        return blockOf(F::securityBitmap, buf, port(c, p), e);
    }
    int setSecurityBitmap(int c, int p, int e, const unsigned char *bytes) {
        return setBlock(F::securityBitmap, bytes, port(c, p), e);
    }
    // Nickname of host e: 8 characters, or 16 in two halves on revisions from
    // x6x9/M on; buf holds kNameLength + 1 bytes. The setter takes a text of
    // at most 16 characters (its end found within them); each half is
    // NUL-padded. Result: the first failing store's, else 0.
    int getWWName(int c, int p, int e, char *buf) const;
    int setWWName(int c, int p, int e, const char *name);
    int getHostFlag(int c, int p, int e) const { return num(F::hostFlag, port(c, p), e); }
    int setHostFlag(int c, int p, int e, int v) { return setNum(F::hostFlag, v, port(c, p), e); }
    int getHGNumber(int c, int p, int e) const { return num(F::hgNumber, port(c, p), e); }
    int setHGNumber(int c, int p, int e, int g) { return setNum(F::hgNumber, g, port(c, p), e); }

    // True when the page's revision has 16-character nicknames.
    bool hasLongNames() const;
    // Ports per controller of the layout (2 or 4).
    int getPortsPerController() const { return layout.portsPerController; }

  protected:
    ModeParam3E81(Bytes *data, const char *revision, const ModeParam3E81Layout &l)
        : LayoutPage(data, revision, l) {}

    int port(int c, int p) const { return nestedIndex(c, layout.portsPerController, p); }
};

class ModeParam3E81QV600 : public ModeParam3E81 {
  public:
    ModeParam3E81QV600(Bytes *data, const char *revision);
    // Bare creators: allocate and construct; the factory completes the page.
    static ModeParam3E81QV600 *createModeParam3E81QV600(Bytes *data, char *revision);

  protected:
    ModeParam3E81QV600(Bytes *data, const char *revision, const ModeParam3E81Layout &l)
        : ModeParam3E81(data, revision, l) {}
};

class ModeParam3E81QV600H : public ModeParam3E81QV600 {
  public:
    ModeParam3E81QV600H(Bytes *data, const char *revision);
    static ModeParam3E81QV600H *createModeParam3E81QV600H(Bytes *data, char *revision);
};

#endif
