// What the maintenance tests share: the model variants by the revision gates
// they cross, page bodies from the byte tables, and small comparisons.
// Offsets are body offsets (body byte 0 is the page code).
//
// 3E/46 quick-format request: mode at 4 (QV600) or 15 (QV700), priority mode
//   16, format mode 17; LU n's entry at 24 + 8 n (QV600) or 24 + n (QV700).
//   Sizes 4,120 (QV600), 16,408 (QV600H), 4,128 (QV700).
// 3E/47 quick-format status: priority 8, format mode 9; LU n at 16 + 8 n:
//   +0 status, +1 percent, +2 waiting number (16). Sizes 4,112, 16,400, 32,800.
// 3E/36 reallocation (32 bytes): mode 7, LU 8 (16), capacity 10 (32), new LU
//   14 (16).
// 3E/4B parity-correction request: count at 4 (RE500, QV600) or 8 (QV700);
//   entry n at 16 + 8 n or 20 + 8 n: +0 LU (16), +2 mode.
// 3E/4C parity-correction status: LU n at 16 + 8 n or 20 + 8 n: +0 status,
//   +1 percent, +2 waiting number (16).
// 3E/62 DMLU (128 bytes): mode 8; slot n: valid 12 + 4 n, LU 14 + 4 n (16).
// 3C Turbo LU (group 1): status byte 10 + c (bit 0 status, bit 7 assign);
//   current LU 12 + c (RE500) or 12 + 2 c (16); reserve byte 14 + c or 16 + c
//   (bit 7); reserved LU 16 + c or 18 + 2 c (16). 32 bytes on RE500, QV600
//   and QV700.
// 34 reconstruction (group 1, 200 bytes): status 2, progress 5; HDU 6 and
//   unit 7 (QV600, QV700), or byte 7 HDU high nibble, unit low (RE500).
// 3E/12 spares: count 7, spare i at 8 + 8 i (RE500 48 bytes, QV600 128); QV700
//   count 15, spare i at 16 + 8 i (256 bytes); +0 status, +2 HDU, +3 unit,
//   +4 recovery HDU, +5 recovery unit.
#ifndef BRELMOX_TESTS_MAINTENANCE_MAINTENANCEARRAY_H
#define BRELMOX_TESTS_MAINTENANCE_MAINTENANCEARRAY_H

#include <cstddef>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/PageTestKit.h"
#include "tests/support/VolumeArray.h"

namespace maintenancetest {

using namespace testsupport::pagekit;
using testsupport::Bytes;  // not the library's ::Bytes
using testsupport::pageBody;

// QV600 revisions around the gates: "x6x5" quick format, "x6x7" parity
// correction, "x6xA/R" the quick-format mode, "0602" reallocation.
inline const VolumeVariant kQV600FormatMode = {"QV600 065A/R", "QV600", -1, "065A/R"};
inline const VolumeVariant kQV600NoFormatMode = {"QV600 0659/M", "QV600", -1, "0659/M"};
inline const VolumeVariant kQV600Pre65 = {"QV600 0604/M", "QV600", -1, "0604/M"};
inline const VolumeVariant kQV600Pre67 = {"QV600 0656/M", "QV600", -1, "0656/M"};
inline const VolumeVariant kQV600Pre602 = {"QV600 0601/M", "QV600", -1, "0601/M"};
// RE500 below the parity-correction revision "x5xJ".
inline const VolumeVariant kRE500Pre5J = {"RE500 055H/A", "RE500", -1, "055H/A"};

// The body from byte 4 on (page code and length left out: a mode select may
// change them).
inline std::string tail(const Bytes &body) {
    return body.size() < 4 ? std::string("(short)")
                           : arraysim::toHex(Bytes(body.begin() + 4, body.end()));
}

// A group-1 page body (byte 1: the length of the rest).
inline Bytes group1Body(int page, std::size_t size, std::initializer_list<Patch> patches = {}) {
    Bytes b(size, 0);
    b[0] = static_cast<std::uint8_t>(page);
    b[1] = static_cast<std::uint8_t>(size - 2);
    return patched(b, patches);
}

class MaintenanceTest : public testsupport::VolumeArrayTest {
  protected:
    // Stores a group-1 page (MODE SENSE(6) reply).
    void putGroup1Page(int page, const Bytes &body) {
        sim_->setPage(0, static_cast<std::uint8_t>(page), 0, arraysim::modeReply6(body));
    }
    // Nothing but the registration's page-33 reads went to the array: no
    // other page read, no select.
    void expectNoPageExchange(const std::string &label) {
        for (const Bytes &cdb : cdbs()) {
            const bool page33 = cdb.size() > 2 && (cdb[2] & 0x3F) == 0x33;
            EXPECT_TRUE(page33) << label << ": " << arraysim::toHex(cdb);
        }
        EXPECT_EQ(selectCount(), 0u) << label;
    }
};

}  // namespace maintenancetest

#endif
