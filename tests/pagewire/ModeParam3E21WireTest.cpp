// Page 3E/21 end to end (read only): the pair-coupling list of a QV600H
// (32,776 body bytes, read whole below subpage 80) and of a QV700H (65,544, in
// 32-bit framing).
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E21.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E21Wire : public wire1629::Wire1629Test {};

TEST_F(ModeParam3E21Wire, PairCouplingOfQV600HAndQV700H) {
    startUnit("QV600H");
    // The body is 8 + 16 × 2048 = 32776 bytes, so entry 2047 starts at 32760. Its pair LU 07 D0 is
    // 2000, and entry byte 10 gives switch status 2.
    storePage(body(32776, {{0, hex("3E 80 05 21")},
                           {8 + 16 * 2047, hex("01 00 07 D0 00 00 00 00 00 00 02")}}));
    ASSERT_EQ(read(0x21,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E21QV600H));
                       auto &pairs = dynamic_cast<ModeParam3E21 &>(page);
                       EXPECT_EQ(pairs.getPairInformation(2047), 1);
                       EXPECT_EQ(pairs.getPairLU(2047), 2000);
                       EXPECT_EQ(pairs.getSwitchStatus(2047), 2);
                   }),
              0);
    // One MODE SENSE(10) carries the whole page.
    auto reads = commands(0, 0x5A);
    ASSERT_EQ(reads.size(), 1u);
    // The data-in is 16 bytes longer than the 32776-byte body.
    EXPECT_EQ(reads[0].dataIn.size(), 32792u);

    startUnit("QV700H");
    // The flag is set on every controller (−1). The body's length, 65544 − 3 = 65541, does not fit
    // in 16 bits, so the seeded length field is FF FF.
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    storePage(body(65544,
                   {{0, hex("3E FF FF 21")}, {65528, hex("01 01 0F FE 00 00 00 00 00 00 01 03")}}));
    ASSERT_EQ(read(0x21,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E21QV700H));
                       auto &pairs = dynamic_cast<ModeParam3E21 &>(page);
                       EXPECT_EQ(pairs.getPairAttribute(4095), 1);
                       EXPECT_EQ(pairs.getPairLU(4095), 0x0FFE);
                       EXPECT_EQ(pairs.getMUNumber(4095), 3);
                   }),
              0);
    expectNoViolations();
}

}  // namespace
