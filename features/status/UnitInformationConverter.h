// The unit-information converters: what kind of array a unit is (model,
// variant, revisions, supported RAID levels) and how large it can grow
// (logical limits and physical counts), as the 396-byte UnitInformation
// record. RE500 from fixed model tables, QV600 from pages 30 and 33, QV700
// from the limits the unit loaded from page 33 during the microprogram check.
// The family is read only.
#ifndef BRELMOX_FEATURES_STATUS_UNITINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_STATUS_UNITINFORMATIONCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam33;
class DriveConfigPage;
class Unit;

// RE500 (and the model types the unit lookup refuses): page 33 and the model
// tables.
class UnitInformationConverter : public StructConverter {
  public:
    // UnitInformationConverterQV700 on a QV700 unit; on a QV600 unit the
    // QV600H, QV600 AT or QV600 class by its variant; else the base class.
    // null_check on the result; the caller deletes it.
    static UnitInformationConverter *create(Unit *unit, UnitInformation *info);

    UnitInformationConverter(UnitInformation *info, int modelType);

    // Page 33 alone, LUN 0.
    int getPGCount() override { return 1; }
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int i) override;
    // 0, or 257 when the page's revision is of a model type outside 0..2
    // (the record then zero but for micro and qv_type).
    int paramToStruct(ParamPG **pages) override;
    // Read only: nothing to write. 0.
    int structToParam(ParamPG **pages) override;

    // Row of the model tables: 2 for an RE500 of device type 1, 3 for any
    // other RE500, the model type below that.
    int getTableNum(int deviceType) const;

  protected:
    // Zeroes the record and takes micro and qv_type from page 33.
    void startRecord(const ModeParam33 &page);

    UnitInformation *info_;
    int modelType_;
    int luMax_ = 0;
};

// QV600 base and S: pages 30 and 33.
class UnitInformationConverterQV600 : public UnitInformationConverter {
  public:
    UnitInformationConverterQV600(Unit *unit, UnitInformation *info);

    // Page 30, then page 33; LUN 0.
    int getPGCount() override { return 2; }
    int getPageCode(int i) override;
    // 0, or 257 when page 33's revision is not a QV600 one.
    int paramToStruct(ParamPG **pages) override;

  protected:
    // The values every QV600 variant shares, from page 30 (R = its drive-unit
    // rows) and page 33.
    void fillQV600(const DriveConfigPage &page30, const ModeParam33 &page33);
    // The power-supply, fan and enclosure counts and the unit count for U
    // units.
    void setUnits(int units);
    Unit *owner_;
};

class UnitInformationConverterQV600AT : public UnitInformationConverterQV600 {
  public:
    UnitInformationConverterQV600AT(Unit *unit, UnitInformation *info);
    // No model check. 0.
    int paramToStruct(ParamPG **pages) override;
};

class UnitInformationConverterQV600H : public UnitInformationConverterQV600 {
  public:
    UnitInformationConverterQV600H(Unit *unit, UnitInformation *info);
    // No model check. 0.
    int paramToStruct(ParamPG **pages) override;
};

// QV700: page 33 is read, every value comes from the unit.
class UnitInformationConverterQV700 : public UnitInformationConverterQV600 {
  public:
    UnitInformationConverterQV700(Unit *unit, UnitInformation *info);
    int getPGCount() override { return 1; }
    int getPageCode(int i) override;
    int paramToStruct(ParamPG **pages) override;

  protected:
    int getPortType() const;
    int getRgLevel() const;
    void getLogicalInformation();
    void getPhysicalInformation();
};

#endif
