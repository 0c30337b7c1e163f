// Page 3E subpage 8F (QV700, read-only): the iSCSI initiators logged in on one
// port (256 entries of 288 bytes) and their count. The controller and port
// are chosen by the request's qualifiers.
#ifndef BRELMOX_PAGES_MODEPARAM3E8F_H
#define BRELMOX_PAGES_MODEPARAM3E8F_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E8F_FIELDS(X) X(nowInitiatorCount) X(iSCSINameValid) X(iSCSIName)
BRELMOX_PAGE_FIELDS(ModeParam3E8FField, MODEPARAM3E8F_FIELDS);
using ModeParam3E8FLayout = PageLayout<ModeParam3E8FField>;

class ModeParam3E8F : public LayoutPage<ModeParam2, ModeParam3E8FLayout> {
  public:
    // Model type 4 (the unit's) with device type 0, 1, 2 or 4:
    // ModeParam3E8FQV700; any other unit MemoryAllocationError.
    static ModeParam3E8F *createModeParam3E8F(Bytes *data, char *revision, Unit *unit);

    static constexpr int kInitiators = 256;
    static constexpr int kISCSINameWidth = 223;  // getiSCSIName's buffer holds 224

    int getNowInitiatorCount() const { return num(F::nowInitiatorCount); }
    // The whole byte: non-zero when the entry holds a logged-in initiator.
    int getiSCSINameValid(int i) const { return num(F::iSCSINameValid, i); }
    int getiSCSIName(int i, char *buf) const { return text(F::iSCSIName, buf, i); }

  protected:
    ModeParam3E8F(Bytes *data, const char *revision, const ModeParam3E8FLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E8FQV700 : public ModeParam3E8F {
  public:
    ModeParam3E8FQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E8FQV700 *createModeParam3E8FQV700(Bytes *data, char *revision);
};

#endif
