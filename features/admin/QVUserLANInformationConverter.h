// The user LAN of QV600 and QV700 arrays (page 3E/75): the converters that
// read both controllers' settings into a QVUserLANInformation and write the
// set values, the QV700 write that first checks the array's TCP connections
// (pages 3E/71 and 3E/77, QVUserLANPortParser), and the checks the write
// function makes before it builds a converter.
#ifndef BRELMOX_FEATURES_ADMIN_QVUSERLANINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_QVUSERLANINFORMATIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E75;

class QVUserLANInformationConverter : public StructConverter {
  public:
    static constexpr int kModeRead = 1;
    static constexpr int kModeWrite = 2;

    // QV600: QVUserLANInformationConverterQV600; QV700:
    // QVUserLANInformationConverterQV700_tcp for a write (mode 2) when the
    // array reports its TCP connections (revCheck_TCPPortInfo), else
    // QVUserLANInformationConverterQV700; any other model (or no unit) makes
    // none: MemoryAllocationError. The converter is bound to the unit; the
    // record stays the caller's; the caller deletes the converter.
    static QVUserLANInformationConverter *create(Unit *unit, QVUserLANInformation *info, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x75; }
    int getLUN(int) override { return 0; }

    int getMode() const { return mode; }

  protected:
    QVUserLANInformationConverter(QVUserLANInformation *record, int m) : info(record), mode(m) {}

    QVUserLANInformation *info;
    int mode;
};

class QVUserLANInformationConverterQV600 : public QVUserLANInformationConverter {
  public:
    QVUserLANInformationConverterQV600(QVUserLANInformation *record, int m)
        : QVUserLANInformationConverter(record, m) {}

    // The record cleared; controller 0 (and 1 on a dual unit): index words
    // 0x1DD, the setting result and the current and set addresses as dotted
    // text.
    int paramToStruct(ParamPG **pages) override;
    // The set address, mask and gateway of controller 0 (and 1 on a dual
    // unit); 1408, 1409 or 1410 for a text that is no address.
    int structToParam(ParamPG **pages) override;

  protected:
    // Reads the six addresses and the setting result of controller c.
    static void readAddresses(const ModeParam3E75 &page, int c, QVUserLANDetail *d);
    // Writes the set address, mask and gateway of controller c.
    int writeAddresses(ModeParam3E75 *page, int c);
};

class QVUserLANInformationConverterQV700 : public QVUserLANInformationConverterQV600 {
  public:
    QVUserLANInformationConverterQV700(QVUserLANInformation *record, int m)
        : QVUserLANInformationConverterQV600(record, m) {}

    // As QV600 for each controller below Unit::getMaxCTL, with the index
    // words 0x1DF, the DHCP mode, support for the link modes and, with their
    // gates, the link modes, the change mode and the last set mode.
    int paramToStruct(ParamPG **pages) override;
    // Per controller: the set addresses when the page's DHCP mode is 0, the
    // set link mode with its gate; then the change mode with its gate.
    int structToParam(ParamPG **pages) override;

  protected:
    int writeQV700(ModeParam3E75 *page);
};

class QVUserLANInformationConverterQV700_tcp : public QVUserLANInformationConverterQV700 {
  public:
    QVUserLANInformationConverterQV700_tcp(QVUserLANInformation *record, int m)
        : QVUserLANInformationConverterQV700(record, m) {}

    // Pages 3E/75, 3E/71 and 3E/77 are read; only 3E/75 is written.
    int getPGCount() override { return 3; }
    int getExtCode(int i) override;
    int getPGCount_Select() override { return 1; }
    // 1 on the MODE SELECT when the record's logout_instruction is 1.
    int getProper_6(int i, unsigned int m) override;

    // A write-only converter: 0xFFFE.
    int paramToStruct(ParamPG **pages) override;
    // The port check (QVUserLANPortParser) first; the QV700 write only when
    // it passes, else its code (nothing is sent).
    int structToParam(ParamPG **pages) override;
};

// ---- Checks of QV_SetQVUserLANInformation ----

// The set address, mask and gateway of controller 0 and, on a dual unit,
// controller 1: 1408, 1409 or 1410 with "Invalid Parameter(info->ctl[%d].set_...
// = %s)" (a field without a NUL within its 16 bytes included).
int checkQVUserLanInfoParam(Unit *unit, const QVUserLANInformation *info);
// QV600 over LAN: 4208 "Connected Port Error : CTL0=%d, CTL1=%d" unless
// controller 0 is reached at another address or has no host (0 or 3) and
// controller 1 likewise or is absent (0, 3 or 4). Other connections pass.
int connectedPort_MaintePort(Unit *unit);
// The set link mode of each controller below Unit::getMaxCTL must be one of
// the five codes: 258 "Invalid Parameter : CTL%d-set_linkspeed_duplex = 0x%08X".
int check_QVUserLANTransMode(Unit *unit, const QVUserLANInformation *info);

#endif
