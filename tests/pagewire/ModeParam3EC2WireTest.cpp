// Page 3E/C2 read from a QV700S array through the unit's page driver (vendor
// read): the QV700S class, the port blocks and the last of its 512 LUs.
#include <string>

#include "pages/ModeParam3EC2.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3EC2WireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3EC2WireTest, QV700SPage) {
    startModel("QV700S");
    auto b = body(16560, {{96 + 64, hex("00 11")},               // port 1 timeout errors
                          {176 + 32 * 511, hex("00 00 00 21")},  // LU 511 transfer commands
                          {16548, hex("00 00 00 25")}});         // its max time, low word
    sim_->setPage(0, 0x3E, 0xC2, vendorReply(b, 0xC2));
    PageConverter<ModeParam3EC2> conv(0xC2);
    int timeouts = 0, count = 0, maxLow = 0, beyond = 0;
    conv.read = [&](ModeParam3EC2 &p) {
        timeouts = p.getTimeoutErrorCount(1);
        count = p.getLuTransferCmdCount(511);
        maxLow = p.getLuTransferCmdMaxTime_L(511);
        beyond = p.getLuTransferCmdCount(512);
    };
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(*conv.type, typeid(ModeParam3EC2QV700S));
    EXPECT_EQ(timeouts, 0x11);
    EXPECT_EQ(count, 0x21);
    EXPECT_EQ(maxLow, 0x25);
    EXPECT_EQ(beyond, -1);
    EXPECT_EQ(cdbs(),
              std::vector<std::string>{norm("E1 00 3E C2 00 00 00 00 00 00 00 FF FF FF 00 00")});
}

}  // namespace
