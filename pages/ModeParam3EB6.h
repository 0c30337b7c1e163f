// Page 3E subpage B6, an account change request to a QV700 array (group 2,
// write only): create, change or delete an account, or change one's own
// password, with the user ID, the scrambled old and new passwords (256-byte
// blocks made by the account-password scrambling routine), the new password's
// length, the role and the enable flag. Nothing reads the passwords back, and
// the "svplog" traces show the page's data masked both ways. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB6_H
#define BRELMOX_PAGES_MODEPARAM3EB6_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3EB6_FIELDS(X)                                                                  \
    X(changeMode) X(passwdChangeValid) X(accountEnable) X(userID) X(newPassword) X(oldPassword)  \
    X(accountRole) X(newPasswordLen)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3EB6Field, MODEPARAM3EB6_FIELDS);
using ModeParam3EB6Layout = PageLayout<ModeParam3EB6Field>;

class ModeParam3EB6 : public LayoutPage<ModeParam2, ModeParam3EB6Layout> {
  public:
    static constexpr int kUserIDSize = 256;
    static constexpr int kPasswordBlockSize = 256;

    // A unit of model type 4 (any device type): ModeParam3EB6QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB6 *createModeParam3EB6(Bytes *data, const char *revision, Unit *unit);

    // 1 create, 2 change (also the own-password change), 3 delete.
    int setChangeMode(int m) { return setNum(F::changeMode, m); }
    int setPasswdChangeValid(int v) { return setNum(F::passwdChangeValid, v); }
    int setAccountEnable(int v) { return setNum(F::accountEnable, v); }
    // At most 256 characters, NUL-padded (a full-length ID has no terminator).
    int setUserID(const char *id) { return setText(F::userID, id); }
    // Exactly 256 raw bytes: 0, or -1 (nothing copied) when they do not fit.
    int setNewPassword(const unsigned char *block) { return setBlock(F::newPassword, block); }
    int setOldPassword(const unsigned char *block) { return setBlock(F::oldPassword, block); }
    int setAccountRole(int r) { return setNum(F::accountRole, r); }
    // The low 16 bits: the length of the password text before scrambling.
    int setNewPasswordLen(int n) { return setNum(F::newPasswordLen, n); }

  protected:
    ModeParam3EB6(Bytes *data, const char *revision, const ModeParam3EB6Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB6QV700 : public ModeParam3EB6 {
  public:
    ModeParam3EB6QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB6QV700 *createModeParam3EB6QV700(Bytes *data, const char *revision);
};

#endif
