// Diagnostic pages of the model profiles: what each model's controllers answer to the
// vendor diagnostic pages F0, F2, F3, F6, F7, F8 and FC (SEND DIAGNOSTIC, then RECEIVE
// DIAGNOSTIC RESULTS). applyProfile installs one handler per page code; a test may replace
// any of them afterwards (setDiagnosticHandler / setDiagnosticResult).
//
// Every byte is placed by hand from the page layouts; nothing here uses the library's page
// classes. Offsets count from byte 0 of the diagnostic data (the page code); bytes 2-3 of
// every reply hold its length - 4.
//
//   F0  drive pass-through: byte 4 the drive (port bits 6-4, row bits 2-0), byte 16 the
//       drive's status (0, GOOD), from byte 92 (RE500: 108) 36 bytes of INQUIRY data:
//       vendor "SIMDRIVE", product "SIM DISK P<port> R<row>" (hex port, two-digit row),
//       revision "A001".
//   F3  memory areas: the addresses and lengths of kDiag... below.
//   F2  memory read of (bytes 4-7 address, 8-9 count): F2 00 LL LL, then the memory. The
//       pinned-data area holds a directory in the model's form: hash entry kDiagHashEntry
//       (VU350 low byte first at area + 96, else big-endian), segment count
//       kDiagSegmentCount (VU350 low byte first at + 640, else big-endian at + 832), and
//       at area + 4 x hash entry + hash top (VU350 8320, ZI400 below revision digit '4'
//       11520, else 11648) the segment directory: block i (VU350 112, else 128 bytes)
//       with the virtual device i + 1 at + 16 (VU350 one byte 0xF0 | (i + 1), else 32
//       bits 0x12345640 | (i + 1)) and the queue status 0x10 + i at + 40. Any other
//       memory byte is its address's low byte.
//   F6  dump, F8 web trace: a 16-byte header (byte 14 bit 7 set while further pieces
//       follow), then piece n of the data (the count the request asks per piece): the
//       dump is kDiagDumpSize bytes, byte k = (k + controller) AND 0xFF; the trace
//       kDiagTraceSize bytes, byte k = (k + area + kind) AND 0xFF.
//   FC  floppy test: 47 bytes, status 0 at byte 4, byte k (k from 5) = k.
//   F7  statistics. VU350 and ZI400: the whole page in one reply (bytes 4-5 echo the
//       request's). RE500: the request's byte 5 picks the reply: 0xFF the whole page, 0xFE
//       the whole page of 128-LU mode, each in pieces of 30,720 page bytes (piece 0 the
//       page's first bytes, each later piece a 16-byte header and the next bytes), 0x01
//       and 0x80 the 48-byte LU records of LUs 0-63 and 64-127 from byte 16. QV600 and
//       QV700: a 16-byte header and 64 bytes of the category's counters (byte k = category
//       + k). Every reply from RE500 on echoes request bytes 4-11 at bytes 8-15 (so byte 9
//       is the request's byte 5). The counters of a whole page are those of kDiag...
//       below at the places the page's offset row gives; LU records hold
//       diagLUCount(a, kind).
#ifndef BRELMOX_SIM_DIAGPAGES_H
#define BRELMOX_SIM_DIAGPAGES_H

#include <cstdint>
#include <string>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"

namespace arraysim {

// Memory areas page F3 reports.
constexpr std::uint32_t kDiagPinAddress = 0x00200000;
constexpr std::uint32_t kDiagPinLength = 0x8000;
constexpr std::uint32_t kDiagDrvAddress = 0x00300000;
constexpr std::uint32_t kDiagDrvLength = 0x2000;
constexpr std::uint32_t kDiagDscLength = 0x1000;
constexpr std::uint32_t kDiagDrvrsLength = 0x0800;
constexpr std::uint32_t kDiagVrsAddress = 0x00400000;
constexpr std::uint32_t kDiagVrsLength = 0x1000;
// The pinned-data directory.
constexpr std::uint32_t kDiagHashEntry = 2;
constexpr std::uint32_t kDiagSegmentCount = 3;
// Dump and web trace lengths.
constexpr std::size_t kDiagDumpSize = 40000;
constexpr std::size_t kDiagTraceSize = 2500;
// Page bytes per piece of the RE500 statistics page.
constexpr std::size_t kDiagF7Piece = 30720;

// Statistics counters of a whole F7 page.
constexpr std::uint16_t kDiagPowerOnCount = 0x0102;
constexpr std::uint16_t kDiagResetCount = 3;
constexpr std::uint32_t kDiagAccumulationTime = 1000000;
constexpr std::uint32_t kDiagPowerOnTime = 2000000;
constexpr std::uint32_t kDiagThresholdCount = 7;
// Counters of LU a: kind 0 read, 1 write, 2 cache read hit, 3 cache write hit.
inline std::uint32_t diagLUCount(int a, int kind) {
    return 0x10000u * static_cast<std::uint32_t>(kind + 1) + static_cast<std::uint32_t>(a);
}
// Hard recovered errors of drive i (drive area, record + 36).
inline std::uint16_t diagDriveHardRec(int i) {
    return static_cast<std::uint16_t>(0x100 + i);
}

// The reply controller ctl of an array of the model, running the revision, gives to the
// request (request[0] is the page code); empty for a page it does not serve.
Bytes diagnosticReply(const ModelInfo &model, const std::string &revision, int ctl,
                      const Bytes &request);

// Installs the handlers of pages F0, F2, F3, F6, F7, F8 and FC for the profile's model and
// the controllers' revisions. false (and *error) on an unknown model; nothing installed.
bool installDiagnosticPages(Array &array, const ProfileOptions &options,
                            std::string *error = nullptr);

}  // namespace arraysim

#endif  // BRELMOX_SIM_DIAGPAGES_H
