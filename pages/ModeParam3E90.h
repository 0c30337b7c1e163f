// Page 3E subpage 90 (QV700): the iSCSI targets of one port (256 entries of
// 704 bytes from 40) and the port's target security switch. The controller
// and port are chosen by the request's qualifiers. Each target has a defined
// flag, name (alias), iSCSI name, authentication method and setting, CHAP
// algorithm, CHAP user name and the scrambled CHAP secret, which is
// write-only: no accessor reads it, and the page's data is masked in traces.
//
// Texts have a fixed width: a setter stores at most the width, NUL-padded (a
// full-width text has no terminator); a getter copies at most the width and a
// NUL, so its buffer holds the width + 1 bytes.
#ifndef BRELMOX_PAGES_MODEPARAM3E90_H
#define BRELMOX_PAGES_MODEPARAM3E90_H

#include "core/param/LayoutPage.h"

class Unit;

// targetValid and targetControl are the same byte: read as the defined flag
// (bit 0), written as a control code (bits 0-1).
#define MODEPARAM3E90_FIELDS(X)                                                     \
    X(targetSecurity) X(targetValid) X(targetControl) X(authmethod) X(targetName)   \
    X(targetiSCSIName) X(algorithm) X(targetAuth) X(targetSecret) X(targetUserName)
BRELMOX_PAGE_FIELDS(ModeParam3E90Field, MODEPARAM3E90_FIELDS);
using ModeParam3E90Layout = PageLayout<ModeParam3E90Field>;

class ModeParam3E90 : public LayoutPage<ModeParam2, ModeParam3E90Layout> {
  public:
    // Model type 4 (the unit's), any device type: ModeParam3E90QV700; any
    // other unit MemoryAllocationError.
    static ModeParam3E90 *createModeParam3E90(Bytes *data, char *revision, Unit *unit);

    static constexpr int kTargets = 256;
    static constexpr int kNameWidth = 32;        // target name
    static constexpr int kISCSINameWidth = 223;  // iSCSI name
    static constexpr int kUserNameWidth = 256;   // CHAP user name
    static constexpr int kSecretBytes = 32;      // scrambled CHAP secret

    // Bit 0 of byte 8; the setter changes that bit alone.
    int getTargetSecurity() const { return num(F::targetSecurity); }
    int setTargetSecurity(int flag) { return setNum(F::targetSecurity, flag); }
    // Defined flag of target t (bit 0); the setter stores a control code in
    // bits 0-1 (3 define or change, 2 delete), the other bits kept.
    int getTargetValid(int t) const { return num(F::targetValid, t); }
    int setTargetValid(int t, int code) { return setNum(F::targetControl, code, t); }
    int getAuthmethod(int t) const { return num(F::authmethod, t); }
    int setAuthmethod(int t, int m) { return setNum(F::authmethod, m, t); }
    int getTargetName(int t, char *buf) const { return text(F::targetName, buf, t); }
    int setTargetName(int t, const char *name) { return setText(F::targetName, name, t); }
    int getTargetiSCSIName(int t, char *buf) const { return text(F::targetiSCSIName, buf, t); }
    int setTargetiSCSIName(int t, const char *name) { return setText(F::targetiSCSIName, name, t); }
    int getAlgorithm(int t) const { return num(F::algorithm, t); }  // read-only
    int getTargetAuth(int t) const { return num(F::targetAuth, t); }
    int setTargetAuth(int t, int v) { return setNum(F::targetAuth, v, t); }
    // Write-only: the 32-byte scrambled secret, stored as given.
    int setTargetSecret(int t, const unsigned char *secret) {
        return setBlock(F::targetSecret, secret, t);
    }
    int getTargetUserName(int t, char *buf) const { return text(F::targetUserName, buf, t); }
    int setTargetUserName(int t, const char *name) { return setText(F::targetUserName, name, t); }

  protected:
    ModeParam3E90(Bytes *data, const char *revision, const ModeParam3E90Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E90QV700 : public ModeParam3E90 {
  public:
    ModeParam3E90QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E90QV700 *createModeParam3E90QV700(Bytes *data, char *revision);
};

#endif
