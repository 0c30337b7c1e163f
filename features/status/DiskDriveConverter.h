// The drive-status converters: the state of every drive slot, for the
// caller's 450 DiskDrive records, from three pages read in this order: page 30
// (drive configuration), page 33 (per-slot drive status and data status) and
// page 3E/12 (spare table).
//
// DiskDriveConverter serves RE500; DiskDriveConverterQV600 the QV600 base, S
// and AT models, and derived from it DiskDriveConverterQV600H and
// DiskDriveConverterQV700. The drive-status function, the all-information
// read, the unit-condition read of QV600, the parts-list export and the
// RAID-group exporter run them.
#ifndef BRELMOX_FEATURES_STATUS_DISKDRIVECONVERTER_H
#define BRELMOX_FEATURES_STATUS_DISKDRIVECONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam30;
class ModeParam30Ex;
class ModeParam33;
class ModeParam3E12;

class DiskDriveConverter : public StructConverter {
  public:
    // Over the caller's drives[450] (RE500).
    explicit DiskDriveConverter(DiskDrive *drives);
    // The converter of the unit's model: DiskDriveConverterQV700 for model
    // type 4; for model type 3 DiskDriveConverterQV600H on a QV600H, else
    // DiskDriveConverterQV600; any other model this class. Bound to the unit;
    // MemoryAllocationError when it cannot be allocated. The caller deletes it.
    static DiskDriveConverter *create(Unit *unit, DiskDrive *drives);

    // Pages 30, 33 and 3E, LUN 0; extended flag 1 and subpage 0x12 for every
    // index (the request uses them for page 3E only).
    int getPGCount() override { return 3; }
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int i) override;
    // Clears all 450 records and fills one per slot of the model's grid: RE500
    // 10 units of 10 HDUs (1 of 12 when page 33 reports device type 1), record
    // unit x HDUs + HDU. 0x40000 when a page is missing or of another family.
    int paramToStruct(ParamPG **pages) override;
    // Writes nothing. 0.
    int structToParam(ParamPG **pages) override;

    // Fills record d for row (unit) r, position (HDU) p from the bound pages.
    void setDiskDrive(DiskDrive *d, int r, int p);
    // drv_state of the spare drive at (r, p).
    int spareDiskDriveState(int r, int p);
    // The restoration status of the spare at (r, p): 0xFFFF (unit and hdu
    // untouched) when the spare table has no standing-in entry for it, else
    // the data status of the drive it stands in for (0x8000 added when that
    // drive is itself a spare), with that drive's unit and HDU.
    int getRestoStatus(int r, int p, int *unit, int *hdu);
    // The first spare-table index naming (r, p), or -1.
    int getSpareDiskNumber(int r, int p);
    // 0 with the recovery unit and HDU of spare entry i when it is standing in
    // for a drive (status 2); -1 for an index outside the table or another
    // status.
    int getSpareDisk(int i, int *unit, int *hdu);

  protected:
    // Keeps the three received pages (page 30 in either header form); false
    // when one is missing or of another family.
    bool bindPages(ParamPG **pages);
    // Clears the records, then fills record r x stride + p for every row below
    // rows and position below positions (at most 450 records).
    void fillGrid(int rows, int positions, int stride);
    // drv_state of a used data drive: st the drive status, cfg its
    // configuration byte, ds its data status.
    virtual int dataDriveState(int st, int cfg, int ds) const;
    // QV600 other than AT: slot 14 (unit 0, HDU 14) does not exist.
    void markMissingSlot();

    // Page 30 through whichever header form was received.
    int spareDiskMode() const;
    int spareDriveCount() const;
    int rowCount() const;
    int driveCount() const;
    int configuration(int r, int p) const;
    bool isSpareDisk(int r, int p) const;
    bool isUsedDataDisk(int r, int p) const;

    DiskDrive *drives;
    const ModeParam30 *page30 = nullptr;      // header group 1 (RE500, QV600)
    const ModeParam30Ex *page30Ex = nullptr;  // header group 2 (QV600H, QV700)
    const ModeParam33 *page33 = nullptr;
    const ModeParam3E12 *page3E12 = nullptr;
};

class DiskDriveConverterQV600 : public DiskDriveConverter {
  public:
    explicit DiskDriveConverterQV600(DiskDrive *drives) : DiskDriveConverter(drives) {}
    // Page 30's rows of 15 HDUs, record unit x 15 + HDU; slot 14 marked as
    // not existing unless the unit is a QV600AT.
    int paramToStruct(ParamPG **pages) override;

  protected:
    int dataDriveState(int st, int cfg, int ds) const override;
};

class DiskDriveConverterQV600H : public DiskDriveConverterQV600 {
  public:
    explicit DiskDriveConverterQV600H(DiskDrive *drives) : DiskDriveConverterQV600(drives) {}
    // As QV600, from the group-2 page 30; slot 14 always marked.
    int paramToStruct(ParamPG **pages) override;
};

class DiskDriveConverterQV700 : public DiskDriveConverterQV600 {
  public:
    explicit DiskDriveConverterQV700(DiskDrive *drives) : DiskDriveConverterQV600(drives) {}
    // Page 30's rows of its number of drives (at most 30 rows of 15), record
    // unit x 15 + HDU.
    int paramToStruct(ParamPG **pages) override;
};

#endif
