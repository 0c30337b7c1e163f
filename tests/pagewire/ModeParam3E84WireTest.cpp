// Page 3E/84 read from a QV600H array in split pieces and from a QV700H array
// in one vendor read; the unified-LU walk runs on the joined page.
#include "pages/ModeParam3E84.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E84Wire : public volwire::VolumeWireTest {};

// Parent 3 (fields from 112) chained to 5 (176) and 9 (304); the size word at
// record byte 24 (QV600H) holds 0x1111, at 28 (QV700) 0x2222.
arraysim::Bytes unified(std::size_t size) {
    return volwire::longBody(0x84, size,
                             {
                                 {112, hex("01 00 00 00 20 00 00 00 00 00 11 11 00 00 22 22")},
                                 {140, hex("00 03 00 05")},
                                 {176, hex("01 01")},
                                 {206, hex("00 09")},
                                 {304, hex("01 01")},
                                 {334, hex("FF FF")},
                                 {size - 2, hex("0F FE")},
                             });
}

TEST_F(ModeParam3E84Wire, QV600HReadInSplitPieces) {
    start("QV600H", 1, "0669/A", /*pieces=*/true);
    const arraysim::Bytes body = unified(65552);
    store(0x84, body);
    arraysim::Bytes joined;
    std::vector<int> chain;
    volwire::OnePage conv(0x84, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E84QV600H>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        EXPECT_EQ(p->getLuSize(3), 0x1111);
        EXPECT_EQ(p->getNextLun(2047), 0x0FFE);
        int lus[8] = {};
        chain.assign(lus, lus + p->listUnifiedLus(3, lus, 8));
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(chain, (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(reads(0x84).size(), 3u);  // 65,568 bytes in pieces of 32,768
    EXPECT_TRUE(sim_->violations(0).empty());
}

TEST_F(ModeParam3E84Wire, QV700HReadWhole) {
    start("QV700H", 1, "0712/A01");
    const arraysim::Bytes body = unified(131088);
    store(0x84, body);
    int size = 0;
    int last = 0;
    volwire::OnePage conv(0x84, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E84QV700H>(page);
        if (p == nullptr) {
            return -1;
        }
        size = p->getLuSize(3);
        last = p->getNextLun(4095);
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(size, 0x2222);
    EXPECT_EQ(last, 0x0FFE);
    ASSERT_EQ(reads(0x84).size(), 1u);
    EXPECT_EQ(reads(0x84)[0].cdb[0], 0xE1);
}

}  // namespace
