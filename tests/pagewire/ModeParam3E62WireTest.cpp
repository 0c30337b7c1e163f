// Page 3E/62 read from and written to a QV700 array.
#include "pages/ModeParam3E62.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E62Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E62Wire, ReadThenSetTheSecondSlot) {
    start("QV700", 0, "0712/A01");
    // Slots are 4 bytes from body byte 12. Slot 0 is valid with DMLU 0x2A = 42, and slot 1 at 16
    // is all zero.
    store(0x62, volwire::subpageBody(0x62, 128, {{12, hex("01 00 00 2A")}, {100, hex("EE")}}));
    std::vector<int> got;
    volwire::OnePage reader(0x62, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E62QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        got = {p->getDMLUValid(0), p->getDMLU(0), p->getDMLUValid(1)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&reader, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{1, 42, 0}));

    volwire::OnePage writer(0x62, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E62QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->setMode(1);
        const int flags[] = {0, 1};
        for (int n = 0; n < 2 && rc == 0; ++n) {
            rc = p->setDMLUValid(n, flags[n]);
            // Only a slot being marked valid gets a DMLU, so slot 0 keeps its 00 00 2A bytes and
            // only its valid byte turns to 00.
            if (rc == 0 && flags[n] == 1) {
                rc = p->setDMLU(n, 300);
            }
        }
        return rc;
    });
    // Mode 1 goes at byte 8 and slot 0's valid byte is cleared at 12. Slot 1 at 16 is set valid
    // with DMLU 300 = 0x012C, and byte 100's 0xEE stays.
    expectWrite(writer, 0x62, {{8, hex("01")}, {12, hex("00")}, {16, hex("01 00 01 2C")}});
}

}  // namespace
