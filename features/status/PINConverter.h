// Converters of the pinned-data reads: the per-LU counts of page 3E/17 (or
// 3E/30 in the 128-LU mode of RE500) into a caller's table of 4,096 counts,
// and the area lengths of diagnostic page F3 that the pinned-data time
// estimate of RE500 is made from.
//
// Counts are stored for LUs below the unit's LU count (at most 4,096) whose
// defined status is non-zero; every other entry is 0. RE500 microprograms
// older than "0509" hold the older layout on the same pages: a number of
// entries and that many counts, stored from entry 0 without a status test.
#ifndef BRELMOX_FEATURES_STATUS_PINCONVERTER_H
#define BRELMOX_FEATURES_STATUS_PINCONVERTER_H

#include <cstdint>

#include "core/param/DiagnosticConverter.h"
#include "core/param/StructConverter.h"

class ModeParam;
class Unit;

// Entries of the callers' per-LU tables.
constexpr int kPinLuCapacity = 4096;
// Subpages of page 3E with pinned data.
constexpr int kPinSubpage = 0x17;
constexpr int kPinSubpage128 = 0x30;

// Fills counts[0..4095] from a received pinned-data page (3E/17 or 3E/30 of
// any model class): every entry cleared, then the count of each LU below
// luCount whose defined status is non-zero (an LU beyond the page's entries
// counts as not defined). With older, the older layout instead. 0, or
// 0x40000 when the page is not a pinned-data page.
int fillPinCounts(ModeParam *page, int luCount, bool older, int *counts);
// True when a RE500 revision is older than "0509", whose pinned-data pages
// hold the older layout.
bool isOlderPinLayout(int qvType, const char *revision);
// The microprogram gate of the pinned-data time estimate: 257 when the model
// type is not 0 and the current controller's revision is older than "0451/A";
// else 0.
int checkPinInfoVersion(Unit *unit);

// RE500: the counts of page 3E/17, or 3E/30 in 128-LU mode.
class PINConverter2 : public SingleStructConverter {
  public:
    // subpage 0x17 or 0x30; luCount the unit's LU count; counts the caller's
    // 4,096 entries.
    PINConverter2(int subpage, int luCount, int *counts);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    // Nothing is written: -1.
    int structToParam(ModeParam *page) override;

  private:
    int luCount;
    int *counts;
};

// QV600 and QV700: the counts of page 3E/17.
class PINConverter2Ex : public StructConverter {
  public:
    // The class of the unit's model: QV600 (every variant) PINConverter2QV600;
    // QV700 device type 0 PINConverter2QV700, 1 PINConverter2QV700H, 2 and 4
    // PINConverter2QV700S; NULL for any other model or device type. The unit's
    // LU count is kept. The caller deletes it.
    static PINConverter2Ex *create(Unit *unit, int *counts);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return kPinSubpage; }
    int paramToStruct(ParamPG **pages) override;
    // Nothing is written: -1.
    int structToParam(ParamPG **pages) override;

  protected:
    PINConverter2Ex(int luCount, int *counts) : luCount(luCount), counts(counts) {}

    int luCount;
    int *counts;
};

class PINConverter2QV600 : public PINConverter2Ex {
  public:
    PINConverter2QV600(int luCount, int *counts) : PINConverter2Ex(luCount, counts) {}
};

class PINConverter2QV700 : public PINConverter2QV600 {
  public:
    PINConverter2QV700(int luCount, int *counts) : PINConverter2QV600(luCount, counts) {}
};

class PINConverter2QV700H : public PINConverter2QV700 {
  public:
    PINConverter2QV700H(int luCount, int *counts) : PINConverter2QV700(luCount, counts) {}
};

class PINConverter2QV700S : public PINConverter2QV700 {
  public:
    PINConverter2QV700S(int luCount, int *counts) : PINConverter2QV700(luCount, counts) {}
};

// RE500: the pinned-data area table (diagnostic page F3) of one LU; the total
// of the pinned-data, drive, DSC and DRVRS lengths.
class PINConverter : public DiagnosticConverter {
  public:
    // lun: the command's LUN; total receives the sum.
    PINConverter(int lun, std::uint64_t *total);

    // A new F3 request for every exchange (the exchange consumes it).
    DiagParam *getSendDiag() override;
    int getLUN() override { return lun; }
    // 0, or 0x40000 for a reply that is no F3 page or too short to hold the
    // four lengths.
    int paramToStruct(DiagParam *page) override;

  private:
    int lun;
    std::uint64_t *total;
};

#endif
