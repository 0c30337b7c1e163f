// The steps of the automatic dump and FDD test functions, for the functions
// and their tests.
#ifndef BRELMOX_FEATURES_STATUS_AUTODUMP_H
#define BRELMOX_FEATURES_STATUS_AUTODUMP_H

#include "brelmox/status.h"
#include "core/param/DiagnosticConverter.h"

class Unit;

namespace autodump {

// Bytes of the dump header read on its own, and of a dump block.
constexpr int kHeaderRead = 16;
constexpr int kBlockRead = 32000;
// The dump's header in reply bytes: the time stamp (six BCD bytes: year,
// month, day, hours, minutes, seconds) and the 32-bit presence flag.
constexpr int kStampAt = 16;
constexpr int kStampSize = 6;
constexpr int kFlagAt = 24;
// Two-digit years above this are 19xx, the others 20xx.
constexpr int kLastYearOf1900s = 89;
// The FDD test needs this microprogram.
constexpr char kFDDMicro[] = "0504";
// The FDD result file: the first 47 reply bytes in 48 (the last one 0).
constexpr int kFDDResultSize = 48;

}  // namespace autodump

// Reads the dump header of controller ctl (page F6, block 0, 16 bytes) into
// info. 0x40000 for a reply that is no F6 page or too short for the header.
int getAutoDumpHeader(Unit *unit, int ctl, AutoDump *info);
// Copies the dump of controller ctl to path in blocks of 32,000 bytes, then
// reads the header again: 274 when its time stamp changed meanwhile (the
// file stays). The file is replaced only by a complete copy.
int outputAutoDumpFile(Unit *unit, int ctl, const char *path);
// Runs the FDD test on controller ctl (-1: the unit's current one) and
// writes the result file of the controller tested.
int runFDDTest(Unit *unit, int ctl, int *status);

// The FDD test of page FC: the drive status into the caller's int and the
// result into the named file (opened without following a symbolic link).
class FDDTestExport : public DiagnosticConverter {
  public:
    // status and fileName stay the caller's.
    FDDTestExport(int *status, const char *fileName);

    using DiagnosticConverter::getSendDiag;
    // The FC request (16 bytes, byte 4 = 1).
    DiagParam *getSendDiag() override;
    // Stores reply byte 4 in the status, then writes the first 47 reply
    // bytes (a shorter reply zero-filled) and a 0 as 48 bytes to the file.
    // 0x40000 for no reply, one that is no FC page or has no status byte;
    // 260 or 265 for the file (the status is stored all the same).
    int paramToStruct(DiagParam *page) override;

  private:
    int *status;
    const char *fileName;
};

#endif
