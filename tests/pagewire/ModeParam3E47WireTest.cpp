// Page 3E/47 read from a QV600H array (2,048 records, not a long page).
#include "pages/ModeParam3E47.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E47Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E47Wire, StatusRead) {
    start("QV600H", 1, "0669/A");
    // Status records are 8 bytes from body byte 16. Record 2 at 32 holds status 4, percent 0x19
    // and waiting number 7 in its last two bytes, and record 2047 at 16 + 8 x 2047 = 16392 holds
    // percent 0x64 = 100.
    store(0x47,
          volwire::subpageBody(
              0x47, 16400, {{8, hex("02 01")}, {32, hex("04 19 00 07")}, {16392, hex("02 64")}}));
    std::vector<int> got;
    volwire::OnePage conv(0x47, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E47QV600H>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getPriorityMode(),   p->getFormatMode(),       p->getFormatStatus(2),
               p->getFormatPercent(2), p->getFormatWaitingNo(2), p->getFormatPercent(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{2, 1, 4, 0x19, 7, 100}));
}

}  // namespace
