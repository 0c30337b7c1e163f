// Page 3E subpage 48: the settings an array applies to its SATA drives (group
// 2, QV600 and QV700 only): the background media sweep (switch, interval,
// stop time, unload, online verify), the drive flash behaviour (compare mode,
// flash time, flash I/O count) and SMART monitoring with its reassign
// threshold. The QV700 layout is the QV600 layout moved 4 bytes further. No
// checksum. The page checks no values: the range checks belong to the
// converters that write it.
#ifndef BRELMOX_PAGES_MODEPARAM3E48_H
#define BRELMOX_PAGES_MODEPARAM3E48_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E48_FIELDS(X)                                                                  \
    X(sweepValid) X(sweepIntervalTime) X(sweepStopTime) X(onlineVerify) X(unload)                \
    X(compareMode) X(drvFlashTime) X(drvFlashIO) X(reassignThres) X(smart)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E48Field, MODEPARAM3E48_FIELDS);
using ModeParam3E48Layout = PageLayout<ModeParam3E48Field>;

// Byte setters store the low 8 bits of their argument, 16-bit setters the
// low 16 bits (most significant byte first); bit setters replace only their
// bit with bit 0 of the argument. Setters return 0, or -1 outside the body;
// getters return the field (bits as 0 or 1), -1 outside the body.
class ModeParam3E48 : public LayoutPage<ModeParam2, ModeParam3E48Layout> {
  public:
    // Model type of the revision 3: ModeParam3E48QV600, 4: ModeParam3E48QV700;
    // any other: MemoryAllocationError, the data left with the caller.
    static ModeParam3E48 *createModeParam3E48(Bytes *data, const char *revision, Unit *unit);

    // ---- Media sweep ----
    int getSweepValid() const { return num(F::sweepValid); }
    int setSweepValid(int v) { return setNum(F::sweepValid, v); }
    int getSweepIntervalTime() const { return num(F::sweepIntervalTime); }
    int setSweepIntervalTime(int v) { return setNum(F::sweepIntervalTime, v); }
    int getSweepStopTime() const { return num(F::sweepStopTime); }
    int setSweepStopTime(int v) { return setNum(F::sweepStopTime, v); }
    int getOnlineVerify() const { return num(F::onlineVerify); }
    int setOnlineVerify(int v) { return setNum(F::onlineVerify, v); }
    int getUnload() const { return num(F::unload); }
    int setUnload(int v) { return setNum(F::unload, v); }

    // ---- Drive flash ----
    int getCompareMode() const { return num(F::compareMode); }
    int setCompareMode(int v) { return setNum(F::compareMode, v); }
    int getDrvFlashTime() const { return num(F::drvFlashTime); }
    int setDrvFlashTime(int v) { return setNum(F::drvFlashTime, v); }
    int getDrvFlashIO() const { return num(F::drvFlashIO); }
    int setDrvFlashIO(int v) { return setNum(F::drvFlashIO, v); }

    // ---- SMART ----
    int getReassignThres() const { return num(F::reassignThres); }
    int setReassignThres(int v) { return setNum(F::reassignThres, v); }
    int getSmart() const { return num(F::smart); }
    int setSmart(int v) { return setNum(F::smart, v); }

  protected:
    ModeParam3E48(Bytes *data, const char *revision, const ModeParam3E48Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E48QV600 : public ModeParam3E48 {
  public:
    ModeParam3E48QV600(Bytes *data, const char *revision);
    static ModeParam3E48QV600 *createModeParam3E48QV600(Bytes *data, const char *revision);
};

class ModeParam3E48QV700 : public ModeParam3E48 {
  public:
    ModeParam3E48QV700(Bytes *data, const char *revision);
    static ModeParam3E48QV700 *createModeParam3E48QV700(Bytes *data, const char *revision);
};

#endif
