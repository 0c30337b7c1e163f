// Page 3E/C3 read from a QV700 array.
#include "pages/ModeParam3EC3.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3EC3Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3EC3Wire, GroupStateRead) {
    start("QV700", 0, "0712/A01");
    // Group 15 on controller 1: its fields from 64 x 15 + 32 + 16 = 1,008.
    store(0xC3,
          volwire::subpageBody(0xC3, 8208,
                               {{1008, hex("01 00 00 00 00 00 10 00 01 02 03 01 00 00 00 64")},
                                {1024, hex("04 05 06 07")}}));
    std::vector<int> got;
    // From 1,008: valid 01, remaining difference 0x1000 in 1,012–1,015, lapsed time 1:02:03 at
    // 1,016–1,018, rate status 1, transfer rate 0x64 = 100 in 1,020–1,023, then prediction status
    // 4 and time 5:06:07 from 1,024.
    volwire::OnePage conv(0xC3, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3EC3QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getCTGValid(15, 1),         p->getRemainsDifference(15, 1),
               p->getLapsedTimeHour(15, 1),   p->getLapsedTimeSecond(15, 1),
               p->getRateStatus(15, 1),       p->getTransferRate(15, 1),
               p->getPredictionStatus(15, 1), p->getPredictionTimeSecond(15, 1),
               p->getCTGValid(15, 0)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    // Group 15 on controller 0 reads from 64 × 15 + 16 = 976, which stays zero, so its valid flag
    // is 0 while controller 1's is 1.
    EXPECT_EQ(got, (std::vector<int>{1, 0x1000, 1, 3, 1, 100, 4, 7, 0}));
}

}  // namespace
