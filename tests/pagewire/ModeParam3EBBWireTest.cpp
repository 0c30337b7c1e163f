// Page 3E/BB against a simulated QV700: the 35,920-byte page read through
// Unit::modeSense, a spin request written back through Unit::modeSelect with
// every other byte as sensed.
#include <gtest/gtest.h>

#include "pages/ModeParam3EBB.h"
#include "tests/pagewire/SubpageWire.h"

namespace {

using pagetest::hex;

class ModeParam3EBBWire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3EBBWire, StateReadAndSpinRequestWritten) {
    // RG 5's fields start at 16 + 32 × 5 = 176 and LU 4095's at 2,896 + 8 × 4,095 = 35,656; the 5A
    // in the last byte, 35,919, is read by no getter and must survive the write.
    const std::vector<unsigned char> before =
        pagewire::body3E(0xBB, 35920,
                         {{16 + 32 * 5, hex("01 07 00 02 33 04")},
                          {2896 + 8 * 4095, hex("01 80 09")},
                          {35919, hex("5A")}});
    start("QV700", "0712/A01", 0xBB, before);
    ASSERT_EQ(read<ModeParam3EBB>([](ModeParam3EBB &p) {
                  EXPECT_EQ(p.getRGStatus(5), 1);
                  EXPECT_EQ(p.getRGPowerSaving(5), 7);
                  EXPECT_EQ(p.getSpinDownCnt(5), 2);
                  EXPECT_EQ(p.getSpinError(5), 0x33);
                  EXPECT_EQ(p.getRGPowerSavingStatus(5), 4);
                  // LU 4095 reads 1 from 35,656 and 9 from 35,658; the 0x80 between them is read
                  // by neither getter.
                  EXPECT_EQ(p.getLUPowerSaving(4095), 1);
                  EXPECT_EQ(p.getLUPowerSavingDetali(4095), 9);
              }),
              0);
    ASSERT_EQ(write<ModeParam3EBB>([](ModeParam3EBB &p) {
                  const int rc = p.setRGNum(5);
                  return rc != 0 ? rc : p.setSpinMode(2);
              }),
              0);
    // Only bytes 8 and 9 may differ, as spin mode 2 and RG number 5; every other byte goes back as
    // sensed.
    pagewire::expectChanged(before, storedBody(), {{8, hex("02 05")}});
}

}  // namespace
