// The iSNS server settings (page 3E/91) and the ping test (page 3E/92) of the
// iSCSI ports, each one page for every port of both controllers: their
// converters, the argument checks of the write and the ping request, and the
// iSNS read other subsystems call.
#ifndef BRELMOX_FEATURES_HOST_ISNSPINGCONVERTERS_H
#define BRELMOX_FEATURES_HOST_ISNSPINGCONVERTERS_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;

class QViSNSInformationConverter : public StructConverter {
  public:
    // Model type 4: a QViSNSInformationConverterQV700 bound to the unit and
    // the record (the caller's; the caller deletes the converter). Any other
    // model: MemoryAllocationError.
    static QViSNSInformationConverter *create(Unit *unit, QViSNSInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x91; }
    int getLUN(int) override { return 0; }

  protected:
    explicit QViSNSInformationConverter(QViSNSInformation *record) : info(record) {}

    QViSNSInformation *info;
};

class QViSNSInformationConverterQV700 : public QViSNSInformationConverter {
  public:
    explicit QViSNSInformationConverterQV700(QViSNSInformation *record)
        : QViSNSInformationConverter(record) {}

    // Clears the record, then fills the entries of the iSCSI ports (ports A
    // and B of each configured controller; the page has no other blocks).
    int paramToStruct(ParamPG **pages) override;
    // Writes each port whose set_valid is 1 and the change-port byte of
    // those ports; 0xFFFE for a port C or D, 258 for an address that is no
    // dotted decimal, a setter's code; nothing is written on a failure.
    int structToParam(ParamPG **pages) override;
};

class QViSCSIPingConverter : public StructConverter {
  public:
    // Model type 4: a QViSCSIPingConverterQV700 bound to the unit and the
    // record; any other model: MemoryAllocationError.
    static QViSCSIPingConverter *create(Unit *unit, QViSCSIPing *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x92; }
    int getLUN(int) override { return 0; }

  protected:
    explicit QViSCSIPingConverter(QViSCSIPing *record) : info(record) {}

    QViSCSIPing *info;
};

class QViSCSIPingConverterQV700 : public QViSCSIPingConverter {
  public:
    explicit QViSCSIPingConverterQV700(QViSCSIPing *record) : QViSCSIPingConverter(record) {}

    // Clears the record, then fills the address, status and counters of the
    // iSCSI ports (ports A and B of each configured controller).
    int paramToStruct(ParamPG **pages) override;
    // Stores the address of each port whose request_valid is 1 and the
    // ping-execution byte of those ports; 0xFFFE for a port C or D, 258 for
    // an address that is no dotted decimal; nothing is written on a failure.
    int structToParam(ParamPG **pages) override;
};

// Reads page 3E/91 into info through the converter; the mode sense's code.
int getQViSNSInformation(Unit *unit, QViSNSInformation *info);
// The checks over controllers 0-1 and ports 0-3: 0 or the first failure's
// code (258, 4213, 1408) with its message.
int CheckArgument_iSNS(Unit *unit, QViSNSInformation *info);
int CheckArgument_Ping(Unit *unit, QViSCSIPing *info);

#endif
