// Page 3E subpage 34, the unit identifier (group 2): a four-character
// equipment ID and per controller c (0-1) a name mode and an identifier of an
// eight-character front part and a two-character rear part (read only).
// ModeParam3E34QV600 serves every generation but QV700; ModeParam3E34QV700
// reads the same layout.
//
// Text getters copy up to the field's width (stopping at a zero byte) and a
// NUL: equipment ID 5 bytes of buffer, front part 9, rear part 3. Text setters
// write the whole width, the text then zero bytes, a longer text cut.
#ifndef BRELMOX_PAGES_MODEPARAM3E34_H
#define BRELMOX_PAGES_MODEPARAM3E34_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E34_FIELDS(X) X(equipmentID) X(ctlNameMode) X(ctlNameFront) X(ctlNameRear)
BRELMOX_PAGE_FIELDS(ModeParam3E34Field, MODEPARAM3E34_FIELDS);
using ModeParam3E34Layout = PageLayout<ModeParam3E34Field>;

class ModeParam3E34 : public LayoutPage<ModeParam2, ModeParam3E34Layout> {
  public:
    // QV700 revision: a ModeParam3E34QV700; any other: a ModeParam3E34QV600.
    // null_check, initialize.
    static ModeParam3E34 *createModeParam3E34(Bytes *data, const char *revision);

    // Offset of controller c's entry: 48 + 32c (-1 beyond any buffer).
    int getLocation(int c) const { return field(F::ctlNameMode).at(c); }
    int getEquipmentID(char *buf) const { return text(F::equipmentID, buf); }
    int setEquipmentID(const char *src) { return setText(F::equipmentID, src); }
    // Bit 0 of the entry's first byte; the setter keeps bits 1-7.
    int getCtlNameMode(int c) const { return num(F::ctlNameMode, c); }
    int setCtlNameMode(int c, int mode) { return setNum(F::ctlNameMode, mode, c); }
    int getCtlNameFront(int c, char *buf) const { return text(F::ctlNameFront, buf, c); }
    int setCtlNameFront(int c, const char *src) { return setText(F::ctlNameFront, src, c); }
    int getCtlNameRear(int c, char *buf) const { return text(F::ctlNameRear, buf, c); }

  protected:
    ModeParam3E34(Bytes *data, const char *revision, const ModeParam3E34Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E34QV600 : public ModeParam3E34 {
  public:
    ModeParam3E34QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E34QV600 *createModeParam3E34QV600(Bytes *data, const char *revision);
};

class ModeParam3E34QV700 : public ModeParam3E34QV600 {
  public:
    ModeParam3E34QV700(Bytes *data, const char *revision);
    // Bare creator.
    static ModeParam3E34QV700 *createModeParam3E34QV700(Bytes *data, const char *revision);
};

#endif
