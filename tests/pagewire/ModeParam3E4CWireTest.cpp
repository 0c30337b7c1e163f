// Page 3E/4C read from a QV600 array.
#include "pages/ModeParam3E4C.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E4CWire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E4CWire, StatusRead) {
    start("QV600", 0, "0652/B");
    // Status records are 8 bytes from body byte 16. Record 3 at 40 gives status 2, percent 0x32
    // and waiting number 7 in bytes 2-3, and record 511, the last, is at 16 + 8 x 511 = 4104.
    store(0x4C, volwire::subpageBody(0x4C, 4112, {{40, hex("02 32 00 07")}, {4104, hex("01 63")}}));
    std::vector<int> got;
    volwire::OnePage conv(0x4C, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E4CQV600>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getCorrectionStatus(3), p->getCorrectPercent(3), p->getCorrectWaitingNo(3),
               p->getCorrectionStatus(511), p->getCorrectPercent(511)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{2, 0x32, 7, 1, 0x63}));
}

}  // namespace
