// The network settings of the iSCSI ports (page 3E/8D, one page for every
// port of both controllers): the converter that reads them into a
// QViSCSIPortInformation and writes the ports a caller marks, its argument
// check, and the read other subsystems call.
#ifndef BRELMOX_FEATURES_HOST_QVISCSIPORTINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_HOST_QVISCSIPORTINFORMATIONCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class Unit;

class QViSCSIPortInformationConverter : public StructConverter {
  public:
    // Model type 4: a QViSCSIPortInformationConverterQV700 bound to the unit
    // and the record (the caller's; the caller deletes the converter). Any
    // other model: MemoryAllocationError.
    static QViSCSIPortInformationConverter *create(Unit *unit, QViSCSIPortInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x8D; }
    int getLUN(int) override { return 0; }

  protected:
    explicit QViSCSIPortInformationConverter(QViSCSIPortInformation *record) : info(record) {}

    QViSCSIPortInformation *info;
};

class QViSCSIPortInformationConverterQV700 : public QViSCSIPortInformationConverter {
  public:
    explicit QViSCSIPortInformationConverterQV700(QViSCSIPortInformation *record)
        : QViSCSIPortInformationConverter(record) {}

    // Clears the record, then fills the entries of the iSCSI ports (ports A
    // and B of each configured controller; the page has no other blocks).
    int paramToStruct(ParamPG **pages) override;
    // Writes each port whose set_valid is 1 and the change-port byte of
    // those ports; 0xFFFE for a port C or D, 258 for an address that is no
    // dotted decimal, a setter's code; nothing is written on a failure.
    int structToParam(ParamPG **pages) override;
};

// Reads page 3E/8D into info through the converter; the mode sense's code.
int getQViSCSIPortInformation(Unit *unit, QViSCSIPortInformation *info);
// The write request's check over controllers 0-1 and ports 0-3: 0 or the
// first failure's code (258, 4213, 1408, 1409, 1410) with its message.
int CheckArgument(Unit *unit, QViSCSIPortInformation *info);

#endif
