// The audit log of a QV700 array: the converters of its settings (page 3E/B2),
// its clearing (3E/B4) and its export (3E/B3, one piece of the log per read,
// the piece number travelling as the first proper value of the request).
#ifndef BRELMOX_FEATURES_ADMIN_AUDITLOGCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_AUDITLOGCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;

// The buffer of one export piece, owned by the export.
struct AuditLogExport {
    static constexpr int kLogDataSize = 262144;

    int data_length;  // bytes in log_data
    int last_data;    // the page's last-piece flag
    char log_data[kLogDataSize];
};

// Page 3E, extension bit 1, LUN 0 of a subpage: the common shape of the three.
class AuditLogPageConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return subpage; }
    int getLUN(int) override { return 0; }

  protected:
    explicit AuditLogPageConverter(int subpageCode) : subpage(subpageCode) {}

  private:
    int subpage;
};

// Settings (3E/B2).
class QVAuditLogInformationConverter : public AuditLogPageConverter {
  public:
    // Model type 4: a QVAuditLogInformationConverterQV700 bound to the unit;
    // any other model (or no unit) makes none: MemoryAllocationError. The
    // record stays the caller's; the caller deletes the converter.
    static QVAuditLogInformationConverter *create(Unit *unit, QVAuditLogInformation *info);

  protected:
    explicit QVAuditLogInformationConverter(QVAuditLogInformation *record)
        : AuditLogPageConverter(0xB2), info(record) {}

    QVAuditLogInformation *info;
};

class QVAuditLogInformationConverterQV700 : public QVAuditLogInformationConverter {
  public:
    explicit QVAuditLogInformationConverterQV700(QVAuditLogInformation *record)
        : QVAuditLogInformationConverter(record) {}

    // The record cleared, then the settings as dotted text and 0/1 flags.
    int paramToStruct(ParamPG **pages) override;
    // set_valid bit 0: the server-all-used byte, and with serverall_used 1 each
    // server's used bit and (when used) its address (258 with "Parameter
    // Error : server%d ip_address = %s" for one that does not parse); bit 1:
    // the internal-log byte. Fields the mask leaves out keep what was read.
    int structToParam(ParamPG **pages) override;
};

// Clearing (3E/B4).
class QVAuditLogInitConverter : public AuditLogPageConverter {
  public:
    // As QVAuditLogInformationConverter::create.
    static QVAuditLogInitConverter *create(Unit *unit, QVAuditLogInit *info);

  protected:
    explicit QVAuditLogInitConverter(QVAuditLogInit *record)
        : AuditLogPageConverter(0xB4), info(record) {}

    QVAuditLogInit *info;
};

class QVAuditLogInitConverterQV700 : public QVAuditLogInitConverter {
  public:
    explicit QVAuditLogInitConverterQV700(QVAuditLogInit *record)
        : QVAuditLogInitConverter(record) {}

    int paramToStruct(ParamPG **pages) override;  // not used: 0xFFFE
    int structToParam(ParamPG **pages) override;  // the clear byte := 1
};

// One export piece (3E/B3).
class QVAuditLogExportConverter : public AuditLogPageConverter {
  public:
    // As QVAuditLogInformationConverter::create; piece is the number of the
    // piece the read asks for (0-255).
    static QVAuditLogExportConverter *create(Unit *unit, AuditLogExport *buffer, int piece);

    // The piece number (CDB byte 4 of the vendor read).
    int getProper_1(int i, unsigned int mode) override;

  protected:
    QVAuditLogExportConverter(AuditLogExport *out, int pieceNumber)
        : AuditLogPageConverter(0xB3), buffer(out), piece(pieceNumber) {}

    AuditLogExport *buffer;
    int piece;
};

class QVAuditLogExportConverterQV700 : public QVAuditLogExportConverter {
  public:
    QVAuditLogExportConverterQV700(AuditLogExport *out, int pieceNumber)
        : QVAuditLogExportConverter(out, pieceNumber) {}

    // At most 262,144 log bytes (the data length compared as unsigned, never
    // more than the page holds) with every NUL byte dropped; data_length the
    // bytes kept, last_data the last-piece flag.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;  // not used: 0xFFFE
};

#endif
