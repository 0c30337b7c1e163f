// Page 3A, the RAID-group table (group 2): per group its RAID level, start
// position, width and depth, capacities and flags. Read to list the groups and
// written to define or delete them. On QV700 the written page is a request
// (select one group, or delete all) and the read page also carries the drive
// chain of each group.
//
// Six classes, one per layout: ModeParam3A (VU350, ZI400, RE500 and any
// generation without a class), ModeParam3AQV600 (QV600 base, S, AT),
// ModeParam3AQV600H, ModeParam3AQV700 (device type 0), ModeParam3AQV700H
// (device type 1), ModeParam3AQV700S (device types 2 and 4). Every accessor is
// written once, here; a field a layout does not carry reads 0 and its setter
// writes nothing and returns -1. g is a group number from 0; u a drive unit,
// h an HDU.
#ifndef BRELMOX_PAGES_MODEPARAM3A_H
#define BRELMOX_PAGES_MODEPARAM3A_H

#include "core/param/LayoutPage.h"

class Unit;

// Group entries: the flag byte and the fields of the older pages (start port
// and row, last LBA), of QV600 (start HDU and unit, capacities, type bits)
// and of QV700 (definition, total capacity, drive chain). req*: the QV700
// request fields.
// clang-format off
#define MODEPARAM3A_FIELDS(X) \
    X(length1) X(init) X(rgSet) X(rgDel) X(rluDel) X(noPty) X(raidLevel) X(startPort) X(startRow) \
    X(startHDU) X(startUnit) X(width) X(depth) X(lastLBASet) X(lastLBA) X(minimumCapa) \
    X(luMaxCapa) X(rgAllCapa) X(rgRest) X(rgType) X(rgTypeSubCode) X(defInfo) X(nextDriveUnit) \
    X(nextDriveHDU) X(parityGroup) X(reqMode) X(reqRGNumber) X(reqRGLevel) X(reqStartUnit) \
    X(reqStartHDU) X(reqWidth) X(reqDepth) X(reqDriveType) X(reqDriveLastLBA)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3AField, MODEPARAM3A_FIELDS);

struct ModeParam3ALayout : PageLayout<ModeParam3AField> {
    // getSize of the older pages: 336 on RE500, else entries x entry size + 4.
    bool sizeFromEntries = false;
    // getLength reads one byte at 1 on VU350 and ZI400 pages (else 16 bits).
    bool oneByteLengthBelowRE500 = true;
    // What initialize sets (QV700 layouts set nothing).
    bool setsCounts = false;
    int rgCount = 0;
    int rgEntrySize = 0;
};

class ModeParam3A : public LayoutPage<ModeParam2, ModeParam3ALayout> {
  public:
    // The layout of the page's generation: VU350 (4 entries of 8 bytes),
    // ZI400 (6 of 8), RE500 (20 of 16), any other (6 entries, entry size
    // left 0).
    ModeParam3A(Bytes *data, const char *revision);
    // Generation 4 by the unit's device type: 0 QV700, 1 QV700H, 2 and 4
    // QV700S, any other (or no unit) NULL. Generation 3: QV600H on a QV600H
    // unit, else QV600. Any other: a ModeParam3A, null_check, initialize.
    static ModeParam3A *createModeParam3A(Bytes *data, char *micro, Unit *unit);

    int getSize() const override;
    int getLength() const override;
    // Sets rgCount and rgEntrySize (not on QV700), then the body view. 0.
    int initialize() override;

    // The number of group entries the layout holds.
    int getRaidNum() const { return rgCount; }
    // Byte 3 becomes (v << 7) & 0xFF: 1 asks the array to initialise all groups.
    int setInit(int v) { return setNum(F::init, (v & 1) << 7); }
    // Flag bits of an entry's first byte take bit 0 of v.
    int setRGSet(int g, int v) { return setNum(F::rgSet, v, g); }
    int setRGDel(int g, int v) { return setNum(F::rgDel, v, g); }
    int setRLUDel(int g, int v) { return setNum(F::rluDel, v, g); }
    int setNoPty(int g, int v) { return setNum(F::noPty, v, g); }

