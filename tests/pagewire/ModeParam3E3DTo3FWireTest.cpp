// Pages 3E/3D, 3E/3E and 3E/3F against the simulated array: the pools read
// and an add request written, a virtual-volume request, and LU-guard
// requests in both guard layouts.
#include "pages/ModeParam3E3D.h"
#include "pages/ModeParam3E3E.h"
#include "pages/ModeParam3E3F.h"
#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E3DTo3FWire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3E3DTo3FWire, PoolsReadAndAddWritten) {
    // Capacity unit in 12 and 13. Pool 0's record at 16 holds all capacity 0x1000, used 0x0400,
    // used rate 25 (0x19) at 28 and threshold 0x50 at 30. Pool slots are four bytes, valid flag
    // first and LU after it, pool 0 from 32 and pool 1 from 560, so pool 1 slot 127 is at 560 + 4
    // * 127 = 1,068.
    const auto body = body3E(0x3D, 1072,
                             {
                                 {12, hex("00 01")},
                                 {16, hex("00 00 10 00 00 00 04 00 00 00 00 00 19 00 50 01")},
                                 {32, hex("01 00 00 05 01 00 00 06")},
                                 {1068, hex("01 00 00 7F")},
                             });
    start("QV700", "0712/A01", 0x3D, body);
    EXPECT_EQ(read<ModeParam3E3D>([](ModeParam3E3D &p) {
                  EXPECT_EQ(p.getPoolCapacityUnit(), 1);
                  EXPECT_EQ(p.getAllCapa(0), 0x1000);
                  EXPECT_EQ(p.getUsedCapa(0), 0x0400);
                  EXPECT_EQ(p.getUsedRate(0), 25);
                  EXPECT_EQ(p.getThreshold(0), 0x50);
                  EXPECT_EQ(p.getPoolLu(0, 1), 6);
                  EXPECT_EQ(p.getPoolLu(1, 127), 0x7F);
              }),
              0);
    // Add LU 9 to pool 1: clear the valid bytes, operation 1, then slot 0.
    EXPECT_EQ(write<ModeParam3E3D>([](ModeParam3E3D &p) {
                  int rc = 0;
                  // Clears slots 0 to 63 of both pools only, so pool 1 slot 127 keeps its valid 01
                  // at 1,068 and that byte is not listed as changed.
                  for (int i = 0; i < 2; ++i) {
                      for (int k = 0; k < 64; ++k) {
                          rc |= p.setPoolLuValid(i, k, 0);
                      }
                  }
                  // Pool 1 slot 0 is 528 bytes past pool 0's, at 560.
                  return rc | p.setAdd(1) | p.setPoolLuValid(1, 0, 1) | p.setPoolLu(1, 0, 9);
              }),
              0);
    // Operation 1 at 15, the two valid flags at 32 and 36 cleared, and 01 00 00 09 at 560.
    pagewire::expectChanged(
        body, storedBody(),
        {{15, hex("01")}, {32, hex("00")}, {36, hex("00")}, {560, hex("01 00 00 09")}});
}

TEST_F(ModeParam3E3DTo3FWire, VirtualVolumeWritten) {
    // The page starts all zero, so every byte the setters write shows as a change.
    const auto body = body3E(0x3E, 144, {});
    start("QV600", "0652/B", 0x3E, body);
    EXPECT_EQ(write<ModeParam3E3E>([](ModeParam3E3E &p) {
                  return p.setDelete(1) | p.setPVOLLUN(3) | p.setVVOLValid(0, 1) |
                         p.setVVOLLUN(0, 40);
              }),
              0);
    // Delete as 02 at 15 and primary LUN 3 in 16 and 17; virtual entry 0 at 20 with valid 01 and
    // LUN 40 = 0x28 at 23.
    pagewire::expectChanged(body, storedBody(), {{15, hex("02 00 03")}, {20, hex("01 00 00 28")}});
}

TEST_F(ModeParam3E3DTo3FWire, GuardWrittenInBothLayouts) {
    // The layouts differ in where the action mode sits, byte 4 on QV600 and byte 8 on QV700; the
    // guard LU follows ten bytes after it.
    struct Case {
        const char *model;
        const char *revision;
        int actionAt;
    } cases[] = {{"QV600", "0652/B", 4}, {"QV700", "0712/A01", 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const auto body = body3E(0x3F, 528, {{100, hex("AA")}});
        start(c.model, c.revision, 0x3F, body);
        EXPECT_EQ(write<ModeParam3E3F>([](ModeParam3E3F &p) {
                      return p.setActionMode(0x80) | p.setGuardLU(300) | p.setOpeCode(1) |
                             p.setAccessLevel(0x08) | p.setRetentionTerm(365);
                  }),
                  0);
        // 300 = 0x012C. From 80 come operation code 1, access level 0x08, and 365 = 0x016D in the
        // last two bytes; the 0xAA at 100 stays in both layouts.
        pagewire::expectChanged(body, storedBody(),
                                {{c.actionAt, hex("80")},
                                 {c.actionAt + 10, hex("01 2C")},
                                 {80, hex("01 08 00 00 00 00 01 6D")}});
    }
}

}  // namespace
