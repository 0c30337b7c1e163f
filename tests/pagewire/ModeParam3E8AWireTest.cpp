// Page 3E/8A read from a QV600 array through the unit's page driver: without
// batch transfer a subpage of 0x80 and above comes in pieces of the sense
// split length, the whole block's size announced in body bytes 4-7.
#include <string>

#include "pages/ModeParam3E8A.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3E8AWireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3E8AWireTest, QV600PageInPieces) {
    startModel("QV600", "BatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n");
    // 99,840 body bytes: 99,856 in all, announced as 99,856 - 24.
    auto b = body(99840, {{4, hex("00 01 85 F8")},
                          {14, hex("00 03")},
                          {17892, hex("00 00 00 2C")},                // RAID group 44 write size
                          {99820, hex("00 00 00 C1 00 00 00 C2")}});  // LU 511, block 7
    sim_->setPage(0, 0x3E, 0x8A, vendorReply(b, 0x8A));
    PageConverter<ModeParam3E8A> conv(0x8A);
    int valid = 0, rg = 0, count = 0, totalH = 0;
    conv.read = [&](ModeParam3E8A &p) {
        valid = p.getValid();
        rg = p.getRgWriteSize(44);
        count = p.getLuExCmdCount(511, 7);
        totalH = p.getLuExTotalTime_H(511, 7);
    };
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(*conv.type, typeid(ModeParam3E8AQV600));
    EXPECT_EQ(valid, 3);
    EXPECT_EQ(rg, 0x2C);
    EXPECT_EQ(count, 0xC1);
    EXPECT_EQ(totalH, 0xC2);
    // Four pieces of 32,768 bytes: the first, then pieces 1 to 3.
    EXPECT_EQ(cdbs(),
              (std::vector<std::string>{
                  norm("5A 00 3E 8A 00 00 00 80 00 80"), norm("5A 00 3E 8A 00 00 01 80 00 80"),
                  norm("5A 00 3E 8A 00 00 02 80 00 80"), norm("5A 00 3E 8A 00 00 03 80 00 80")}));
}

}  // namespace
