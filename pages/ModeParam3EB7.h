// Page 3E subpage B7, a login request to a QV700 array (group 2, write only):
// log in, log out or force another user's logout, with the user ID, the
// scrambled password (a 256-byte block made by the account-password
// scrambling routine) and an audit-log flag and message. Nothing reads the
// password back, and the "svplog" traces show the page's data masked both
// ways. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB7_H
#define BRELMOX_PAGES_MODEPARAM3EB7_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB7_FIELDS(X) X(mode) X(auditLogValid) X(userID) X(password) X(auditLogMsg)
BRELMOX_PAGE_FIELDS(ModeParam3EB7Field, MODEPARAM3EB7_FIELDS);
using ModeParam3EB7Layout = PageLayout<ModeParam3EB7Field>;

class ModeParam3EB7 : public LayoutPage<ModeParam2, ModeParam3EB7Layout> {
  public:
    static constexpr int kUserIDSize = 256;
    static constexpr int kPasswordBlockSize = 256;
    static constexpr int kAuditLogMsgSize = 127;

    // A unit of model type 4 (any device type): ModeParam3EB7QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB7 *createModeParam3EB7(Bytes *data, const char *revision, Unit *unit);

    // 0 login, 1 logout, 2 forced logout.
    int setMode(int m) { return setNum(F::mode, m); }
    // 2: an audit-log message follows.
    int setAuditLogValid(int v) { return setNum(F::auditLogValid, v); }
    // At most 256 characters, NUL-padded (a full-length ID has no terminator).
    int setUserID(const char *id) { return setText(F::userID, id); }
    // Exactly 256 raw bytes: 0, or -1 (nothing copied) when they do not fit.
    int setPassword(const unsigned char *block) { return setBlock(F::password, block); }
    // At most 127 characters, NUL-padded.
    int setAuditLogMsg(const char *msg) { return setText(F::auditLogMsg, msg); }

  protected:
    ModeParam3EB7(Bytes *data, const char *revision, const ModeParam3EB7Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB7QV700 : public ModeParam3EB7 {
  public:
    ModeParam3EB7QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB7QV700 *createModeParam3EB7QV700(Bytes *data, const char *revision);
};

#endif
