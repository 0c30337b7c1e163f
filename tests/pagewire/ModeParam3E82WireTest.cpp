// Page 3E/82 read from a QV600 array: the 540,704-byte block arrives in split
// pieces, is joined byte for byte and read through the QV600 class.
#include "pages/ModeParam3E82.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E82Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E82Wire, ReadInSplitPieces) {
    start("QV600", 0, "0652/B", /*pieces=*/true);
    // LU 2 (fields from 2,128) the parent of LUs 2 and 6; the last record's last slot.
    const arraysim::Bytes body =
        volwire::longBody(0x82, 540688,
                          {
                              {2128, hex("01 00 00 00 10 00 00 00 00 12 34 56")},
                              {2156, hex("00 02 00 00 00 02 00 06")},
                              {540686, hex("BE EF")},
                          });
    ASSERT_EQ(arraysim::toHex(arraysim::Bytes(body.begin() + 4, body.begin() + 8)),
              "00 08 40 08");  // 540,680 bytes follow byte 7
    store(0x82, body);

    int lus[4] = {};
    int listed = -1;
    arraysim::Bytes joined;
    volwire::OnePage conv(0x82, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E82QV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        EXPECT_EQ(p->getLuSize(2), 0x123456);
        EXPECT_EQ(p->getChildLuNumber(511, 511), 0xBEEF);
        listed = p->listUnifiedLus(2, lus, 4);
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(lus[1], 6);
    const auto pieces = reads(0x82);
    ASSERT_EQ(pieces.size(), 17u);  // 540,704 bytes in pieces of 32,768
    EXPECT_EQ(arraysim::toHex(pieces[16].cdb), "5A 00 3E 82 00 00 10 80 00 80");
    EXPECT_TRUE(sim_->violations(0).empty());
}

}  // namespace
