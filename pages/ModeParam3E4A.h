// Page 3E subpage 4A: remote device information (read and written): the
// equipment ID (4 characters) and serial number (8 characters) of the remote
// device. One class for QV600 and QV700.
#ifndef BRELMOX_PAGES_MODEPARAM3E4A_H
#define BRELMOX_PAGES_MODEPARAM3E4A_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E4A_FIELDS(X) X(remoteEquipmentID) X(remoteSerialNo)
BRELMOX_PAGE_FIELDS(ModeParam3E4AField, MODEPARAM3E4A_FIELDS);
using ModeParam3E4ALayout = PageLayout<ModeParam3E4AField>;

class ModeParam3E4A : public LayoutPage<ModeParam2, ModeParam3E4ALayout> {
  public:
    // Always a ModeParam3E4AQV600.
    static ModeParam3E4A *createModeParam3E4A(Bytes *data, const char *revision);

    // Getters copy up to the field width, stop at a NUL and terminate buf
    // (5 and 9 bytes); 0, or -1 with an empty buf outside the body. Setters
    // copy at most the width and pad the field with NULs.
    int getRemoteEquipmentID(char *buf) const { return text(F::remoteEquipmentID, buf); }
    int setRemoteEquipmentID(const char *src) { return setText(F::remoteEquipmentID, src); }
    int getRemoteSerialNo(char *buf) const { return text(F::remoteSerialNo, buf); }
    int setRemoteSerialNo(const char *src) { return setText(F::remoteSerialNo, src); }

  protected:
    ModeParam3E4A(Bytes *data, const char *revision, const ModeParam3E4ALayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E4AQV600 : public ModeParam3E4A {
  public:
    ModeParam3E4AQV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E4AQV600 *createModeParam3E4AQV600(Bytes *data, const char *revision);
};

#endif
