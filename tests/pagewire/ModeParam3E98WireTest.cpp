// Page 3E/98 read from and written to a QV700 array: the reserve bitmap is
// cleared for the unit's LUs and the reserve LUs set; the state bitmap goes
// back as sensed.
#include "pages/ModeParam3E98.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E98Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E98Wire, ReadThenWriteTheReserveLus) {
    start("QV700", 0, "0712/A01");
    // Reserve LUs 0, 31 and 32; states: LU 0.
    store(0x98, volwire::subpageBody(
                    0x98, 528,
                    {{16, hex("80 00 00 01 00 00 00 01")}, {275, hex("01")}, {527, hex("F0")}}));
    std::vector<int> got;
    volwire::OnePage reader(0x98, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E98QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getReserveLU(0),        p->getReserveLU(1),      p->getReserveLU(31),
               p->getReserveLU(32),       p->getReserveLUState(0), p->getReserveLUState(31),
               p->getReserveLUState(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&reader, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{1, 0, 1, 1, 1, 0, 0}));

    volwire::OnePage writer(0x98, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E98QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->clearReserveBitmapLUArea(2048);
        rc = rc != 0 ? rc : p->setReserveLUMode(0);
        for (int lu : {8, 2047}) {
            rc = rc != 0 ? rc : p->setReserveLU(lu, 1);
        }
        return rc;
    });
    expectWrite(writer, 0x98, {{16, hex("00 00 01 00 00 00 00 00")}, {268, hex("80")}});
}

}  // namespace
