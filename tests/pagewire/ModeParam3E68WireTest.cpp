// Page 3E/68 read from a QV700 array.
#include "pages/ModeParam3E68.h"

#include <string>

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E68Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E68Wire, PairRead) {
    start("QV700", 0, "0712/A01");
    // LU 2 (fields from 88): status 3, attribute 1, serial "87654321", LUN 0x01FF, rate 0x5A.
    store(0x68,
          volwire::subpageBody(
              0x68, 81928,
              {{88, hex("03 01")}, {108, hex("38 37 36 35 34 33 32 31 01 FF")}, {121, hex("5A")}}));
    std::vector<int> got;
    std::string serial;
    volwire::OnePage conv(0x68, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E68QV700>(page);
        // The buffer has nine bytes: the eight serial characters of "87654321" and a terminator.
        char buf[9];
        if (p == nullptr || p->getRemoteSerialNo(2, buf) != 0) {
            return -1;
        }
        serial = buf;
        // LU 2's serial sits at 88 + 20 = 108, its LUN follows at 116 and its rate is at 121. LU
        // 2047 had nothing stored, so its pair status reads 0.
        got = {p->getPairStatus(2), p->getVOLAttribute(2), p->getRemoteLUN(2), p->getChangedRate(2),
               p->getPairStatus(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{3, 1, 0x01FF, 0x5A, 0}));
    EXPECT_EQ(serial, "87654321");
}

}  // namespace
