// The statistics category converters of the QV700 family: one class per
// category, each reading one page 3E/61 for one (category, controller) pair
// and filling that controller's copy of one record member (two for category
// 01). The category travels in getProper_1 (byte 4 of the vendor read
// command), the controller in getProper_2 (byte 5), so both controllers'
// statistics come through the current controller.
//
//   std::unique_ptr<StructConverter> conv(StatisticalInformationConverterQV700_0D::create(
//       unit, &info->dual[1], request, 1));
//   rc = unit->modeSense(conv.get(), -1);   // fills info->dual[1]
//
// The page object is the unit's class of page 3E/61 (ModeParam3E61QV700,
// ...QV700H, ...QV700S by device type), which places the values; the
// conversions are the tables of QV700StatisticsTables.h. A converter clears
// its section, then fills it: what the category does not report reads 0, an
// accessor beyond the received page stores -1. The QV700H and QV700S classes
// derive from the QV700 class of their category; they differ where the
// conversion does (entries of 08 and 09, ectl_err of 0B) and else only in
// type. Counts taken from the unit (LUs, cache partitions, drive units, HDUs,
// slots, host ports) are bounded by the record's arrays.
//
// The family only reads: structToParam gives -1. A page of no 3E/61 class
// gives 0x40000 and leaves the section as it was. create() throws
// MemoryAllocationError when memory runs out; the caller deletes the
// converter; the sections stay the caller's.
#ifndef BRELMOX_FEATURES_STATISTICS_QV700STATISTICSCONVERTERS_H
#define BRELMOX_FEATURES_STATISTICS_QV700STATISTICSCONVERTERS_H

#include "brelmox/results.h"
#include "brelmox/statistics.h"
#include "core/param/StructConverter.h"

class ModeParam3E61;
class Unit;

// What every category converter shares: the page it names, the request value
// (kept, never sent), the controller whose statistics it asks (0 or 1) and its
// category code.
class QV700StatisticsCategory : public StructConverter {
  public:
    int getPGCount() override;                           // 1
    int getPageCode(int i) override;                     // 0x3E
    int getExtBit(int i) override;                       // 1
    int getExtCode(int i) override;                      // 0x61
    int getLUN(int i) override;                          // 0
    int structToParam(ParamPG **pages) override;         // -1
    int getProper_1(int i, unsigned int mode) override;  // the category
    int getProper_2(int i, unsigned int mode) override;  // the controller

    int getRequest() const { return request; }
    int getController() const { return controller; }
    int getCategory() const { return category; }

  protected:
    QV700StatisticsCategory(int category, int request, int controller);
    // What every paramToStruct does: no page 3E/61 in pages[0] gives
    // 0x40000 and leaves the sections as they were; a null section leaves
    // them all untouched and gives 0; else each section is cleared and
    // fill(page) fills them, giving 0.
    template <class Fill, class... Section>
    static int fillSections(ParamPG **pages, Fill fill, Section *...sections);

  private:
    int request;
    int controller;  // 1 for controller 1, else 0
    int category;
};

template <class Fill, class... Section>
int QV700StatisticsCategory::fillSections(ParamPG **pages, Fill fill, Section *...sections) {
    const ModeParam3E61 *p = pageAs<ModeParam3E61>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    if (((sections != nullptr) && ...)) {
        ((*sections = {}), ...);
        fill(*p);
    }
    return 0;
}

// ---- 00 controller ----
class StatisticalInformationConverterQV700_00 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_00 *create(Unit *unit, StatisticalController *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_00(StatisticalController *s, int request, int ctl);
    StatisticalController *member;
};

// ---- 01 host commands and command status of LUs 0 to getMaxLU - 1 ----
class StatisticalInformationConverterQV700_01 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_01 *create(Unit *unit, StatisticalHostCommand *h,
                                                           StatisticalCommandStatus *s, int request,
                                                           int ctl);
    int paramToStruct(ParamPG **pages) override;
    int getLUCount() const { return luCount; }

  protected:
    StatisticalInformationConverterQV700_01(StatisticalHostCommand *h, StatisticalCommandStatus *s,
                                            int request, int ctl, int luCount);
    StatisticalHostCommand *hostCommand;
    StatisticalCommandStatus *commandStatus;
    int luCount;  // bounded by 4,096
};

// ---- 02 cache partitions 0 to getMaxCachePartitionCount - 1 ----
class StatisticalInformationConverterQV700_02 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_02 *create(Unit *unit, StatisticalCache *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;
    int getPartitionCount() const { return partitions; }

  protected:
    StatisticalInformationConverterQV700_02(StatisticalCache *s, int request, int ctl,
                                            int partitions);
    StatisticalCache *member;
    int partitions;  // bounded by 32
};

