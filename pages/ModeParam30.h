// Page 30, the drive configuration (read only): the spare-drive mode and
// count and one configuration byte per drive position, row by row.
//
// The page comes in two header forms. Group 1 (MODE SENSE(6)): ModeParam30
// (VU350, ZI400, RE500 and any generation without a class of its own) and
// ModeParam30QV600 (QV600 base, S, AT). Group 2 (MODE SENSE(10), read so on
// QV600H and QV700 units): ModeParam30Ex, never made itself, and
// ModeParam30QV600H (QV600H and QV700). Both forms share one field list and
// their accessors, written once in ModeParam30Fields.
#ifndef BRELMOX_PAGES_MODEPARAM30_H
#define BRELMOX_PAGES_MODEPARAM30_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM30_FIELDS(X) \
    X(spareDiskMode) X(numberOfSpareDiskDrives) X(numberOfRows) X(numberOfDrives) X(driveConfiguration)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam30Field, MODEPARAM30_FIELDS);

struct ModeParam30Layout : PageLayout<ModeParam30Field> {
    // The drive roles of the group-1 base class follow the model type of the
    // page (fixed positions on VU350 and ZI400); every other layout reads them
    // from the configuration byte.
    bool rolesByModelType = false;
};

// The accessors of both header forms.
template <class Base>
class ModeParam30Fields : public LayoutPage<Base, ModeParam30Layout> {
    using Kit = LayoutPage<Base, ModeParam30Layout>;

  public:
    using F = ModeParam30Field;

    int getSpareDiskMode() const { return Kit::num(F::spareDiskMode); }  // bits 7-5
    int getNumberOfSpareDiskDrives() const { return Kit::num(F::numberOfSpareDiskDrives); }
    // QV600, QV600H and QV700 pages (0 on the older ones).
    int getNumberOfRows() const { return Kit::num(F::numberOfRows); }
    // QV600H and QV700 pages (0 on the others).
    int getNumberOfDrives() const { return Kit::num(F::numberOfDrives); }
    // Configuration byte of drive position p of row r.
    int getDriveConfiguration(int r, int p) const { return Kit::num(F::driveConfiguration, r, p); }
    // 1 when the position holds a data drive, else 0.
    int isUsedDataDisk(int r, int p) const;
    // 1 when the position holds a spare drive: bits 6-4 of its configuration
    // byte read 100 (fixed positions on VU350 and ZI400 pages of the base class).
    int isSpareDisk(int r, int p) const;

  protected:
    ModeParam30Fields(Bytes *data, const char *revision, const ModeParam30Layout &l)
        : Kit(data, revision, l) {}
};

// ---- Group 1 ----

class ModeParam30 : public ModeParam30Fields<ModeParam> {
  public:
    // The layout of the page's model type: RE500 rows of 10 positions
    // (getSize 112), other models rows of 8 (getSize 64).
    ModeParam30(Bytes *data, const char *revision);
    // Generation 3: a ModeParam30QV600; any other: a ModeParam30. Then
    // null_check and initialize.
    static ModeParam30 *createModeParam30(Bytes *data, char *revision);

  protected:
    ModeParam30(Bytes *data, const char *revision, const ModeParam30Layout &l)
        : ModeParam30Fields(data, revision, l) {}
};

class ModeParam30QV600 : public ModeParam30 {
  public:
    ModeParam30QV600(Bytes *data, const char *revision);
    // Bare creator: allocation only; the family factory completes it.
    static ModeParam30QV600 *createModeParam30QV600(Bytes *data, const char *revision);
};

// ---- Group 2 ----

class ModeParam30Ex : public ModeParam30Fields<ModeParam2> {
  public:
    int getSize() const override = 0;
    // Generation 4, or generation 3 on a QV600H unit: a ModeParam30QV600H;
    // anything else (a null unit included) has no class and raises
    // MemoryAllocationError through null_check. Then initialize.
    static ModeParam30Ex *createModeParam30Ex(Bytes *data, char *revision, Unit *unit);

  protected:
    ModeParam30Ex(Bytes *data, const char *revision, const ModeParam30Layout &l)
        : ModeParam30Fields(data, revision, l) {}
};

class ModeParam30QV600H : public ModeParam30Ex {
  public:
    ModeParam30QV600H(Bytes *data, const char *revision);
    // Bare creator: allocation only; the family factory completes it.
    static ModeParam30QV600H *createModeParam30QV600H(Bytes *data, const char *revision);

    int getSize() const override { return layout.size; }
};

#endif
