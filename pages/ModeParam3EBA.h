// Page 3E subpage BA, the account list of a QV700 array (group 2, read only):
// 21 entries of 384 bytes at 16 + 384a with the user ID, account type, valid
// flag, role, enable flag and the session counts. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EBA_H
#define BRELMOX_PAGES_MODEPARAM3EBA_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3EBA_FIELDS(X)                                                                  \
    X(accountUserID) X(accountType) X(accountValid) X(accountRole) X(accountEnable)              \
    X(accountAllSession) X(accountModifySession)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3EBAField, MODEPARAM3EBA_FIELDS);
using ModeParam3EBALayout = PageLayout<ModeParam3EBAField>;

class ModeParam3EBA : public LayoutPage<ModeParam2, ModeParam3EBALayout> {
  public:
    static constexpr int kAccounts = 21;
    static constexpr int kUserIDSize = 256;

    // A unit of model type 4 (any device type): ModeParam3EBAQV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EBA *createModeParam3EBA(Bytes *data, const char *revision, Unit *unit);

    // Entry a (0-20). The user ID: at most 256 characters and a NUL (buf
    // holds 257 bytes).
    int getAccountUserID(int a, char *buf) const { return text(F::accountUserID, buf, a); }
    int getAccountType(int a) const { return num(F::accountType, a); }
    int getAccountValid(int a) const { return num(F::accountValid, a); }
    int getAccountRole(int a) const { return num(F::accountRole, a); }
    int getAccountEnable(int a) const { return num(F::accountEnable, a); }
    int getAccountAllSession(int a) const { return num(F::accountAllSession, a); }
    int getAccountModifySession(int a) const { return num(F::accountModifySession, a); }
    // 384a: the offset of entry a less 16.
    static int getAccountUserIndex(int a);

  protected:
    ModeParam3EBA(Bytes *data, const char *revision, const ModeParam3EBALayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EBAQV700 : public ModeParam3EBA {
  public:
    ModeParam3EBAQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EBAQV700 *createModeParam3EBAQV700(Bytes *data, const char *revision);
};

#endif
