// Page 3E/9D read from a QV700H array.
#include "pages/ModeParam3E9D.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E9DWire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E9DWire, StatesRead) {
    start("QV700H", 1, "0712/A01");
    // LU states are two bytes each from offset 16, so LU 1 reads 0x8002 from bytes 18–19 and LU
    // 4095 reads 16 + 2 × 4,095 = 8,206–8,207, the last two bytes of the 8,208-byte body.
    store(0x9D, volwire::subpageBody(0x9D, 8208, {{16, hex("00 01 80 02")}, {8206, hex("12 34")}}));
    std::vector<int> got;
    volwire::OnePage conv(0x9D, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E9DQV700H>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getLUState(0), p->getLUState(1), p->getLUState(4095)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    // 0x8002 comes back as 32,770, with its high bit kept as part of the value.
    EXPECT_EQ(got, (std::vector<int>{1, 0x8002, 0x1234}));
}

}  // namespace
