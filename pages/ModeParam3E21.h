// Page 3E subpage 21, pair coupling (group 2, read only): for every LU n
// whether it belongs to a copy pair, its role and the number of its partner
// LU, on QV600 and QV700 also a switch status, on QV700 the pair's MU number.
// Entries of 16 bytes from offset 8 (E = 8 + 16n):
//   ModeParam3E21        RE500 and earlier: 64 entries, one-byte partner;
//                        page size 1,029 (three short of the 64 entries)
//   ModeParam3E21QV600   512 entries, 16-bit partner, switch status (8,200)
//   ModeParam3E21QV600H  2,048 entries (32,776)
//   ModeParam3E21QV700   2,048 entries, also the MU number (32,776); base
//                        ModeParam3E21, not the QV600 class
//   ModeParam3E21QV700H  4,096 entries (65,544)
//   ModeParam3E21QV700S  512 entries (8,200)
// A getter of a field the layout does not carry returns 0; a field outside
// the received body reads -1.
#ifndef BRELMOX_PAGES_MODEPARAM3E21_H
#define BRELMOX_PAGES_MODEPARAM3E21_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E21_FIELDS(X) \
    X(pairInformation) X(pairAttribute) X(pairLU) X(switchStatus) X(muNumber)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E21Field, MODEPARAM3E21_FIELDS);
using ModeParam3E21Layout = PageLayout<ModeParam3E21Field>;

class ModeParam3E21 : public LayoutPage<ModeParam2, ModeParam3E21Layout> {
  public:
    // The layout of RE500 and earlier.
    ModeParam3E21(Bytes *data, const char *revision);

    // QV700 (generation 4): device type 0 ModeParam3E21QV700, 1 QV700H, 2 or 4
    // QV700S, any other NULL (nothing allocated; no unit counts as device type
    // 0). QV600: QV600H when the unit is a QV600H, else QV600. Any other
    // generation: ModeParam3E21.
    static ModeParam3E21 *createModeParam3E21(Bytes *data, const char *revision, Unit *unit);

    // 0: LU n is in no pair; otherwise the pair's state.
    int getPairInformation(int n) const { return num(F::pairInformation, n); }
    // 0: the primary of its pair; 1: a secondary.
    int getPairAttribute(int n) const { return num(F::pairAttribute, n); }
    // The partner LU: one byte on the older layout, 16 bits on the later ones.
    int getPairLU(int n) const { return num(F::pairLU, n); }
    int getSwitchStatus(int n) const { return num(F::switchStatus, n); }  // QV600, QV700
    int getMUNumber(int n) const { return num(F::muNumber, n); }          // QV700

  protected:
    ModeParam3E21(Bytes *data, const char *revision, const ModeParam3E21Layout &l)
        : LayoutPage(data, revision, l) {}
    // 16n, or -1 when that is not an int.
    int location(int n) const;
};

// Complete creators (new, null_check, initialize) for every class.
class ModeParam3E21QV600 : public ModeParam3E21 {
  public:
    ModeParam3E21QV600(Bytes *data, const char *revision);
    static ModeParam3E21QV600 *createModeParam3E21QV600(Bytes *data, const char *revision);
    // Entry n's offset without the leading 8: 16n.
    int getLocation(int n) const { return location(n); }

  protected:
    ModeParam3E21QV600(Bytes *data, const char *revision, const ModeParam3E21Layout &l)
        : ModeParam3E21(data, revision, l) {}
};

class ModeParam3E21QV600H : public ModeParam3E21QV600 {
  public:
    ModeParam3E21QV600H(Bytes *data, const char *revision);
    static ModeParam3E21QV600H *createModeParam3E21QV600H(Bytes *data, const char *revision);
};

class ModeParam3E21QV700 : public ModeParam3E21 {
  public:
    ModeParam3E21QV700(Bytes *data, const char *revision);
    static ModeParam3E21QV700 *createModeParam3E21QV700(Bytes *data, const char *revision);
    // Entry n's offset without the leading 8: 16n.
    int getLocation(int n) const { return location(n); }

  protected:
    ModeParam3E21QV700(Bytes *data, const char *revision, const ModeParam3E21Layout &l)
        : ModeParam3E21(data, revision, l) {}
};

class ModeParam3E21QV700H : public ModeParam3E21QV700 {
  public:
    ModeParam3E21QV700H(Bytes *data, const char *revision);
    static ModeParam3E21QV700H *createModeParam3E21QV700H(Bytes *data, const char *revision);
};

class ModeParam3E21QV700S : public ModeParam3E21QV700 {
  public:
    ModeParam3E21QV700S(Bytes *data, const char *revision);
    static ModeParam3E21QV700S *createModeParam3E21QV700S(Bytes *data, const char *revision);
};

#endif
