// Page 3E/20 end to end: the command devices read and written back on a QV600
// (16-bit LU numbers, separate security area) and on a RE500.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E20.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E20Wire : public wire1629::Wire1629Test {};

TEST_F(ModeParam3E20Wire, QV600CommandDevices) {
    startUnit("QV600");
    // The QV600 body is 32 bytes with length byte 0x1D (32 − 3). Each device is a 4-byte entry
    // from byte 12 with a 16-bit LU number, and the security area at byte 20 takes 2 bytes per
    // device.
    const std::vector<unsigned char> before =
        body(32, {{0, hex("3E 00 1D 20")}, {12, hex("01 00 05 00")}, {20, hex("00 01")}});
    storePage(before);
    ASSERT_EQ(read(0x20,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E20QV600));
                       auto &cd = dynamic_cast<ModeParam3E20 &>(page);
                       EXPECT_EQ(cd.getCommandDeviceValid(0), 1);
                       EXPECT_EQ(cd.getCommandDeviceLuNo(0), 5);
                       // Device 0's security is byte 21, the second byte of its pair at 20–21.
                       EXPECT_EQ(cd.getCommandDeviceSec(0), 1);
                       EXPECT_EQ(cd.getCommandDeviceValid(1), 0);
                   }),
              0);
    ASSERT_EQ(write(0x20,
                    [](ModeParam &page) {
                        auto &cd = dynamic_cast<ModeParam3E20 &>(page);
                        EXPECT_EQ(cd.setMode(2), 0);
                        EXPECT_EQ(cd.setCommandDeviceValid(1, 1), 0);
                        // LU 300 needs both bytes and is stored as 01 2C at bytes 17–18.
                        EXPECT_EQ(cd.setCommandDeviceLuNo(1, 300), 0);
                        EXPECT_EQ(cd.setCommandDeviceSecValid(1, 1), 0);
                        EXPECT_EQ(cd.setCommandDeviceSec(1, 1), 0);
                    }),
              0);
    // Device 1's entry starts at byte 16, and its security pair at byte 22 (valid, then value).
    expectStored(0x20, before, {{8, hex("02")}, {16, hex("01 01 2C")}, {22, hex("01 01")}});
    expectNoViolations();
}

TEST_F(ModeParam3E20Wire, OlderCommandDevicesWithTheSequenceNumber) {
    startUnit("RE500");
    const std::vector<unsigned char> before =
        body(29, {{0, hex("3E 00 1A 20")}, {12, hex("01 07 01 00")}, {20, ascii("0001")}});
    storePage(before);
    ASSERT_EQ(write(0x20,
                    [](ModeParam &page) {
                        // The RE500 gets the base class itself, not a model subclass.
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E20));
                        auto &cd = dynamic_cast<ModeParam3E20 &>(page);
                        char seq[8];
                        EXPECT_EQ(cd.getSequenceNumber(seq), 0);
                        EXPECT_STREQ(seq, "0001");
                        EXPECT_EQ(cd.getCommandDeviceLuNo(0), 7);
                        // This clears entry byte 2 (byte 14) from 01 to 00.
                        EXPECT_EQ(cd.setCommandDeviceSecurity(0, 0), 0);
                        // The shorter string overwrites "00" with "02" and zero-fills the rest of
                        // the field, giving 30 32 00 00 at bytes 20–23.
                        EXPECT_EQ(cd.setSequenceNumber("02"), 0);
                    }),
              0);
    expectStored(0x20, before, {{14, hex("00")}, {20, hex("30 32 00 00")}});
    expectNoViolations();
}

}  // namespace
