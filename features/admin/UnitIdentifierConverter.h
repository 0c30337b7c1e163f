// The unit identifier (page 3E/34): the converters that read the equipment
// ID and each controller's name mode and identifier into a UnitIdentifier
// record, and write them back (the rear parts are read only).
#ifndef BRELMOX_FEATURES_ADMIN_UNITIDENTIFIERCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_UNITIDENTIFIERCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E34;

class UnitIdentifierConverter : public StructConverter {
  public:
    // Model type 4: a UnitIdentifierConverterQV700; any other model a
    // UnitIdentifierConverterQV600. The record stays the caller's; the caller
    // deletes the converter. MemoryAllocationError when allocation fails.
    static UnitIdentifierConverter *create(Unit *unit, UnitIdentifier *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x34; }
    int getLUN(int) override { return 0; }

  protected:
    explicit UnitIdentifierConverter(UnitIdentifier *record) : info(record) {}

    // Clears the record, then the equipment ID (when withEquipment) and per
    // controller the name mode, front and rear part; the first accessor that
    // fails ends it with its code.
    int readIdentifier(ParamPG **pages, bool withEquipment);
    // The equipment ID (when withEquipment), then per controller the name
    // mode (bit 0 of the value) and the front part (at most 8 characters,
    // NUL-padded); the first setter that fails ends it with its code.
    int writeIdentifier(ParamPG **pages, bool withEquipment);

    UnitIdentifier *info;

};

// Every model but QV700: the equipment ID too.
class UnitIdentifierConverterQV600 : public UnitIdentifierConverter {
  public:
    explicit UnitIdentifierConverterQV600(UnitIdentifier *record)
        : UnitIdentifierConverter(record) {}

    int paramToStruct(ParamPG **pages) override { return readIdentifier(pages, true); }
    int structToParam(ParamPG **pages) override { return writeIdentifier(pages, true); }
};

// QV700: the controllers' names only; equipment_id stays empty and is never
// written.
class UnitIdentifierConverterQV700 : public UnitIdentifierConverterQV600 {
  public:
    explicit UnitIdentifierConverterQV700(UnitIdentifier *record)
        : UnitIdentifierConverterQV600(record) {}

    int paramToStruct(ParamPG **pages) override { return readIdentifier(pages, false); }
    int structToParam(ParamPG **pages) override { return writeIdentifier(pages, false); }
};

#endif
