// Page 3E subpage 8B: Mestrak pair information (read only). One 40-byte
// record per LU from body offset 16: pair status, volume attribute, changed
// rate, and as text the partner volume's RAID type (16), the partner's serial
// number (16) and its LDEV number (4). A text shorter than its field ends at
// a NUL; a full field has none.
//
// Every model type other than 4 gets the QV600 layout (2,048 records); the
// QV700 classes differ from it only in table length.
#ifndef BRELMOX_PAGES_MODEPARAM3E8B_H
#define BRELMOX_PAGES_MODEPARAM3E8B_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E8B_FIELDS(X) \
    X(pairStatus) X(volAttribute) X(changedRate) X(raidType) X(remoteSerialNo) X(remoteLDEVNo)
BRELMOX_PAGE_FIELDS(ModeParam3E8BField, MODEPARAM3E8B_FIELDS);
using ModeParam3E8BLayout = PageLayout<ModeParam3E8BField>;

class ModeParam3E8B : public LayoutPage<ModeParam2, ModeParam3E8BLayout> {
  public:
    // The unit's model type 4: device type 0 QV700, 1 QV700H, 2 or 4 QV700S,
    // any other MemoryAllocationError. Every other model type (no unit
    // included): QV600.
    static ModeParam3E8B *createModeParam3E8B(Bytes *data, const char *revision, Unit *unit);

    // 0: the LU is in no pair.
    int getPairStatus(int i) const { return num(F::pairStatus, i); }
    int getVOLAttribute(int i) const { return num(F::volAttribute, i); }
    int getChangedRate(int i) const { return num(F::changedRate, i); }
    // Text getters copy up to the width, stop at a NUL and terminate buf (17,
    // 17 and 5 bytes); 0, or -1 and "" when the field starts outside the body.
    int getRaidType(int i, char *buf) const { return text(F::raidType, buf, i); }
    int getRemoteSerialNo(int i, char *buf) const { return text(F::remoteSerialNo, buf, i); }
    int getRemoteLDEVNo(int i, char *buf) const { return text(F::remoteLDEVNo, buf, i); }

  protected:
    ModeParam3E8B(Bytes *data, const char *revision, const ModeParam3E8BLayout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E8BQV600 : public ModeParam3E8B {
  public:
    ModeParam3E8BQV600(Bytes *data, const char *revision);
    static ModeParam3E8BQV600 *createModeParam3E8BQV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E8BQV600(Bytes *data, const char *revision, const ModeParam3E8BLayout &l)
        : ModeParam3E8B(data, revision, l) {}
};

class ModeParam3E8BQV700 : public ModeParam3E8BQV600 {
  public:
    ModeParam3E8BQV700(Bytes *data, const char *revision);
    static ModeParam3E8BQV700 *createModeParam3E8BQV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E8BQV700(Bytes *data, const char *revision, const ModeParam3E8BLayout &l)
        : ModeParam3E8BQV600(data, revision, l) {}
};

class ModeParam3E8BQV700H : public ModeParam3E8BQV700 {
  public:
    ModeParam3E8BQV700H(Bytes *data, const char *revision);
    static ModeParam3E8BQV700H *createModeParam3E8BQV700H(Bytes *data, const char *revision);
};

class ModeParam3E8BQV700S : public ModeParam3E8BQV700 {
  public:
    ModeParam3E8BQV700S(Bytes *data, const char *revision);
    static ModeParam3E8BQV700S *createModeParam3E8BQV700S(Bytes *data, const char *revision);
};

#endif
