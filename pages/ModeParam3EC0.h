// Page 3E subpage C0: asynchronous Korrith pair information, QV700 (read
// only). One 96-byte record per LU from body offset 8: pair status and
// attribute, consistency group, partner LU and serial number, the last
// synchronisation time (BCD), a member-valid mask and the values it
// validates (bit 0 synchronisation rate, bit 1 difference rate, bit 2
// difference capacity, bit 3 synchronisation time), and the LU size.
#ifndef BRELMOX_PAGES_MODEPARAM3EC0_H
#define BRELMOX_PAGES_MODEPARAM3EC0_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EC0_FIELDS(X)                                                           \
    X(pairStatus)                                                                         \
    X(pairAttr) X(ctgNum) X(remoteLu) X(remoteSerial) X(syncTimeYear) X(syncTimeMonth)    \
        X(syncTimeDay) X(syncTimeHour) X(syncTimeMinute) X(syncTimeSecond) X(memberValid) \
            X(syncRate) X(diffCapacity) X(diffRate) X(luSize)
BRELMOX_PAGE_FIELDS(ModeParam3EC0Field, MODEPARAM3EC0_FIELDS);
using ModeParam3EC0Layout = PageLayout<ModeParam3EC0Field>;

class ModeParam3EC0 : public LayoutPage<ModeParam2, ModeParam3EC0Layout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S. Any other case (no unit included): MemoryAllocationError.
    static ModeParam3EC0 *createModeParam3EC0(Bytes *data, const char *revision, Unit *unit);

    // (v >> 4) x 10 + (v AND 0x0F).
    static int bcdToInt(int v) { return (v >> 4) * 10 + (v & 0x0F); }

    // 0: no pair.
    int getPairStatus(int i) const { return num(F::pairStatus, i); }
    int getPairAttr(int i) const { return num(F::pairAttr, i); }
    int getCtgNum(int i) const { return num(F::ctgNum, i); }
    int getRemoteLu(int i) const { return num(F::remoteLu, i); }
    // Up to 8 characters and a NUL into buf (9 bytes); 0, or -1 and "" outside the body.
    int getRemoteSerial(int i, char *buf) const { return text(F::remoteSerial, buf, i); }
    // The BCD year plus 2000 (-1 outside the body).
    int getSyncTimeYear(int i) const;
    int getSyncTimeMonth(int i) const { return num(F::syncTimeMonth, i); }
    int getSyncTimeDay(int i) const { return num(F::syncTimeDay, i); }
    int getSyncTimeHour(int i) const { return num(F::syncTimeHour, i); }
    int getSyncTimeMinute(int i) const { return num(F::syncTimeMinute, i); }
    int getSyncTimeSecond(int i) const { return num(F::syncTimeSecond, i); }
    int getMemberValid(int i) const { return num(F::memberValid, i); }
    int getSyncRate(int i) const { return num(F::syncRate, i); }
    int getDiffCapacity(int i) const { return num(F::diffCapacity, i); }
    int getDiffRate(int i) const { return num(F::diffRate, i); }
    int getLUsize(int i) const { return num(F::luSize, i); }

  protected:
    ModeParam3EC0(Bytes *data, const char *revision, const ModeParam3EC0Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3EC0QV700 : public ModeParam3EC0 {
  public:
    ModeParam3EC0QV700(Bytes *data, const char *revision);
    static ModeParam3EC0QV700 *createModeParam3EC0QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3EC0QV700(Bytes *data, const char *revision, const ModeParam3EC0Layout &l)
        : ModeParam3EC0(data, revision, l) {}
};

class ModeParam3EC0QV700H : public ModeParam3EC0QV700 {
  public:
    ModeParam3EC0QV700H(Bytes *data, const char *revision);
    static ModeParam3EC0QV700H *createModeParam3EC0QV700H(Bytes *data, const char *revision);
};

class ModeParam3EC0QV700S : public ModeParam3EC0QV700 {
  public:
    ModeParam3EC0QV700S(Bytes *data, const char *revision);
    static ModeParam3EC0QV700S *createModeParam3EC0QV700S(Bytes *data, const char *revision);
};

#endif
