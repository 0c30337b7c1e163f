// Page 3E subpage BB: the power-saving (spin down and up) state of a QV700
// array's RAID groups and LUs, and, sent back with MODE SELECT, a request to
// spin the drives of one RAID group down or up (group 2, QV700 only, 35,920
// bytes, no checksum).
//
//   8                spin request: 1 spin down, 2 spin up (written only)
//   9                RAID group the request applies to (written only)
//   16 + 32g         RAID group g (0-89): status, power-saving state (+1),
//                    spin-down count (+3), spin error (+4), power-saving
//                    status (+5)
//   2896 + 8n        LU n (0-4095): status, power-saving bit 7 (+1),
//                    power-saving detail (+2)
//
// Every field is one byte read as 0-255 (-1 outside the body); the two
// setters store the low 8 bits and return 0, or -1 outside the body. Bytes no
// accessor names are sent back as sensed.
#ifndef BRELMOX_PAGES_MODEPARAM3EBB_H
#define BRELMOX_PAGES_MODEPARAM3EBB_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3EBB_FIELDS(X)                                                                  \
    X(spinMode) X(rgNum) X(rgStatus) X(rgPowerSaving) X(spinDownCnt) X(spinError)                \
    X(rgPowerSavingStatus) X(luStatus) X(luPowerSaving) X(luPowerSavingDetail)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3EBBField, MODEPARAM3EBB_FIELDS);
using ModeParam3EBBLayout = PageLayout<ModeParam3EBBField>;

class ModeParam3EBB : public LayoutPage<ModeParam2, ModeParam3EBBLayout> {
  public:
    // RAID-group and LU entries the page holds.
    static constexpr int kRaidGroups = 90;
    static constexpr int kLus = 4096;

    // Model type of the revision 4: ModeParam3EBBQV700; any other:
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3EBB *createModeParam3EBB(Bytes *data, const char *revision, Unit *unit);

    // ---- Spin request ----
    int setSpinMode(int v) { return setNum(F::spinMode, v); }
    int setRGNum(int v) { return setNum(F::rgNum, v); }

    // ---- RAID group g ----
    int getRGStatus(int g) const { return num(F::rgStatus, g); }
    int getRGPowerSaving(int g) const { return num(F::rgPowerSaving, g); }
    int getSpinDownCnt(int g) const { return num(F::spinDownCnt, g); }
    int getSpinError(int g) const { return num(F::spinError, g); }
    int getRGPowerSavingStatus(int g) const { return num(F::rgPowerSavingStatus, g); }

    // ---- LU n ----
    int getLUStatus(int n) const { return num(F::luStatus, n); }
    // 1 when bit 7 of the LU's second byte is set, else 0.
    int getLUPowerSaving(int n) const { return num(F::luPowerSaving, n); }
    int getLUPowerSavingDetali(int n) const { return num(F::luPowerSavingDetail, n); }

  protected:
    ModeParam3EBB(Bytes *data, const char *revision, const ModeParam3EBBLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EBBQV700 : public ModeParam3EBB {
  public:
    ModeParam3EBBQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EBBQV700 *createModeParam3EBBQV700(Bytes *data, const char *revision);

    // Offsets of RAID group g's and LU n's entries from the first entry of
    // their table: 32g and 8n (clamped to the range of int).
    int getRGIndex(int g) const;
    int getLUIndex(int n) const;
};

#endif
