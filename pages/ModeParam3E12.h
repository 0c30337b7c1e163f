// Page 3E subpage 12, the spare drives (group 2, read only): the number of
// spare-drive entries and per spare its state, position and, while it stands
// in for a failed drive, the position of that drive. No checksum.
//
// ModeParam3E12 (VU350, ZI400, RE500; 5 entries), ModeParam3E12QV600 (15),
// ModeParam3E12QV600H (15, or 30 from revision "x658" on) share one layout:
// the count at byte 7, entry i 8 bytes from 8 + 8i. ModeParam3E12QV700 has the
// same fields 8 bytes further on (30 entries). No accessor checks the index
// against the count; readers stop at getSpareNumber().
#ifndef BRELMOX_PAGES_MODEPARAM3E12_H
#define BRELMOX_PAGES_MODEPARAM3E12_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E12_FIELDS(X) \
    X(spareNumber)              \
    X(spareStatus) X(hduNumber) X(unitNumber) X(recoveryHDUNumber) X(recoveryUnitNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E12Field, MODEPARAM3E12_FIELDS);
using ModeParam3E12Layout = PageLayout<ModeParam3E12Field>;

class ModeParam3E12 : public LayoutPage<ModeParam2, ModeParam3E12Layout> {
  public:
    // A spare in this state stands in for a failed drive.
    static constexpr int kStandingIn = 2;

    ModeParam3E12(Bytes *data, const char *revision);
    // Model type 4: ModeParam3E12QV700; 3: ModeParam3E12QV600H on a QV600H
    // unit, else ModeParam3E12QV600; any other: ModeParam3E12. null_check,
    // then initialize. Never NULL.
    static ModeParam3E12 *createModeParam3E12(Bytes *data, const char *revision, Unit *unit);

    int getSpareNumber() const { return num(F::spareNumber); }
    int getSpareStatus(int i) const { return num(F::spareStatus, i); }
    int getHDUNumber(int i) const { return num(F::hduNumber, i); }
    int getUnitNumber(int i) const { return num(F::unitNumber, i); }
    int getRecoveryHDUNumber(int i) const { return num(F::recoveryHDUNumber, i); }
    int getRecoveryUnitNumber(int i) const { return num(F::recoveryUnitNumber, i); }

  protected:
    ModeParam3E12(Bytes *data, const char *revision, const ModeParam3E12Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E12QV600 : public ModeParam3E12 {
  public:
    ModeParam3E12QV600(Bytes *data, const char *revision);
    // Bare creator: new only; the family factory completes the page.
    static ModeParam3E12QV600 *createModeParam3E12QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E12QV600(Bytes *data, const char *revision, const ModeParam3E12Layout &l)
        : ModeParam3E12(data, revision, l) {}
};

class ModeParam3E12QV600H : public ModeParam3E12QV600 {
  public:
    // 128 bytes when the revision compares below "x658", else 248.
    ModeParam3E12QV600H(Bytes *data, const char *revision);
    static ModeParam3E12QV600H *createModeParam3E12QV600H(Bytes *data, const char *revision);
};

class ModeParam3E12QV700 : public ModeParam3E12QV600 {
  public:
    ModeParam3E12QV700(Bytes *data, const char *revision);
    static ModeParam3E12QV700 *createModeParam3E12QV700(Bytes *data, const char *revision);
};

#endif
