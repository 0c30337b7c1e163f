// Page 3E/13 against the simulated array: the clock read from a QV600 and a
// QV700 array, and a clock setting written back.
#include "pages/ModeParam3E13.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E13Wire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3E13Wire, QV600ClockReadAndSet) {
    // The clock digits map one to one onto hex nibbles: 0x25 reads as 25, and the setter below
    // stores 26 as 0x26. Bytes 14–15 are seeded so that a setter spilling past the clock would
    // show up in the diff.
    const auto body = body3E(0x13, 16, {{8, hex("25 12 31 23 59 58")}, {14, hex("AA BB")}});
    start("QV600", "0652/B", 0x13, body);
    EXPECT_EQ(read<ModeParam3E13>([](ModeParam3E13 &p) {
                  // `typeid` equality requires exactly the QV600 class, not a subclass.
                  EXPECT_EQ(typeid(p), typeid(ModeParam3E13));
                  EXPECT_EQ(p.getRTCYear(), 25);
                  EXPECT_EQ(p.getRTCMonth(), 12);
                  EXPECT_EQ(p.getRTCSecond(), 58);
              }),
              0);
    EXPECT_EQ(write<ModeParam3E13>([](ModeParam3E13 &p) {
                  return p.setRTCYear(26) | p.setRTCMonth(1) | p.setRTCDay(2) | p.setCheckOnly(1) |
                         p.setBit(7, 7, 1);
              }),
              0);
    // The whole expected change fits in bytes 7–10: bit 7 of byte 7 is set to 0x80, and the year,
    // month and day follow at 8–10.
    pagewire::expectChanged(body, storedBody(), {{7, hex("80 26 01 02")}});
}

TEST_F(ModeParam3E13Wire, QV700ClockReadAndSet) {
    // On the QV700 the clock starts at body byte 16 rather than 8, and the page is 24 bytes.
    const auto body = body3E(0x13, 24, {{16, hex("24 02 29 00 00 01")}});
    start("QV700", "0712/A01", 0x13, body);
    EXPECT_EQ(read<ModeParam3E13QV700>([](ModeParam3E13QV700 &p) {
                  EXPECT_EQ(p.getRTCYear(), 24);
                  EXPECT_EQ(p.getRTCDay(), 29);
                  EXPECT_EQ(p.getRTCSecond(), 1);
              }),
              0);
    // The setters are reached through the base type, yet they land at QV700 offsets: hour and
    // minute at bytes 19–20.
    EXPECT_EQ(write<ModeParam3E13>([](ModeParam3E13 &p) {
                  return p.setRTCHour(23) | p.setRTCMinute(45) | p.setBit(15, 7, 1);
              }),
              0);
    pagewire::expectChanged(body, storedBody(), {{15, hex("80")}, {19, hex("23 45")}});
}

}  // namespace
