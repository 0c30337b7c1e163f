// The TCP port of each controller's LAN service (page 3E/39, QV600 and
// QV700): the converters that read both controllers' ports into a
// LANPortNumber and write one controller's port from it; on QV700 the write
// can ask the array to log its account users out.
#ifndef BRELMOX_FEATURES_ADMIN_LANPORTNUMBERCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_LANPORTNUMBERCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

class LANPortNumberConverter : public StructConverter {
  public:
    // Read form: model type 3 or 4 builds a LANPortNumberConverterQV600; any
    // other model (or none): MemoryAllocationError. Bound to the unit; the
    // record stays the caller's; the caller deletes the converter.
    static LANPortNumberConverter *create(Unit *unit, LANPortNumber *info);
    // Write form for controller ctl: QV600 a LANPortNumberConverterQV600,
    // QV700 a LANPortNumberConverterQV700; others: MemoryAllocationError.
    static LANPortNumberConverter *create(Unit *unit, int ctl, LANPortNumber *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x39; }
    int getLUN(int) override { return 0; }

    int getController() const { return ctl; }

  protected:
    LANPortNumberConverter(LANPortNumber *record, int controller) : info(record), ctl(controller) {}

    LANPortNumber *info;
    int ctl;  // the controller a write changes; -1 for a read
};

class LANPortNumberConverterQV600 : public LANPortNumberConverter {
  public:
    explicit LANPortNumberConverterQV600(LANPortNumber *record, int controller = -1)
        : LANPortNumberConverter(record, controller) {}

    // ctl[0].port_num, and ctl[1].port_num on a dual unit; nothing else of
    // the record is written. 258 without a record or a unit.
    int paramToStruct(ParamPG **pages) override;
    // ctl[c].port_num of the converter's controller c into the page (the
    // other controller's port keeps the array's value); the setter's result.
    // 258 without a record or for a controller other than 0 or 1.
    int structToParam(ParamPG **pages) override;
};

class LANPortNumberConverterQV700 : public LANPortNumberConverterQV600 {
  public:
    explicit LANPortNumberConverterQV700(LANPortNumber *record, int controller = -1)
        : LANPortNumberConverterQV600(record, controller) {}

    // 1 on the select when the record's logout_instruction is 1, else 0.
    int getProper_6(int i, unsigned int mode) override;
};

// The write's arguments: ctl 0 or 1 (258 "Invalid Parameter : ctl = %d"),
// then that controller's port 1 to 65535 compared as unsigned (258 "Invalid
// Parameter : ctl = %d, port = %d"); each refusal logged. 258 for a null
// record.
int check_Parameter(int ctl, const LANPortNumber *info);
// QV700: the write's logout instruction must be 0 or 1 (258, logged); other
// models 0. 258 for a null record.
int checkLANPortNumberInfoParam2(Unit *unit, const LANPortNumber *info);

#endif
