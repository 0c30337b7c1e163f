// Page 3E subpage 68: synchronous remote-copy (Korrith) pair information,
// QV700 (read only). One 40-byte record per LU from body offset 8: pair
// status, volume attribute, the partner array's serial number, the partner
// LUN and the changed rate.
#ifndef BRELMOX_PAGES_MODEPARAM3E68_H
#define BRELMOX_PAGES_MODEPARAM3E68_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E68_FIELDS(X) \
    X(pairStatus) X(volAttribute) X(remoteSerialNo) X(remoteLUN) X(changedRate)
BRELMOX_PAGE_FIELDS(ModeParam3E68Field, MODEPARAM3E68_FIELDS);
using ModeParam3E68Layout = PageLayout<ModeParam3E68Field>;

class ModeParam3E68 : public LayoutPage<ModeParam2, ModeParam3E68Layout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S. Any other case (no unit included): MemoryAllocationError.
    static ModeParam3E68 *createModeParam3E68(Bytes *data, const char *revision, Unit *unit);

    // 0: no pair.
    int getPairStatus(int i) const { return num(F::pairStatus, i); }
    int getVOLAttribute(int i) const { return num(F::volAttribute, i); }
    // Up to 8 characters and a NUL into buf (9 bytes); 0, or -1 and "" outside the body.
    int getRemoteSerialNo(int i, char *buf) const { return text(F::remoteSerialNo, buf, i); }
    int getRemoteLUN(int i) const { return num(F::remoteLUN, i); }
    int getChangedRate(int i) const { return num(F::changedRate, i); }

  protected:
    ModeParam3E68(Bytes *data, const char *revision, const ModeParam3E68Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E68QV700 : public ModeParam3E68 {
  public:
    ModeParam3E68QV700(Bytes *data, const char *revision);
    static ModeParam3E68QV700 *createModeParam3E68QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E68QV700(Bytes *data, const char *revision, const ModeParam3E68Layout &l)
        : ModeParam3E68(data, revision, l) {}
};

class ModeParam3E68QV700H : public ModeParam3E68QV700 {
  public:
    ModeParam3E68QV700H(Bytes *data, const char *revision);
    static ModeParam3E68QV700H *createModeParam3E68QV700H(Bytes *data, const char *revision);
};

class ModeParam3E68QV700S : public ModeParam3E68QV700 {
  public:
    ModeParam3E68QV700S(Bytes *data, const char *revision);
    static ModeParam3E68QV700S *createModeParam3E68QV700S(Bytes *data, const char *revision);
};

#endif
