// Page 3E/35 against the simulated array: the host-group tables of the two
// four-port models, QV600H (32,784 bytes) and QV700H (49,168 bytes), read at
// their last entry and a group created in them.
#include "pages/ModeParam3E35.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::ascii;
using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E35Wire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3E35Wire, QV600HReadAndWrite) {
    // Revision from "x6x9/M" on: 16-character names. Last entry (1, 3, 127) at 32752.
    const auto body =
        body3E(0x35, 32784, {{8, hex("81")}, {32752, hex("01")}, {32760, ascii("LASTGROUP")}});
    start("QV600H", "0669/M", 0x35, body);
    EXPECT_EQ(read<ModeParam3E35QV600H>([](ModeParam3E35QV600H &p) {
                  EXPECT_EQ(p.getSecurity(), 0x81);
                  EXPECT_EQ(p.getHGValid(1, 3, 127), 1);
                  char name[17];
                  EXPECT_EQ(p.getHGName(1, 3, 127, name), 0);
                  EXPECT_STREQ(name, "LASTGROUP");
              }),
              0);
    // Group 2 of controller 1, port 2: 16 + 16384 + 8192 + 64.
    EXPECT_EQ(write<ModeParam3E35>([](ModeParam3E35 &p) {
                  EXPECT_EQ(p.getIndex(1, 2, 2), 24656);
                  return p.setHGValid(1, 2, 2, 1) | p.setHGName(1, 2, 2, "HG-TWO") |
                         p.setHGInit(1, 3, 127);
              }),
              0);
    pagewire::expectChanged(body, storedBody(),
                            {{24656, hex("01")}, {24664, ascii("HG-TWO")}, {32752, hex("00")}});
}

TEST_F(ModeParam3E35Wire, QV700HReadAndWrite) {
    // Last entry (1, 3, 127) at 49120.
    const auto body = body3E(0x35, 49168, {{49120, hex("01")}, {49128, ascii("0123456789ABCDEF")}});
    start("QV700H", "0712/A01", 0x35, body);
    EXPECT_EQ(read<ModeParam3E35QV700H>([](ModeParam3E35QV700H &p) {
                  char name[17];
                  EXPECT_EQ(p.getHGName(1, 3, 127, name), 0);
                  EXPECT_STREQ(name, "0123456789ABCDEF");
              }),
              0);
    EXPECT_EQ(write<ModeParam3E35>([](ModeParam3E35 &p) {
                  return p.setHGName(1, 3, 127, "SHORT") | p.setHGValid(0, 0, 0, 1);
              }),
              0);
    pagewire::expectChanged(
        body, storedBody(),
        {{16, hex("01")}, {49128, hex("53 48 4F 52 54 00 00 00 00 00 00 00 00 00 00 00")}});
}

}  // namespace
