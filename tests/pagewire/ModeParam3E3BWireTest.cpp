// Page 3E/3B against the simulated array: the buffer tuning read and a
// reserved size and mode written.
#include "pages/ModeParam3E3B.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E3BWire : public pagewire::SubpageWireTest {};

TEST_F(ModeParam3E3BWire, ReadAndWrite) {
    // Bytes 13 to 19: 0x51, then reserve buffer 2 at 16, current 3 at 17, reserve mode 0 at 18,
    // current mode 1 at 19. 0xEE marks byte 4,127, the last.
    const auto body = body3E(0x3B, 4128, {{13, hex("51 00 00 02 03 00 01")}, {4127, hex("EE")}});
    start("QV600", "0677/A", 0x3B, body);
    EXPECT_EQ(read<ModeParam3E3BQV600>([](ModeParam3E3BQV600 &p) {
                  EXPECT_EQ(p.getReserveBuf(), 2);
                  EXPECT_EQ(p.getCurrentBuf(), 3);
                  EXPECT_EQ(p.getReserveBufMode(), 0);
                  EXPECT_EQ(p.getCurrentBufMode(), 1);
              }),
              0);
    EXPECT_EQ(write<ModeParam3E3B>([](ModeParam3E3B &p) {
                  return p.setDefaultMode(0) | p.setReserveBuf(4) | p.setReserveBufMode(1);
              }),
              0);
    // Byte 13 drops from 0x51 to 0x50; reserve buffer 4 lands at 16 and reserve mode 1 at 18,
    // while the current values at 17 and 19 stay.
    pagewire::expectChanged(body, storedBody(),
                            {{13, hex("50")}, {16, hex("04")}, {18, hex("01")}});
}

}  // namespace
