// Page 3E subpage 8E (QV700): the CHAP users of one port (512 entries of 384
// bytes), the target security flag and the count of CHAP users. The
// controller and port are chosen by the request's qualifiers. Each user has
// a valid flag, user name, target bitmap and the scrambled CHAP secret, which
// is write-only: no accessor reads it, and the page's data is masked in
// traces. Texts follow the fixed-width rule of subpage 90.
#ifndef BRELMOX_PAGES_MODEPARAM3E8E_H
#define BRELMOX_PAGES_MODEPARAM3E8E_H

#include "core/param/LayoutPage.h"

class Unit;

// valid and control are the same byte: read as the valid flag (bit 0),
// written as a control code (bits 0-1).
#define MODEPARAM3E8E_FIELDS(X)                                               \
    X(targetSecurity) X(nowCHAPUserCount) X(valid) X(control) X(targetBitmap) \
    X(initiatorSecret) X(initiatorUserName)
BRELMOX_PAGE_FIELDS(ModeParam3E8EField, MODEPARAM3E8E_FIELDS);
using ModeParam3E8ELayout = PageLayout<ModeParam3E8EField>;

class ModeParam3E8E : public LayoutPage<ModeParam2, ModeParam3E8ELayout> {
  public:
    // Model type 4 (the unit's) with device type 0, 1, 2 or 4:
    // ModeParam3E8EQV700; any other unit MemoryAllocationError.
    static ModeParam3E8E *createModeParam3E8E(Bytes *data, char *revision, Unit *unit);

    static constexpr int kUsers = 512;
    static constexpr int kBitmapBytes = 32;     // the most a caller may name
    static constexpr int kSecretBytes = 32;     // scrambled CHAP secret
    static constexpr int kUserNameWidth = 256;  // getInitiatorUserName's buffer holds 257

    int getTargetSecurity() const { return num(F::targetSecurity); }  // bit 0 of byte 8
    int getNowCHAPUserCount() const { return num(F::nowCHAPUserCount); }
    int getValid(int u) const { return num(F::valid, u); }
    int setControl(int u, int code) { return setNum(F::control, code, u); }
    // The first len bytes (0 to kBitmapBytes) of user u's target bitmap; a
    // length outside that range is -1 and nothing is copied.
    int getTargetBitmap(int u, unsigned char *buf, int len) const;
    int setTargetBitmap(int u, const unsigned char *bytes, int len);
    // Write-only: the 32-byte scrambled secret, stored as given.
    int setInitiatorSecret(int u, const unsigned char *secret) {
        return setBlock(F::initiatorSecret, secret, u);
    }
    int getInitiatorUserName(int u, char *buf) const { return text(F::initiatorUserName, buf, u); }
    int setInitiatorUserName(int u, const char *name) {
        return setText(F::initiatorUserName, name, u);
    }

  protected:
    ModeParam3E8E(Bytes *data, const char *revision, const ModeParam3E8ELayout &l)
        : LayoutPage(data, revision, l) {}

  private:
    // The bitmap field cut to its first len bytes; false for a len outside it.
    bool bitmapOf(int len, PageField *out) const;
};

class ModeParam3E8EQV700 : public ModeParam3E8E {
  public:
    ModeParam3E8EQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E8EQV700 *createModeParam3E8EQV700(Bytes *data, char *revision);
};

#endif
