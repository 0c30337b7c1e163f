// What the LU-operation tests add to the volume fixture: an array whose pages
// 31 and 37 are kept per LUN (no fallback to LUN 0), pages of one LU and LU
// tables by their byte tables, and the commands each controller received with
// their LUN.
//
// Page 31 (group 1; body 16 bytes, 128 on QV700): byte 2 bit 7 LU set, bits
//   6-4 current controller, bit 3 controller change, bits 2-0 default
//   controller; byte 3 bit 7 initialise, 6 extend, 5 delete; 4 RAID group;
//   5-7 stripe; 8-11 block allocation; 12-13 staging; 16 cache partition; 19
//   pair cache partition; 20-21 preceding LU; 22-23 following LU; 24 use type.
// Page 37 (group 1, body 16 bytes): byte 2 low nibble the data condition.
// 3E/66: 8 RAID group, 10-11 area count, 12-15 LU maximum capacity; area a
//   at 16 + 8 a: LU (16 bits, FFFF free), size (32 bits).
#ifndef BRELMOX_TESTS_LUOPS_LUOPSARRAY_H
#define BRELMOX_TESTS_LUOPS_LUOPSARRAY_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/PageTestKit.h"
#include "tests/support/VolumeArray.h"
#include "tests/volumes/LogicalUnitPages.h"

namespace luopstest {

using namespace testsupport::pagekit;
using testsupport::Bytes;  // not the library's ::Bytes

constexpr int kPage31 = 0x31;
constexpr int kPage37 = 0x37;
constexpr int kPage3A = 0x3A;

// One command a controller received.
struct Sent {
    int ctl;
    int lun;
    Bytes cdb;
    Bytes dataOut;
};

// A page-31 body: 16 bytes, or 128 (qv700), then the patches.
Bytes page31Body(bool qv700, std::initializer_list<Patch> patches = {});

class LuOpsTest : public testsupport::VolumeArrayTest {
  protected:
    // startVariant, then pages kept per LUN.
    void startLU(const VolumeVariant &v, arraysim::ProfileOptions options = {}, bool dual = true);
    // Page 31 of the LU with the body and block length; page 37 with the
    // data condition.
    void putPage31(int lu, const Bytes &body, std::uint32_t blockLength = 512);
    void putPage37(int lu, int condition);
    // The LU table of the running model: 3E/16 of RE500 (count, last at 8,
    // 9), QV600 (16-bit count, last at 8, 10) or QV700S, with the entries
    // (patches at the entry offsets); every other position undefined.
    void putTable(int count, int last, const std::vector<Patch> &entries);

    // Every command of both controllers (0, then 1), and those of one opcode.
    std::vector<Sent> sent() const;
    std::vector<Sent> sent(int opcode) const;
    // The data blocks of the MODE SELECT(6)s of a group-1 page (header
    // included), with their LUN.
    std::vector<Sent> selects6(int page) const;
    // Commands other than the page-33 reads of the controller checks.
    std::vector<Sent> work() const;
};

// The body of a group-1 block (after the 12-byte header).
Bytes body6(const Bytes &block);

}  // namespace luopstest

#endif
