// Page 3E/45 read from a QV700H array (4,096 guard records).
#include "pages/ModeParam3E45.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E45Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E45Wire, GuardRead) {
    start("QV700H", 1, "0712/A01");
    // Guard records are 16 bytes from body byte 80, so record 3 starts at 128 and record 4095 at
    // 80 + 16 x 4095 = 65600. Bytes 6 and 7 of record 3, 55 8C, give the retention term 21900
    // (0x558C), and record 4095's FF bytes give -1.
    store(0x45, volwire::subpageBody(0x45, 65616,
                                     {{79, hex("01")},
                                      {128, hex("78 30 01 00 00 00 55 8C")},
                                      {65600, hex("C8 00 01 00 FF FF FF FF")}}));
    std::vector<int> got;
    volwire::OnePage conv(0x45, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E45QV700H>(page);
        // Returning early on a class mismatch leaves got empty, so the comparison at the end fails
        // even if modeSense returns 0.
        if (p == nullptr) {
            return -1;
        }
        ModeParam3E45::AccessAttribute a =
            ModeParam3E45::decodeAccessAttribute(p->getAccessLevel(3));
        got = {p->getExpirationLock(),  a.level,
               a.sVolDisable,           a.inhibitMode,
               p->getNotChangeFlag(3),  p->getRetentionTerm(3),
               p->getAccessLevel(4095), p->getRetentionTerm(4095)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 1, 0x30, 0x30, 21900, 0xC8, -1}));
}

}  // namespace
