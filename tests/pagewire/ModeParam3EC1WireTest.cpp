// Page 3E/C1 read from and written to a QV700 array.
#include "pages/ModeParam3EC1.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3EC1Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3EC1Wire, ReadThenWriteTheCycleTime) {
    start("QV700", 0, "0712/A01");
    // Control flag 03 is at 8 and cycle time 0x012C = 300 at 16–17; the 0x44 at 18 is read by
    // nothing.
    store(0xC1, volwire::subpageBody(0xC1, 520, {{8, hex("03")}, {16, hex("01 2C 44")}}));
    int cycle = 0;
    volwire::OnePage reader(0xC1, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3EC1QV700>(page);
        // -2 marks a page of the wrong class; the callback still returns 0, so that case fails the
        // value check rather than the modeSense assertion.
        cycle = p != nullptr ? p->getCycleTime() : -2;
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&reader, -1), 0);
    EXPECT_EQ(cycle, 300);

    volwire::OnePage writer(0xC1, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3EC1QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->setCtrlflag(0);
        return rc != 0 ? rc : p->setCycleTime(3600);
    });
    // The expected changes are byte 8 to 00 and 16–17 to 0E 10, which is 3,600; the 0x44 at 18
    // goes back unchanged.
    expectWrite(writer, 0xC1, {{8, hex("00")}, {16, hex("0E 10")}});
}

}  // namespace
