// Page 3E subpage 07, the LU format status (group 2, read only): per LU a
// status byte, the progress of a running format and the sense data of a
// failed one. Entry n (the LU number) is 20 bytes from 8 + 20n in every
// layout; the classes differ only by their size (number of entries):
// ModeParam3E07 (64, every model but the QV600 family), ModeParam3E07QV600
// (512) and ModeParam3E07QV600H (2,048). No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E07_H
#define BRELMOX_PAGES_MODEPARAM3E07_H

#include "core/param/LayoutPage.h"

class Unit;

// ssb: one byte of the 16-byte sense data, by (LU, byte).
#define MODEPARAM3E07_FIELDS(X) X(formatStatus) X(formatPercent) X(ssb)
BRELMOX_PAGE_FIELDS(ModeParam3E07Field, MODEPARAM3E07_FIELDS);
using ModeParam3E07Layout = PageLayout<ModeParam3E07Field>;

class ModeParam3E07 : public LayoutPage<ModeParam2, ModeParam3E07Layout> {
  public:
    static constexpr int kSSBSize = 16;

    ModeParam3E07(Bytes *data, const char *revision);
    // Revision family '6': ModeParam3E07QV600H on a QV600H unit, else
    // ModeParam3E07QV600; any other: ModeParam3E07. Never NULL;
    // MemoryAllocationError when allocation fails.
    static ModeParam3E07 *createModeParam3E07(Bytes *data, const char *revision, Unit *unit);

    int initialize() override {
        ModeParam::initialize();
        return 0;
    }

    int getFormatStatus(int n) const { return num(F::formatStatus, n); }
    // Progress as a fraction of 65,536.
    int getFormatPercent(int n) const { return num(F::formatPercent, n); }
    // Copies the 16 sense bytes of LU n into out (16 bytes), a byte outside
    // the page as 0xFF. 0.
    int getSSB(int n, unsigned char *out) const;

  protected:
    ModeParam3E07(Bytes *data, const char *revision, const ModeParam3E07Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E07QV600 : public ModeParam3E07 {
  public:
    ModeParam3E07QV600(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3E07QV600 *createModeParam3E07QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E07QV600(Bytes *data, const char *revision, const ModeParam3E07Layout &l)
        : ModeParam3E07(data, revision, l) {}
};

class ModeParam3E07QV600H : public ModeParam3E07QV600 {
  public:
    ModeParam3E07QV600H(Bytes *data, const char *revision);
    static ModeParam3E07QV600H *createModeParam3E07QV600H(Bytes *data, const char *revision);
};

#endif
