// The all-drives information converters: the identity of every drive (INQUIRY
// vendor, product and revision, a capacity class, serial number, drive-unit
// type) for the caller's 450 DiskDriveInformation records, from page 3E
// subpage 08.
//
// DiskDriveAllInfoConverter serves RE500 (100 entries, record unit x 10 +
// HDU). DiskDriveAllInfoConverterEx serves QV600 and QV700 through its model
// classes DiskDriveAllInfoConverterQV600 and, derived from it,
// DiskDriveAllInfoConverterQV600H and DiskDriveAllInfoConverterQV700 (record
// unit x 15 + HDU). Neither writes.
#ifndef BRELMOX_FEATURES_STATUS_DISKDRIVEALLINFOCONVERTER_H
#define BRELMOX_FEATURES_STATUS_DISKDRIVEALLINFOCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam3E08;
class ModeParam3E08QV600;

// The capacity code of a drive whose last LBA is lastLBA on a model generation
// (QV_TYPE_...), with its text ("72GB") in *text; 0 and "" when the model's
// table has no such value (values match exactly).
int driveCapacityCode(int qvType, long long lastLBA, const char **text);

// The identity fields every model copies from page-3E/08 entry i: vendor,
// product, revision, capacity code and text.
void copyDriveIdentity(const ModeParam3E08 &page, int i, int qvType, DiskDriveInformation *d);

class DiskDriveAllInfoConverter : public SingleStructConverter {
  public:
    // Over the caller's drives[450].
    explicit DiskDriveAllInfoConverter(DiskDriveInformation *drives);

    // Clears the 450 records, then copies each of the page's 100 entries into
    // record unit x 10 + HDU (an entry outside the 450 records is skipped).
    // 0x40000 when the page is missing or of another family.
    int paramToStruct(ModeParam *page) override;
    // Nothing to write: -1.
    int structToParam(ModeParam *page) override;
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;

  private:
    DiskDriveInformation *drives;
};

class DiskDriveAllInfoConverterEx : public StructConverter {
  public:
    // The converter of the unit's model: DiskDriveAllInfoConverterQV700 for
    // model type 4, else DiskDriveAllInfoConverterQV600H on a QV600H, else
    // DiskDriveAllInfoConverterQV600. MemoryAllocationError when it cannot be
    // allocated; the caller deletes it.
    static DiskDriveAllInfoConverterEx *create(Unit *unit, DiskDriveInformation *drives);

    // One page: 3E, extended flag 1, subpage 08, LUN 0.
    int getPGCount() override { return 1; }
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int i) override;
    // Clears the 450 records, then copies the model's entries (entryCount)
    // into record unit x 15 + HDU; an entry whose unit or HDU lies outside 30
    // units of 15 HDUs is skipped. 0x40000 when the page is missing or of
    // another family.
    int paramToStruct(ParamPG **pages) override;
    // Nothing to write: -1.
    int structToParam(ParamPG **pages) override;

  protected:
    explicit DiskDriveAllInfoConverterEx(DiskDriveInformation *drives);
    // Entries of the page that hold drives.
    virtual int entryCount() const = 0;
    // True when the entries' serial numbers are reported.
    virtual bool hasSerial() const = 0;
    // The model's fields beyond the identity and serial: unit type (only for a
    // mounted drive), sub code, rotation.
    virtual void fillModelFields(const ModeParam3E08QV600 &page, int u,
                                 DiskDriveInformation *d) const = 0;

    DiskDriveInformation *drives;
};

class DiskDriveAllInfoConverterQV600 : public DiskDriveAllInfoConverterEx {
  public:
    explicit DiskDriveAllInfoConverterQV600(DiskDriveInformation *drives)
        : DiskDriveAllInfoConverterEx(drives) {}

  protected:
    // 225 entries; 210 on QV600AT.
    int entryCount() const override;
    // From revision "x6x5" on.
    bool hasSerial() const override;
    // Drive-unit type when the unit reports the types, else 1; the sub code
    // of a type-2 unit where the unit reports sub codes.
    void fillModelFields(const ModeParam3E08QV600 &page, int u,
                         DiskDriveInformation *d) const override;
    int unitTypeOf(int u) const;
};

class DiskDriveAllInfoConverterQV600H : public DiskDriveAllInfoConverterQV600 {
  public:
    explicit DiskDriveAllInfoConverterQV600H(DiskDriveInformation *drives)
        : DiskDriveAllInfoConverterQV600(drives) {}

  protected:
    // 450 entries.
    int entryCount() const override;
    // Drive-unit type as QV600; no sub code.
    void fillModelFields(const ModeParam3E08QV600 &page, int u,
                         DiskDriveInformation *d) const override;
};

class DiskDriveAllInfoConverterQV700 : public DiskDriveAllInfoConverterQV600 {
  public:
    explicit DiskDriveAllInfoConverterQV700(DiskDriveInformation *drives)
        : DiskDriveAllInfoConverterQV600(drives) {}

  protected:
    // The unit's drive units x HDUs per unit, at most 450.
    int entryCount() const override;
    // Always.
    bool hasSerial() const override { return true; }
    // Drive-unit type from the unit; the page's drive rotation (0).
    void fillModelFields(const ModeParam3E08QV600 &page, int u,
                         DiskDriveInformation *d) const override;
};

// The QV600 and QV700 path of QV_GetDriveInformation: the drive (unit u, HDU
// h) of the all-drives page into *drive. 258 for an address outside the
// model's limits (or unit 0, HDU 14 on QV600 other than AT); the read's code;
// 281 when no drive is mounted there (*drive still filled).
int getDriveInformationFromAllInfo(Unit *unit, int h, int u, DiskDriveInformation *drive);

#endif
