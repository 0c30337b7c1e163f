// Page 3E/41, the performance collection switch, read and written back
// through the unit's page drivers: vendor commands on QV700, MODE SENSE(10)
// and MODE SELECT(10) on QV600, every byte but the switch word sent as read.
#include <string>

#include "pages/ModeParam3E41.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3E41WireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3E41WireTest, QV700ReadAndWrite) {
    startModel("QV700");
    // The six qualifier bytes the array stores the page under; conv.qualifiers below names the
    // same six so the vendor read finds it.
    const std::array<std::uint8_t, 6> q = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    // A 32-byte body behind a 16-byte header: switch word 5 at body bytes 8 and 9, and 0xABCD at
    // 20 to show the rest goes back as read.
    auto page = vendorReply(body(32, {{8, hex("00 05")}, {20, hex("AB CD")}}), 0x41);
    sim_->setVendorPage(0, 0x3E, 0x41, q, page);

    PageConverter<ModeParam3E41> conv(0x41);
    conv.qualifiers = {1, 0, 0, 0, 0, 0};
    int valid = 0;
    conv.read = [&](ModeParam3E41 &p) { valid = p.getValid(); };
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(*conv.type, typeid(ModeParam3E41QV700));
    EXPECT_EQ(valid, 5);

    // cdbs() below then lists only what modeSelect sends: a fresh E1 read, then the E0 write.
    clear();
    conv.write = [](ModeParam3E41 &p) { return p.setValid(0x7F); };
    ASSERT_EQ(unit_->modeSelect(&conv, -1), 0);
    // Qualifiers 01 00 00 00 00 00 sit in bytes 4 to 9 and the length in bytes 10 to 13; the
    // write's 0x30 = 48 is the 16-byte header plus the 32-byte body.
    EXPECT_EQ(cdbs(),
              (std::vector<std::string>{norm("E1 00 3E 41 01 00 00 00 00 00 00 FF FF FF 00 00"),
                                        norm("E0 00 3E 41 01 00 00 00 00 00 00 00 00 30 00 00")}));
    auto stored = sim_->vendorPage(0, 0x3E, 0x41, q);
    ASSERT_TRUE(stored.has_value());
    auto want = page;
    // Header 16 plus body byte 8: the switch word 0x007F goes in big-endian, and every other byte
    // is as the array returned it.
    want[16 + 8] = 0x00;
    want[16 + 9] = 0x7F;
    EXPECT_EQ(arraysim::toHex(*stored), arraysim::toHex(want));
}

TEST_F(ModeParam3E41WireTest, QV600ReadAndWrite) {
    startModel("QV600");
    sim_->setPage(0, 0x3E, 0x41, vendorReply(body(32, {{4, hex("00 21")}}), 0x41));
    PageConverter<ModeParam3E41> conv(0x41);
    int valid = 0;
    conv.read = [&](ModeParam3E41 &p) { valid = p.getValid(); };
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(*conv.type, typeid(ModeParam3E41QV600));
    EXPECT_EQ(valid, 0x21);

    clear();
    // 0x10003 does not fit the 16-bit word; only its low bytes 00 03 reach the stored page.
    conv.write = [](ModeParam3E41 &p) { return p.setValid(0x10003); };
    ASSERT_EQ(unit_->modeSelect(&conv, -1), 0);
    // MODE SELECT(10) with byte 1 0x11, the PF and SP bits, and a parameter list length of 0x0030
    // = 48 in bytes 7 and 8.
    EXPECT_EQ(cdbs().back(), norm("55 11 00 00 00 00 00 00 30 80"));
    auto stored = sim_->page(0, 0x3E, 0x41);
    ASSERT_TRUE(stored.has_value());
    // The QV600 word sits at body bytes 4 and 5, not 8 and 9 as on QV700.
    EXPECT_EQ((*stored)[16 + 4], 0x00);
    EXPECT_EQ((*stored)[16 + 5], 0x03);
}

}  // namespace
