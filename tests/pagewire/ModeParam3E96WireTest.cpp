// Page 3E/96 read from a QV700 array.
#include "pages/ModeParam3E96.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

// A single QV700 read of page 3E/96, checking each getter's byte position in pair 2.
class ModeParam3E96Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E96Wire, PairRead) {
    start("QV700", 0, "0712/A01");
    // Pair 2 at 80-99; the last pair (1,023) at 32,752.
    store(0x96, volwire::subpageBody(
                    0x96, 32784,
                    {{80, hex("01 03 7E 00 00 00 00 00 01 F4 05 00 02 0C 0A 00 03 32 12 34")},
                     {32752, hex("01")}}));
    std::vector<int> got;
    volwire::OnePage conv(0x96, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E96QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getPairValid(2),   p->getCopyingPace(2),       p->getOwnerID(2),
               p->getPvolLUN(2),     p->getPvolRgNum(2),         p->getSvolLUN(2),
               p->getSvolRgNum(2),   p->getLuMigrationStatus(2), p->getPercent(2),
               p->getErrorFactor(2), p->getPairValid(1023)};
        // Returning 0 reports success to modeSense; -1 above stands for a page of another class.
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{1, 3, 0x7E, 500, 5, 0x020C, 0x0A, 3, 0x32, 0x1234, 1}));
}

}  // namespace
