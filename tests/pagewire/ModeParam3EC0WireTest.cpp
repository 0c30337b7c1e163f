// Page 3E/C0 read from a QV700H array (393,240 bytes in one vendor read).
#include "pages/ModeParam3EC0.h"

#include <string>

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3EC0Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3EC0Wire, AsyncPairRead) {
    // LU blocks are (393,128 − 104) / 4,094 = 96 bytes apart, so LU 0 starts at 8 and LU 4095 ends
    // at 393,224, the body's end.
    start("QV700H", 1, "0712/A01");
    // LU 1 (fields from 104); the last LU (4,095) at 393,128.
    store(0xC0, volwire::subpageBody(0xC0, 393224,
                                     {{104, hex("04 00 00 00 01 0F 02 03")},
                                      {116, hex("53 45 52 31 32 33 34 35")},  // "SER12345"
                                      {168, hex("07 02 28 13 45 09 0F 64 00 01 00 00 37")},
                                      {184, hex("00 00 20 00")},
                                      {393128, hex("06")}}));
    std::vector<int> got;
    std::string serial;
    volwire::OnePage conv(0xC0, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3EC0QV700H>(page);
        // Room for the 8-byte serial and a terminating NUL, since serial is built from buf as a C
        // string.
        char buf[9];
        if (p == nullptr || p->getRemoteSerial(1, buf) != 0) {
            return -1;
        }
        serial = buf;
        // From 168 the sync time is BCD: 0x07 gives 2007 and day 0x28 gives 28. Member valid 0x0F,
        // rate 0x64 = 100, difference 00 01 00 00 and diff rate 0x37 come back as plain binary.
        got = {p->getPairStatus(1),   p->getCtgNum(1),       p->getRemoteLu(1),
               p->getSyncTimeYear(1), p->getSyncTimeDay(1),  p->getMemberValid(1),
               p->getSyncRate(1),     p->getDiffCapacity(1), p->getDiffRate(1),
               p->getLUsize(1),       p->getPairStatus(4095)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(serial, "SER12345");
    // LU size 0x2000 comes from 184–187 and LU 4095's pair status 6 from 393,128.
    EXPECT_EQ(got,
              (std::vector<int>{4, 0x0F, 0x0203, 2007, 28, 0x0F, 100, 0x10000, 0x37, 0x2000, 6}));
}

}  // namespace
