// Page 3E subpage B9, the roles of a QV700 array (group 2, read only): a
// bitmap of the defined roles and a 256-character name per role. The bitmap
// is stored low byte first: role r is defined when bit r of
// byte 18 + 256 x byte 19 is set (roles 0-15). No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB9_H
#define BRELMOX_PAGES_MODEPARAM3EB9_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB9_FIELDS(X) X(roleValidIndex) X(roleName)
BRELMOX_PAGE_FIELDS(ModeParam3EB9Field, MODEPARAM3EB9_FIELDS);
using ModeParam3EB9Layout = PageLayout<ModeParam3EB9Field>;

class ModeParam3EB9 : public LayoutPage<ModeParam2, ModeParam3EB9Layout> {
  public:
    static constexpr int kRoleNameSize = 256;

    // A unit of model type 4 (any device type): ModeParam3EB9QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EB9 *createModeParam3EB9(Bytes *data, const char *revision, Unit *unit);

    int getRoleValidIndex() const { return num(F::roleValidIndex); }
    // At most 256 characters and a NUL (buf holds 257 bytes); roles 0-20 lie
    // inside the page.
    int getRoleName(int r, char *buf) const { return text(F::roleName, buf, r); }

  protected:
    ModeParam3EB9(Bytes *data, const char *revision, const ModeParam3EB9Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB9QV700 : public ModeParam3EB9 {
  public:
    ModeParam3EB9QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB9QV700 *createModeParam3EB9QV700(Bytes *data, const char *revision);
};

#endif