    int getRaidLevel(int g) const { return num(F::raidLevel, g); }
    int setRaidLevel(int g, int v) { return setNum(F::raidLevel, v, g); }
    int getStartPort(int g) const { return num(F::startPort, g); }
    int setStartPort(int g, int v) { return setNum(F::startPort, v, g); }
    int getStartRow(int g) const { return num(F::startRow, g); }
    int setStartRow(int g, int v) { return setNum(F::startRow, v, g); }
    int getStartHDU(int g) const { return num(F::startHDU, g); }
    int setStartHDU(int g, int v) { return setNum(F::startHDU, v, g); }
    int getStartUnit(int g) const { return num(F::startUnit, g); }
    int setStartUnit(int g, int v) { return setNum(F::startUnit, v, g); }
    int getWidth(int g) const { return num(F::width, g); }
    int setWidth(int g, int v) { return setNum(F::width, v, g); }
    int getDepth(int g) const { return num(F::depth, g); }
    int setDepth(int g, int v) { return setNum(F::depth, v, g); }
    int getLastLBASet(int g) const { return num(F::lastLBASet, g); }
    int getLastLBA(int g) const { return num(F::lastLBA, g); }
    int getMinimumCapa(int g) const { return num(F::minimumCapa, g); }
    int getLUmaxcapa(int g) const { return num(F::luMaxCapa, g); }
    int getRGAllCapa(int g) const { return num(F::rgAllCapa, g); }
    int getRGRest(int g) const { return num(F::rgRest, g); }
    // Does nothing and returns 0 on VU350 and ZI400 pages.
    int setRGRest(int g, int v);
    // QV600: bit g mod 8 of the type bytes; QV700: the entry's type byte.
    virtual int getRGType(int g) const { return num(F::rgType, g); }
    virtual int getRGTypeSubCode(int g) const { return num(F::rgTypeSubCode, g); }

    // ---- QV700 read part ----
    // Offset of group entry g: 16 + 32 g.
    static int getRGIndex(int g);
    // Offset of the drive-table entry of drive unit u, HDU h (0 without a
    // drive table).
    virtual int getDriveIndex(int u, int h) const;
    int getDefInfo(int g) const { return num(F::defInfo, g); }
    int getNextDriveUnit(int u, int h) const { return num(F::nextDriveUnit, u, h); }
    int setNextDriveUnit(int v, int u, int h) { return setNum(F::nextDriveUnit, v, u, h); }
    int getNextDriveHDU(int u, int h) const { return num(F::nextDriveHDU, u, h); }
    int setNextDriveHDU(int v, int u, int h) { return setNum(F::nextDriveHDU, v, u, h); }
    int getParityGroup(int u, int h) const { return num(F::parityGroup, u, h); }

    // ---- QV700 request part: each setter stores the low 8 bits ----
    int setMode(int v) { return setNum(F::reqMode, v); }
    // Byte 4 becomes (v << 7) & 0xFF.
    int setSelBit(int v) { return setNum(F::reqMode, (v & 1) << 7); }
    int setRGNumber(int v) { return setNum(F::reqRGNumber, v); }
    int setRGLevel(int v) { return setNum(F::reqRGLevel, v); }
    int setStartUnit(int v) { return setNum(F::reqStartUnit, v); }
    int setStartHDU(int v) { return setNum(F::reqStartHDU, v); }
    int setWidth(int v) { return setNum(F::reqWidth, v); }
    int setDepth(int v) { return setNum(F::reqDepth, v); }
    int setDriveType(int v) { return setNum(F::reqDriveType, v); }
    int setDriveLastLBA(int v) { return setNum(F::reqDriveLastLBA, v); }

  protected:
    ModeParam3A(Bytes *data, const char *revision, const ModeParam3ALayout &l)
        : LayoutPage(data, revision, l) {}

    int rgCount = 0;      // group entries in the page
    int rgEntrySize = 0;  // bytes per entry
};

// Each model creator below is complete: new, null_check, initialize.
class ModeParam3AQV600 : public ModeParam3A {
  public:
    ModeParam3AQV600(Bytes *data, const char *revision);
    static ModeParam3AQV600 *createModeParam3AQV600(Bytes *data, char *micro);

  protected:
    ModeParam3AQV600(Bytes *data, const char *revision, const ModeParam3ALayout &l)
        : ModeParam3A(data, revision, l) {}
};

class ModeParam3AQV600H : public ModeParam3AQV600 {
  public:
    ModeParam3AQV600H(Bytes *data, const char *revision);
    static ModeParam3AQV600H *createModeParam3AQV600H(Bytes *data, char *micro);
};

class ModeParam3AQV700 : public ModeParam3A {
  public:
    ModeParam3AQV700(Bytes *data, const char *revision);
    static ModeParam3AQV700 *createModeParam3AQV700(Bytes *data, char *micro);

  protected:
    ModeParam3AQV700(Bytes *data, const char *revision, const ModeParam3ALayout &l)
        : ModeParam3A(data, revision, l) {}
};

class ModeParam3AQV700H : public ModeParam3AQV700 {
  public:
    ModeParam3AQV700H(Bytes *data, const char *revision);
    static ModeParam3AQV700H *createModeParam3AQV700H(Bytes *data, char *micro);
};

class ModeParam3AQV700S : public ModeParam3AQV700 {
  public:
    ModeParam3AQV700S(Bytes *data, const char *revision);
    static ModeParam3AQV700S *createModeParam3AQV700S(Bytes *data, char *micro);
};

#endif
