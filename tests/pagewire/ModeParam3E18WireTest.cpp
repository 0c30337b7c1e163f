// Page 3E/18 end to end: read, edited through the setters and written back on
// a QV700 (vendor read and write) and on a QV600 with the parameter-ID area.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E18.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E18Wire : public wire1629::Wire1629Test {};

TEST_F(ModeParam3E18Wire, QV700OptionsReadAndWritten) {
    startUnit("QV700");
    // Offsets are written as sums to follow the QV700 layout. For (1, 1), the LIP mode is at 32 +
    // 4144 + 2064, and the 16-byte port-option entry for port 3 is at 48 + 4144 + 2064 + 16 × 3.
    const std::vector<unsigned char> before = body(
        12400, {{0, hex("3E 30 6D 18 00 00 00 00 03")},
                {32 + 4144 + 2064, hex("E0 00")},  // LIP mode of (1, 1)
                {48 + 4144 + 2064 + 16 * 3, hex("00 00 10 00 00 00 00 01 FF FF FF FF 00 00 00 00")},
                {8304 + 2048 + 1024 + 24, hex("07 02 01 00 00 00 00 09")}});
    storePage(before);
    ASSERT_EQ(read(0x18,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E18QV700));
                       auto &o = dynamic_cast<ModeParam3E18QV600 &>(page);
                       EXPECT_EQ(o.getSecurity(), 3);
                       EXPECT_EQ(o.getLipMode(1, 1), 0xE000);
                       EXPECT_EQ(o.getPortOption1(1, 1, 3), 0x1000);
                       EXPECT_EQ(o.getPortOption2(1, 1, 3, 0), 1);
                       // Option-2 index 1 comes from entry bytes 8–11. Those hold FF FF FF FF,
                       // which reads back as −1.
                       EXPECT_EQ(o.getPortOption2(1, 1, 3, 1), -1);
                       EXPECT_EQ(o.getPlatformID(1, 1, 3), 7);
                       EXPECT_EQ(o.getSpecialModeID(1, 1, 3), 9);
                   }),
              0);
    ASSERT_EQ(write(0x18,
                    [](ModeParam &page) {
                        auto &o = dynamic_cast<ModeParam3E18QV600 &>(page);
                        // The option-1 value goes into entry bytes 0–3, replacing 0x1000 with
                        // 0x2000.
                        EXPECT_EQ(o.setPortOption1(1, 1, 3, 0x2000), 0);
                        EXPECT_EQ(o.setPortOption2(1, 1, 3, 0, 0, -1), 0);
                        EXPECT_EQ(o.setPortOption3(1, 1, 3, -1), 0);
                        // The path ID lands one byte after the platform ID (offset 8304 + 2048 +
                        // 1024 + 25).
                        EXPECT_EQ(o.setPathID(1, 1, 3, 4), 0);
                        // The LIP mode of (0, 1) sits 4144 bytes before that of (1, 1), at 32 +
                        // 2064.
                        EXPECT_EQ(o.setLipMode(0, 1, 0xA000), 0);
                    }),
              0);
    // Exactly one 0xE0 command goes out, so the QV700 write uses a single vendor write.
    EXPECT_EQ(commands(0, 0xE0).size(), 1u);
    // The whole 16-byte option entry is compared, so any bytes the option-2 and option-3 setters
    // write are checked as well.
    expectStored(0x18, before,
                 {{48 + 4144 + 2064 + 48, hex("00 00 20 00 00 00 00 01 00 0C 98 80 20 00 00 00")},
                  {8304 + 2048 + 1024 + 25, hex("04")},
                  {32 + 2064, hex("A0 00")}});
    expectNoViolations();
}

TEST_F(ModeParam3E18Wire, QV600OptionsWithTheParameterIDArea) {
    startUnit("QV600");  // revision "065C/M": the parameter-ID area is present
    // The QV600 body is 12392 bytes, 8 fewer than the QV700 body. Its IDs for (0, 0, 1) begin at
    // 8296 + 8.
    const std::vector<unsigned char> before =
        body(12392, {{0, hex("3E 30 65 18 00 00 00 01")},
                     {24, hex("00 00 00 00 80 00 00 00")},  // (0, 0): LIP mode, common option
                     {8296 + 8, hex("01 02 03 00 00 00 00 00")}});  // IDs of (0, 0, 1)
    storePage(before);
    ASSERT_EQ(write(0x18,
                    [](ModeParam &page) {
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E18QV600));
                        auto &o = dynamic_cast<ModeParam3E18QV600 &>(page);
                        EXPECT_EQ(o.getSize(), 12392);
                        // The common option at bytes 28–31 is 0x80000000, which reads back through
                        // `int` as a negative value, hence the cast.
                        EXPECT_EQ(o.getPortCommonOption(0, 0), static_cast<int>(0x80000000u));
                        // The fail-over ID is byte 2 of the ID group, which holds 03.
                        EXPECT_EQ(o.getFailOverID(0, 0, 1), 3);
                        EXPECT_EQ(o.setPortCommonOption(0, 0, 0), 0);
                        // The stored-body check lists no change for this entry, which confirms
                        // that a non-zero return leaves the bytes as they were.
                        EXPECT_EQ(o.setPortOption1(0, 0, 1, 0x1800), 258);  // refused, kept
                        // The special-mode ID is written big-endian to bytes 12–15 of the ID
                        // group.
                        EXPECT_EQ(o.setSpecialModeID(0, 0, 1, 0x01020304), 0);
                    }),
              0);
    expectStored(0x18, before, {{28, hex("00 00 00 00")}, {8296 + 12, hex("01 02 03 04")}});
    expectNoViolations();
}

}  // namespace
