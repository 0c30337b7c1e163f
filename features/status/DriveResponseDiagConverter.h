// Drive response diagnosis, kept in page 35 beside the warning-information
// mode and the online-verify settings: byte 6 holds the valid bit (0x80),
// the diagnosis mode (0x70), the SATA-drive diagnosis switch (0x08, QV600
// and QV700) and the response threshold (0x07); byte 7 the back-end
// auto-diagnosis threshold, where the microprogram offers it.
#ifndef BRELMOX_FEATURES_STATUS_DRIVERESPONSEDIAGCONVERTER_H
#define BRELMOX_FEATURES_STATUS_DRIVERESPONSEDIAGCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;

// The record's values before a write, in this order, the first failure
// giving 258 with its message: set_mode (0, or 0 or 1 where the auto-diagnosis
// threshold is offered); with set_mode 1 autodiag_threshold 1-255 and nothing
// else; with set_mode 0 mode 0-2, threshold 0-3 and, on QV600 and QV700,
// sata_diag 0 or 1. Compared as unsigned numbers.
int checkDriveResponseDiagParam(Unit *unit, DriveResponseDiag *info);

// The diagnosis revision gate: RE500 from "x5xK", QV600 from "x6x9/M", QV700
// always; 257 with "Unsupported Version : Version = %s" below.
int checkDriveResponseDiagVersion(Unit *unit);

// Page 35, LUN 0, for the unit's model.
class DriveResponseDiagConverter : public SingleStructConverter {
  public:
    DriveResponseDiagConverter(Unit *unit, DriveResponseDiag *info);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    // The record zeroed, then mode and threshold (valid 0x1), the SATA
    // diagnosis on QV600 and QV700 (0x2), the auto-diagnosis threshold where
    // offered (0x4). 0, or 0x40000 when the page is not a page 35.
    int paramToStruct(ModeParam *page) override;
    // set_mode 1: byte 7 alone (where offered). Otherwise mode, threshold,
    // the SATA bit on QV600 and QV700, then the valid bit; byte 7 is kept.
    int structToParam(ModeParam *page) override;

  private:
    bool hasSataDiag() const;
    bool hasAutodiagThreshold() const;

    Unit *owner_;
    DriveResponseDiag *info_;
};

#endif
