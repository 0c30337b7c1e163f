// Page 3E/89 read from a QV600 array in split pieces: the block of the least
// size (196,617 body bytes) is joined byte for byte.
#include "pages/ModeParam3E89.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E89Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E89Wire, ReadInSplitPieces) {
    start("QV600", 0, "0652/B", /*pieces=*/true);
    // Record 1 (fields from 114): status 5, attribute 0, created 07-12-31,
    // mirror LUNs 6 and the end of the list; record 2,047's first mirror LUN.
    const arraysim::Bytes body = volwire::longBody(0x89, 196617,
                                                   {
                                                       {12, hex("00 40 00 01")},
                                                       {114, hex("05 00 01 07 12 31")},
                                                       {145, hex("02 00 06 FF FF")},
                                                       {196562, hex("01 00")},
                                                   });
    store(0x89, body);
    arraysim::Bytes joined;
    volwire::OnePage conv(0x89, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E89QV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        EXPECT_EQ(p->getPairCount(), 1);
        EXPECT_EQ(p->getPairStatus(1), 5);
        EXPECT_EQ(p->getPairCreateDay(1), 31);
        EXPECT_EQ(p->getMirrorNo(1), 2);
        EXPECT_EQ(p->getMirrorLUN(1, 0), 6);
        EXPECT_EQ(p->getMirrorLUN(1, 1), -1);
        EXPECT_EQ(p->getMirrorLUN(2047, 0), 0x0100);
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(reads(0x89).size(), 7u);  // 196,633 bytes in pieces of 32,768
}

}  // namespace
