// Pages 3E/36, 3E/37 and 3E/38 against the simulated array: a reallocation
// request and a format list written (on QV600 and on the 2,048-LU QV600H
// list), the format status list read.
#include "pages/ModeParam3E36.h"
#include "pages/ModeParam3E37.h"
#include "pages/ModeParam3E38.h"
#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E36To38Wire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3E36To38Wire, ReallocationWritten) {
    // The 5A 5A at 16 lies past the request fields and must come back unchanged.
    const auto body = body3E(0x36, 32, {{16, hex("5A 5A")}});
    start("QV600", "0652/B", 0x36, body);
    EXPECT_EQ(write<ModeParam3E36>([](ModeParam3E36 &p) {
                  return p.setMode(1) | p.setLUN(7) | p.setLUCapa(0x00200000) | p.setNewLUN(9);
              }),
              0);
    // Mode 1 at 7, LUN 7 at 8 and 9, capacity 0x00200000 big-endian at 10 to 13, new LUN 9 at 14
    // and 15.
    pagewire::expectChanged(body, storedBody(), {{7, hex("01 00 07 00 20 00 00 00 09")}});
}

TEST_F(ModeParam3E36To38Wire, FormatListWrittenOnQV600H) {
    // 16,408 bytes are a 24-byte head plus 2,048 entries of eight bytes.
    const auto body = body3E(0x37, 16408, {});
    start("QV600H", "0652/B", 0x37, body);
    EXPECT_EQ(write<ModeParam3E37QV600H>([](ModeParam3E37QV600H &p) {
                  return p.setMode(1) | p.setFormatEntry(0, 1) | p.setFormatEntry(2047, 1);
              }),
              0);
    // Mode at 16; entry n sits at 24 + 8n, so entry 2047 is at 24 + 16,376 = 16,400.
    pagewire::expectChanged(body, storedBody(),
                            {{16, hex("01")}, {24, hex("01")}, {16400, hex("01")}});
}

TEST_F(ModeParam3E36To38Wire, FormatListWrittenOnQV600) {
    // 4,120 bytes: the same 24-byte head and 512 entries of eight.
    const auto body = body3E(0x37, 4120, {});
    start("QV600", "0652/B", 0x37, body);
    EXPECT_EQ(write<ModeParam3E37QV600>([](ModeParam3E37QV600 &p) {
                  EXPECT_EQ(typeid(p), typeid(ModeParam3E37QV600));
                  return p.setMode(1) | p.setFormatEntry(511, 1);
              }),
              0);
    // Entry 511 at 24 + 8 * 511 = 4,112.
    pagewire::expectChanged(body, storedBody(), {{16, hex("01")}, {4112, hex("01")}});
}

TEST_F(ModeParam3E36To38Wire, FormatStatusRead) {
    // Status entries are 32 bytes from 16, so entry 511 sits at 16 + 32 * 511 = 16,368 and the
    // body ends at 16,400. The head holds mode 1 at 8, total percent 0x32 at 10 and rest time
    // 0x0E10 at 14.
    start("QV600", "0652/B", 0x38,
          body3E(0x38, 16400,
                 {{8, hex("01 00 32 00 00 00 0E 10")}, {16368, hex("01 02 00 32 70 00 03")}}));
    EXPECT_EQ(read<ModeParam3E38QV600>([](ModeParam3E38QV600 &p) {
                  EXPECT_EQ(p.getFomatMode(), 1);
                  EXPECT_EQ(p.getTotalPercent(), 0x32);
                  // 0x0E10 = 3,600.
                  EXPECT_EQ(p.getRestTime(), 3600);
                  EXPECT_EQ(p.getEntry(511), 1);
                  EXPECT_EQ(p.getFormatStatus(511), 2);
                  EXPECT_EQ(p.getFormatPercent(511), 0x32);
                  unsigned char ssb[16];
                  // Entry 511 holds flag 1, status 2 and percent 0x32 in its bytes 0, 1 and 3,
                  // then the sense bytes from byte 4, so ssb[0] is 0x70 and ssb[2] is 0x03.
                  p.getSSB(511, ssb);
                  EXPECT_EQ(ssb[0], 0x70);
                  EXPECT_EQ(ssb[2], 0x03);
              }),
              0);
}

}  // namespace
