// The RE500 drive INQUIRY: one drive's vendor, product and revision asked of
// the drive itself, through the drive-command pass-through of diagnostic page
// F0. Only those three fields of the caller's record are written.
#ifndef BRELMOX_FEATURES_STATUS_DISKDRIVEINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_STATUS_DISKDRIVEINFORMATIONCONVERTER_H

#include "brelmox/status.h"
#include "core/param/DiagnosticConverter.h"

class DiskDriveInformationConverter : public DiagnosticConverter {
  public:
    // The drive at HDU hdu of drive unit unitNo; record is the caller's.
    DiskDriveInformationConverter(int hdu, int unitNo, DiskDriveInformation *record);

    // A new F0 request for the controller's model: on RE500 the 32-byte
    // request naming the drive by the low four bits of each number and
    // carrying an INQUIRY of 255 bytes. The transfer consumes it.
    DiagParam *getSendDiag() override;
    using DiagnosticConverter::getSendDiag;
    // 266 when the drive's status byte is 0x80; 0x40000 with vendor, product
    // and revision emptied when the reply carries no drive data; else the
    // three texts from the INQUIRY data, 0.
    int paramToStruct(DiagParam *page) override;

  private:
    int hdu;
    int unitNo;
    DiskDriveInformation *record;
};

#endif
