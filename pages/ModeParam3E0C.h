// Page 3E subpage 0C, the array-user login and registration page of QV700
// arrays (group 2). A mode select carries one operation bit with a user ID
// and a password of 16 bytes each, already scrambled by the caller and stored
// as they are; a mode sense reports the number of registered user IDs.
//
// The page is not in the dispatch: a sensed 3E/0C is the generic group-2
// page. A caller that writes credentials builds a ModeParam3E0CQV700 over the
// data (createModeParam3E0C). The traces of "svplog" show the data of every
// 3E/0C transfer masked, so these bytes never reach the log.
#ifndef BRELMOX_PAGES_MODEPARAM3E0C_H
#define BRELMOX_PAGES_MODEPARAM3E0C_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E0C_FIELDS(X) X(mode) X(userIDNum) X(userID) X(password)
BRELMOX_PAGE_FIELDS(ModeParam3E0CField, MODEPARAM3E0C_FIELDS);
using ModeParam3E0CLayout = PageLayout<ModeParam3E0CField>;

class ModeParam3E0C : public LayoutPage<ModeParam2, ModeParam3E0CLayout> {
  public:
    static constexpr int kCredentialSize = 16;

    // A unit of model type 4: a ModeParam3E0CQV700, initialised. Any other
    // unit (or none) has no class: MemoryAllocationError, as for a failed
    // allocation; the data stays with the caller.
    static ModeParam3E0C *createModeParam3E0C(Bytes *data, const char *revision, Unit *unit);

    int getSize() const override = 0;
    int initialize() override {
        ModeParam::initialize();
        return 0;
    }

    // The low eight bits of v: the operation bit (0x80 >> operation number).
    int setMode(int v) { return setNum(F::mode, v); }
    int getUserIDNum() const { return num(F::userIDNum); }
    // Exactly 16 bytes of id / password (no terminator looked for): 0, or -1
    // when they do not fit in the page (nothing written).
    int setUserID(const char *id) { return setBlock(F::userID, id); }
    int setPassword(const char *password) { return setBlock(F::password, password); }

  protected:
    ModeParam3E0C(Bytes *data, const char *revision, const ModeParam3E0CLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E0CQV700 : public ModeParam3E0C {
  public:
    ModeParam3E0CQV700(Bytes *data, const char *revision);
    // New object, null_check; the family factory initialises it.
    static ModeParam3E0CQV700 *createModeParam3E0CQV700(Bytes *data, const char *revision);

    int getSize() const override { return layout.size; }
};

#endif
