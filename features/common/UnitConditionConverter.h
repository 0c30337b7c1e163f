// The unit-condition converters: the parts status of an array as one
// controller reports it on page 33 (revisions, cache slots, power supplies,
// fans, batteries, host ports and connectors, enclosures, back-end loops, LAN
// settings, drive units, NAS nodes), turned into the 1,536-byte UnitCondition
// record, one class per model generation. The family is read only.
//
// Every conversion first fills the record with 0xFF (a field a model does not
// fill keeps it), clears both revision texts and sets add_info_index and
// unit_count to 0. Parts-status codes: 0 not installed, 2 normal, 3 alarm,
// 0xFF not reported; a part reported with its condition bit but without its
// equipment bit reads 3. Every loop whose count comes from page 33 or from
// the unit's page-33 limits stops at the size of the record array it fills.
#ifndef BRELMOX_FEATURES_COMMON_UNITCONDITIONCONVERTER_H
#define BRELMOX_FEATURES_COMMON_UNITCONDITIONCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam33;
class Unit;

// Parts-status code of an equipment and a condition bit (bit 0 of each).
int partsStatusCode(int equip, int condition);

// Converter over page 33 for RE500 and older units. The base class leaves the
// record as the caller gave it (VU350 and ZI400 never reach a conversion: the
// unit lookup refuses them); UnitConditionConverterRE500 converts.
class UnitConditionConverter : public SingleStructConverter {
  public:
    // UnitConditionConverterRE500 for model type 2, else the base class built
    // with the model type. null_check on the result; the caller deletes it.
    static UnitConditionConverter *create(UnitCondition *info, int modelType);

    UnitConditionConverter(UnitCondition *info, int modelType);
    int paramToStruct(ModeParam *page) override;
    // Read only: nothing to write. 0.
    int structToParam(ModeParam *page) override;

  protected:
    UnitCondition *info_;
    int modelType_;
};

class UnitConditionConverterRE500 : public UnitConditionConverter {
  public:
    explicit UnitConditionConverterRE500(UnitCondition *info);
    // Reads the body of the RE500 page 33 (positions the page family has no
    // accessor for are read here). Always 0.
    int paramToStruct(ModeParam *page) override;

  protected:
    void getCacheInformation(const ModeParam33 &page);
    void getPSInformation(const ModeParam33 &page);
    void getFANInformation(const ModeParam33 &page);
    void getBatteryInformation(const ModeParam33 &page);
    void getIPInformation(const ModeParam33 &page);
    void getENCInformation(const ModeParam33 &page);
    void getLOOPInformation(const ModeParam33 &page);
};

// Converter over page 33 for QV600 and QV700 units (QV600 without the
// drive-unit count on page 33: pages 33, 30 and 3E/12).
class UnitConditionConverterEx : public StructConverter {
  public:
    // UnitConditionConverterQV700 on a QV700 unit, UnitConditionConverterQV600H
    // on a QV600H, else UnitConditionConverterQV600. null_check on the result.
    static UnitConditionConverterEx *create(Unit *unit, UnitCondition *info);

    UnitConditionConverterEx(Unit *unit, UnitCondition *info);

    // Page 33 alone when isGetDriveUnitCount(unit); else 33, 30 and 3E/12
    // (extension bit only on the third); LUN 0.
    int getPGCount() override;
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int i) override;
    // Read only: nothing to write. 0.
    int structToParam(ParamPG **pages) override;

    // Clears optionBoard_2port.
    void clearOptionBoard();
    // Parts-status code (see partsStatusCode).
    static int getPartsStatus(int equip, int condition) {
        return partsStatusCode(equip, condition);
    }

  protected:
    // The unit the converter was made for (the bound unit as a fallback).
    Unit *owner() const;
    // Fills the record with 0xFF, clears the revisions, add_info_index and
    // unit_count.
    void prepareRecord();
    // max_slot, micro, micro_pair, both flash revisions, controller_condition.
    void getRevisionInformation();
    // LAN addresses of both controllers as dotted texts.
    void getIPInformation();
    // serial number.
    void getSerialInformation();

    Unit *owner_;
    UnitCondition *info_;
    ModeParam33 *page33_ = nullptr;  // during paramToStruct only
};

class UnitConditionConverterQV600 : public UnitConditionConverterEx {
  public:
    UnitConditionConverterQV600(Unit *unit, UnitCondition *info);
    static UnitConditionConverterQV600 *createQV600(Unit *unit, UnitCondition *info);
    int paramToStruct(ParamPG **pages) override;

  protected:
    void getCacheInformation(int slots);
    // Power supplies, fans and enclosures: two parts per unit, entry 2u + p.
    void getPSInformation(int units);
    void getFANInformation(int units);
    void getENCInformation(int units);
    void getBatteryInformation();
    // Loops: two per path, entry 2 path + loop.
    void getLOOPInformation(int paths);
    // unit_count (from page 33, or counted from the drives of pages 30 and 33).
    int getDriveUnitCount(ParamPG **pages);
    void getUnitType();
    void getUnitTypeSubCode();
};

class UnitConditionConverterQV600H : public UnitConditionConverterQV600 {
  public:
    UnitConditionConverterQV600H(Unit *unit, UnitCondition *info);
    static UnitConditionConverterQV600H *createQV600H(Unit *unit, UnitCondition *info);
    int paramToStruct(ParamPG **pages) override;

  protected:
    void getBatteryInformation();
    void getPortInformation();
};

class UnitConditionConverterQV700 : public UnitConditionConverterQV600 {
  public:
    UnitConditionConverterQV700(Unit *unit, UnitCondition *info);
    static UnitConditionConverterQV700 *createQV700(Unit *unit, UnitCondition *info);

    // Page 33 alone, LUN 0.
    int getPGCount() override;
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int paramToStruct(ParamPG **pages) override;

  protected:
    // Units the power-supply, fan and enclosure tables cover: the page's unit
    // maximum, one more on an H model.
    int partUnits() const;
    void getCacheInformation();
    void getPSInformation();
    void getFANInformation();
    void getENCInformation();
    void getLOOPInformation();
    void getBatteryInformation();
    void getOptionBoardInformation();
    void getPortInformation();
    void getPortType();
    void getConnectorInformation();
    void getUnitType();
    void getUnitKind();
    void getNNCStatus();
    void getNNCPartsStatus();
    void getNNCPartsExtensionSlotStatus(int node);
    void getNNCPartsExtSlotConnectStatus(int node, int slot);
    void getNNCPartsNNCBaseStatus(int node);
};

// The unit's condition record through a page read on the controller the
// page driver uses (Unit::modeSense with -1): UnitConditionConverter on RE500
// and older units, UnitConditionConverterEx on QV600 and QV700. The page
// driver's result; the record is written only by a successful read.
int getUnitCondition(Unit *unit, UnitCondition *cond);

#endif