class StatisticalInformationConverterQV700H_02 : public StatisticalInformationConverterQV700_02 {
  public:
    static StatisticalInformationConverterQV700H_02 *create(Unit *unit, StatisticalCache *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_02::StatisticalInformationConverterQV700_02;
};

class StatisticalInformationConverterQV700S_02 : public StatisticalInformationConverterQV700_02 {
  public:
    static StatisticalInformationConverterQV700S_02 *create(Unit *unit, StatisticalCache *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_02::StatisticalInformationConverterQV700_02;
};

// The drive units and HDUs of a converter of categories 03, 06 and 40: the
// unit's getMaxDriveUnitCount and getMaxHDUCount, bounded by 30 and 15.
struct QV700DriveGrid {
    int units;
    int hdus;
    static QV700DriveGrid of(const Unit *unit);
};

// ---- 03 write-after ----
class StatisticalInformationConverterQV700_03 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;
    QV700DriveGrid getDriveGrid() const { return grid; }

  protected:
    StatisticalInformationConverterQV700_03(StatisticalWriteAfter *s, int request, int ctl,
                                            QV700DriveGrid grid);
    StatisticalWriteAfter *member;
    QV700DriveGrid grid;
};

class StatisticalInformationConverterQV700H_03 : public StatisticalInformationConverterQV700_03 {
  public:
    static StatisticalInformationConverterQV700H_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_03::StatisticalInformationConverterQV700_03;
};

class StatisticalInformationConverterQV700S_03 : public StatisticalInformationConverterQV700_03 {
  public:
    static StatisticalInformationConverterQV700S_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_03::StatisticalInformationConverterQV700_03;
};

// ---- 04 drive restoration ----
class StatisticalInformationConverterQV700_04 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_04 *create(Unit *unit,
                                                           StatisticalDriveRestoration *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_04(StatisticalDriveRestoration *s, int request, int ctl);
    StatisticalDriveRestoration *member;
};

// ---- 05 cache memory: slots 0 to getMaxSlotNumber - 1 (asked while filling) ----
class StatisticalInformationConverterQV700_05 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_05 *create(Unit *unit, StatisticalCacheMemory *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_05(Unit *unit, StatisticalCacheMemory *s, int request,
                                            int ctl);
    Unit *slotsOf;  // the caller's
    StatisticalCacheMemory *member;
};

class StatisticalInformationConverterQV700H_05 : public StatisticalInformationConverterQV700_05 {
  public:
    static StatisticalInformationConverterQV700H_05 *create(Unit *unit, StatisticalCacheMemory *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_05::StatisticalInformationConverterQV700_05;
};

class StatisticalInformationConverterQV700S_05 : public StatisticalInformationConverterQV700_05 {
  public:
    static StatisticalInformationConverterQV700S_05 *create(Unit *unit, StatisticalCacheMemory *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_05::StatisticalInformationConverterQV700_05;
};

// ---- 06 drives ----
class StatisticalInformationConverterQV700_06 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_06 *create(Unit *unit, StatisticalDrive *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;
    QV700DriveGrid getDriveGrid() const { return grid; }

  protected:
    StatisticalInformationConverterQV700_06(StatisticalDrive *s, int request, int ctl,
                                            QV700DriveGrid grid);
    StatisticalDrive *member;
    QV700DriveGrid grid;
};

class StatisticalInformationConverterQV700H_06 : public StatisticalInformationConverterQV700_06 {
  public:
    static StatisticalInformationConverterQV700H_06 *create(Unit *unit, StatisticalDrive *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_06::StatisticalInformationConverterQV700_06;
};

class StatisticalInformationConverterQV700S_06 : public StatisticalInformationConverterQV700_06 {
  public:
    static StatisticalInformationConverterQV700S_06 *create(Unit *unit, StatisticalDrive *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_06::StatisticalInformationConverterQV700_06;
};

// ---- 08 drive FPC: entries 0-1 (QV700H 0-3, QV700S 0) ----
class StatisticalInformationConverterQV700_08 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_08 *create(Unit *unit, StatisticalDriveFpc *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_08(StatisticalDriveFpc *s, int request, int ctl);
    int fill(ParamPG **pages, int entries);
    StatisticalDriveFpc *member;
};

class StatisticalInformationConverterQV700H_08 : public StatisticalInformationConverterQV700_08 {
  public:
    static StatisticalInformationConverterQV700H_08 *create(Unit *unit, StatisticalDriveFpc *s,
                                                            int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  private:
    using StatisticalInformationConverterQV700_08::StatisticalInformationConverterQV700_08;
};

class StatisticalInformationConverterQV700S_08 : public StatisticalInformationConverterQV700_08 {
  public:
    static StatisticalInformationConverterQV700S_08 *create(Unit *unit, StatisticalDriveFpc *s,
                                                            int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  private:
    using StatisticalInformationConverterQV700_08::StatisticalInformationConverterQV700_08;
};

// ---- 09 drive DMA: error entries 0-1 (QV700H 0-3, QV700S 0) ----
class StatisticalInformationConverterQV700_09 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_09 *create(Unit *unit, StatisticalDriveDma *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_09(StatisticalDriveDma *s, int request, int ctl);
    int fill(ParamPG **pages, int entries);
    StatisticalDriveDma *member;
};

class StatisticalInformationConverterQV700H_09 : public StatisticalInformationConverterQV700_09 {
  public:
    static StatisticalInformationConverterQV700H_09 *create(Unit *unit, StatisticalDriveDma *s,
                                                            int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  private:
    using StatisticalInformationConverterQV700_09::StatisticalInformationConverterQV700_09;
};

class StatisticalInformationConverterQV700S_09 : public StatisticalInformationConverterQV700_09 {
  public:
    static StatisticalInformationConverterQV700S_09 *create(Unit *unit, StatisticalDriveDma *s,
                                                            int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  private:
    using StatisticalInformationConverterQV700_09::StatisticalInformationConverterQV700_09;
};

// ---- 0A host DMA ----
class StatisticalInformationConverterQV700_0A : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_0A *create(Unit *unit, StatisticalHostDma *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_0A(StatisticalHostDma *s, int request, int ctl);
    StatisticalHostDma *member;
};

// ---- 0B controller body (QV700H also ectl_err) ----
class StatisticalInformationConverterQV700_0B : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_0B *create(Unit *unit, StatisticalHontai *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_0B(StatisticalHontai *s, int request, int ctl);
    int fill(ParamPG **pages, bool ectl);
    StatisticalHontai *member;
};

class StatisticalInformationConverterQV700H_0B : public StatisticalInformationConverterQV700_0B {
  public:
    static StatisticalInformationConverterQV700H_0B *create(Unit *unit, StatisticalHontai *s,
                                                            int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  private:
    using StatisticalInformationConverterQV700_0B::StatisticalInformationConverterQV700_0B;
};

// ---- 0D dual ----
class StatisticalInformationConverterQV700_0D : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_0D *create(Unit *unit, StatisticalDual *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_0D(StatisticalDual *s, int request, int ctl);
    StatisticalDual *member;
};

// ---- 0E fibre channel: both tables of host ports 0 to getMaxPort - 1 (the
// count modeSense binds, at most 4) ----
class StatisticalInformationConverterQV700_0E : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_0E *create(Unit *unit, StatisticalFibre *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;
    // Kind 0: Install[port] from table 0, kind 1: Pson[port] from table 1, of
    // the page paramToStruct is reading. 0; -1 outside paramToStruct, for
    // another kind or a port outside 0-3.
    int getFibreInformation(int kind, int port);

  protected:
    StatisticalInformationConverterQV700_0E(StatisticalFibre *s, int request, int ctl);
    StatisticalFibre *member;
    const ModeParam3E61 *page;  // while paramToStruct runs
};

// ---- 0F unit ----
class StatisticalInformationConverterQV700_0F : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_0F *create(Unit *unit, StatisticalUnit *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;

  protected:
    StatisticalInformationConverterQV700_0F(StatisticalUnit *s, int request, int ctl);
    StatisticalUnit *member;
};

// ---- 40 drive errors: the limit block, then drive units x HDUs ----
class StatisticalInformationConverterQV700_40 : public QV700StatisticsCategory {
  public:
    static StatisticalInformationConverterQV700_40 *create(Unit *unit, StatisticalDriveError *s,
                                                           int request, int ctl);
    int paramToStruct(ParamPG **pages) override;
    // Of the page paramToStruct is reading: the limit block; drive (unit,
    // hdu). 0; -1 outside paramToStruct or for a drive outside 30 x 15.
    int getDrvErrLimitInformation();
    int getDrvErrInformation(int unit, int hdu);
    QV700DriveGrid getDriveGrid() const { return grid; }

  protected:
    StatisticalInformationConverterQV700_40(StatisticalDriveError *s, int request, int ctl,
                                            QV700DriveGrid grid);
    StatisticalDriveError *member;
    QV700DriveGrid grid;
    const ModeParam3E61 *page;  // while paramToStruct runs
};

class StatisticalInformationConverterQV700H_40 : public StatisticalInformationConverterQV700_40 {
  public:
    static StatisticalInformationConverterQV700H_40 *create(Unit *unit, StatisticalDriveError *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_40::StatisticalInformationConverterQV700_40;
};

class StatisticalInformationConverterQV700S_40 : public StatisticalInformationConverterQV700_40 {
  public:
    static StatisticalInformationConverterQV700S_40 *create(Unit *unit, StatisticalDriveError *s,
                                                            int request, int ctl);

  private:
    using StatisticalInformationConverterQV700_40::StatisticalInformationConverterQV700_40;
};

#endif
