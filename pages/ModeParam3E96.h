// Page 3E subpage 96: LU migration pairs, QV700 (read only). One 32-byte
// record per pair from body offset 16: valid flag, copying pace, owner ID,
// P-VOL and S-VOL LUN and RAID group, migration status, progress and error
// factor. 1,024 records on QV700, 2,048 on QV700H, 256 on QV700S.
#ifndef BRELMOX_PAGES_MODEPARAM3E96_H
#define BRELMOX_PAGES_MODEPARAM3E96_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E96_FIELDS(X)                                                                    \
    X(pairValid)                                                                                   \
    X(copyingPace) X(ownerID) X(pvolLUN) X(pvolRgNum) X(svolLUN) X(svolRgNum) X(luMigrationStatus) \
        X(percent) X(errorFactor)
BRELMOX_PAGE_FIELDS(ModeParam3E96Field, MODEPARAM3E96_FIELDS);
using ModeParam3E96Layout = PageLayout<ModeParam3E96Field>;

class ModeParam3E96 : public LayoutPage<ModeParam2, ModeParam3E96Layout> {
  public:
    // The unit's model type 4 with device type 0: QV700, 1: QV700H, 2 or 4:
    // QV700S. Any other case (no unit included): MemoryAllocationError.
    static ModeParam3E96 *createModeParam3E96(Bytes *data, const char *revision, Unit *unit);

    // 1: the record holds a pair.
    int getPairValid(int p) const { return num(F::pairValid, p); }
    int getCopyingPace(int p) const { return num(F::copyingPace, p); }
    int getOwnerID(int p) const { return num(F::ownerID, p); }
    int getPvolLUN(int p) const { return num(F::pvolLUN, p); }
    int getPvolRgNum(int p) const { return num(F::pvolRgNum, p); }
    int getSvolLUN(int p) const { return num(F::svolLUN, p); }
    int getSvolRgNum(int p) const { return num(F::svolRgNum, p); }
    int getLuMigrationStatus(int p) const { return num(F::luMigrationStatus, p); }
    int getPercent(int p) const { return num(F::percent, p); }
    int getErrorFactor(int p) const { return num(F::errorFactor, p); }

  protected:
    ModeParam3E96(Bytes *data, const char *revision, const ModeParam3E96Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E96QV700 : public ModeParam3E96 {
  public:
    ModeParam3E96QV700(Bytes *data, const char *revision);
    static ModeParam3E96QV700 *createModeParam3E96QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E96QV700(Bytes *data, const char *revision, const ModeParam3E96Layout &l)
        : ModeParam3E96(data, revision, l) {}
};

class ModeParam3E96QV700H : public ModeParam3E96QV700 {
  public:
    ModeParam3E96QV700H(Bytes *data, const char *revision);
    static ModeParam3E96QV700H *createModeParam3E96QV700H(Bytes *data, const char *revision);
};

class ModeParam3E96QV700S : public ModeParam3E96QV700 {
  public:
    ModeParam3E96QV700S(Bytes *data, const char *revision);
    static ModeParam3E96QV700S *createModeParam3E96QV700S(Bytes *data, const char *revision);
};

#endif
