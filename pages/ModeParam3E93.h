// Page 3E subpage 93 (QV700): the iSCSI initiators registered on one port
// (256 entries of 384 bytes), the port security flag and the count of
// registered initiators. The controller and port are chosen by the request's
// qualifiers. Texts follow the fixed-width rule of subpage 90: a getter's
// buffer holds the width + 1 bytes.
#ifndef BRELMOX_PAGES_MODEPARAM3E93_H
#define BRELMOX_PAGES_MODEPARAM3E93_H

#include "core/param/LayoutPage.h"

class Unit;

// valid and control are the same byte: read as the valid flag (bit 0),
// written as a control code (bits 0-1).
#define MODEPARAM3E93_FIELDS(X)                                              \
    X(portSecurity) X(nowInitiatorCount) X(valid) X(control) X(targetBitmap) \
    X(initiatorNickname) X(initiatoriSCSIName)
BRELMOX_PAGE_FIELDS(ModeParam3E93Field, MODEPARAM3E93_FIELDS);
using ModeParam3E93Layout = PageLayout<ModeParam3E93Field>;

class ModeParam3E93 : public LayoutPage<ModeParam2, ModeParam3E93Layout> {
  public:
    // Model type 4 (the unit's) with device type 0, 1, 2 or 4:
    // ModeParam3E93QV700; any other unit MemoryAllocationError.
    static ModeParam3E93 *createModeParam3E93(Bytes *data, char *revision, Unit *unit);

    static constexpr int kInitiators = 256;
    static constexpr int kBitmapBytes = 32;  // one bit per target of the port
    static constexpr int kNicknameWidth = 32;
    static constexpr int kISCSINameWidth = 223;

    int getPortSecurity() const { return num(F::portSecurity); }  // bit 0 of byte 8
    int getNowInitiatorCount() const { return num(F::nowInitiatorCount); }
    int getValid(int i) const { return num(F::valid, i); }
    int setControl(int i, int code) { return setNum(F::control, code, i); }
    int getTargetBitmap(int i, unsigned char *buf) const {
        return blockOf(F::targetBitmap, buf, i);
    }
    int setTargetBitmap(int i, const unsigned char *bytes) {
        return setBlock(F::targetBitmap, bytes, i);
    }
    int getInitiatorNickname(int i, char *buf) const { return text(F::initiatorNickname, buf, i); }
    int setInitiatorNickname(int i, const char *name) {
        return setText(F::initiatorNickname, name, i);
    }
    int getInitiatoriSCSIName(int i, char *buf) const {
        return text(F::initiatoriSCSIName, buf, i);
    }
    int setInitiatoriSCSIName(int i, const char *name) {
        return setText(F::initiatoriSCSIName, name, i);
    }

  protected:
    ModeParam3E93(Bytes *data, const char *revision, const ModeParam3E93Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E93QV700 : public ModeParam3E93 {
  public:
    ModeParam3E93QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E93QV700 *createModeParam3E93QV700(Bytes *data, char *revision);
};

#endif
